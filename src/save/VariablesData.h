#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberVariables: the variable string of the object's component variables.
struct VariablesData : RememberData {
    std::string variablesData;

    bool operator==(const VariablesData&) const = default;
    BOOST_DESCRIBE_CLASS(VariablesData, (RememberData), (variablesData), (), ())
};

}  // namespace Kelv
