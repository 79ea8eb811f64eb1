#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberCollider: whether the collider is enabled.
struct ColliderData : RememberData {
    bool isOn = false;

    bool operator==(const ColliderData&) const = default;
    BOOST_DESCRIBE_CLASS(ColliderData, (RememberData), (isOn), (), ())
};

}  // namespace Kelv
