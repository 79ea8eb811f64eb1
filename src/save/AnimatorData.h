#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberAnimator: the controller, parameter values, layer weights and each layer's state.
struct AnimatorData : RememberData {
    std::string controllerID;
    std::string parameterData;
    std::string layerWeightData;
    std::string stateData;

    bool operator==(const AnimatorData&) const = default;
    BOOST_DESCRIBE_CLASS(AnimatorData, (RememberData), (controllerID, parameterData, layerWeightData, stateData), (), ())
};

}  // namespace Kelv
