#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberTrigger: whether the trigger's collider is enabled.
struct TriggerData : RememberData {
    bool isOn = false;

    bool operator==(const TriggerData&) const = default;
    BOOST_DESCRIBE_CLASS(TriggerData, (RememberData), (isOn), (), ())
};

}  // namespace Kelv
