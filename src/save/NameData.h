#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberName: the scene object's name.
struct NameData : RememberData {
    std::string newName;

    bool operator==(const NameData&) const = default;
    BOOST_DESCRIBE_CLASS(NameData, (RememberData), (newName), (), ())
};

}  // namespace Kelv
