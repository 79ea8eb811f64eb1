#pragma once

#include <cstdint>
#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberVideoPlayer: play state and time; currentFrame is written but never read.
struct VideoPlayerData : RememberData {
    bool isPlaying = false;
    std::int64_t currentFrame = 0;
    double currentTime = 0;
    std::string clipAssetID;

    bool operator==(const VideoPlayerData&) const = default;
    BOOST_DESCRIBE_CLASS(VideoPlayerData, (RememberData), (isPlaying, currentFrame, currentTime, clipAssetID), (), ())
};

}  // namespace Kelv
