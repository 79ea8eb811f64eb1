#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberContainer: three integer list strings, one entry per container item in order.
struct ContainerData : RememberData {
    std::string _linkedIDs;
    std::string _counts;
    std::string _IDs;

    bool operator==(const ContainerData&) const = default;
    BOOST_DESCRIBE_CLASS(ContainerData, (RememberData), (_linkedIDs, _counts, _IDs), (), ())
};

}  // namespace Kelv
