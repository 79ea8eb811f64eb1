#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberTimeline: play state and time; per output track the bound object's constant ID
// (0 for none) joined by ","; the timeline's asset ID ("" when not saved).
struct TimelineData : RememberData {
    bool isPlaying = false;
    double currentTime = 0;
    std::string trackObjectData;
    std::string timelineAssetID;

    bool operator==(const TimelineData&) const = default;
    BOOST_DESCRIBE_CLASS(TimelineData, (RememberData), (isPlaying, currentTime, trackObjectData, timelineAssetID), (),
                         ())
};

}  // namespace Kelv
