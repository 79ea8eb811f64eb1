#pragma once
// VideoClip: a video asset, described in design data (resources/<Name>.json, "kind": "VideoClip")
// by its length, frame rate and picture size; `file` names the movie in the game folder's
// video/ folder. No backend decodes pictures: a player shows a blank picture of the clip's size
// for as long as the clip lasts, which is all the framework and its tests rely on.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace engine {

class VideoClip final : public Asset {
public:
    explicit VideoClip(std::string name = "VideoClip") : Asset(std::move(name)) {}
    std::string_view KindName() const override { return "VideoClip"; }

    std::string file;
    double length = 0;  // seconds
    double frameRate = 30;
    int width = 16;
    int height = 16;

    // The number of frames (at least 1 for a clip with any length).
    long long frameCount() const;

    BOOST_DESCRIBE_CLASS(VideoClip, (), (file, length, frameRate, width, height), (), ())
};

}  // namespace engine
