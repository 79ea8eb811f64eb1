#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberHotspot: whether it is on, its buttons' states, its label and label line.
struct HotspotData : RememberData {
    bool isOn = false;
    std::string buttonStates;
    int displayLineID = -1;
    std::string hotspotName;

    bool operator==(const HotspotData&) const = default;
    BOOST_DESCRIBE_CLASS(HotspotData, (RememberData), (isOn, buttonStates, displayLineID, hotspotName), (), ())
};

}  // namespace Kelv
