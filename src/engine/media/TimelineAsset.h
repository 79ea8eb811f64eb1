#pragma once
// TimelineAsset: a sequence of output tracks over time, described in design data
// (resources/<Name>.json, "kind": "TimelineAsset"). Each track has a type name that decides
// which mixer (registered by whoever knows that kind of track) evaluates it, and clips on a
// time line; a clip may name an exposed reference, which the playing director resolves to a
// scene object of its own scene, and may carry a number and a text for its mixer.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace engine {

struct TimelineClip {
    double start = 0;
    double duration = 0;
    double easeIn = 0;   // seconds of blending in from the start
    double easeOut = 0;  // seconds of blending out before the end
    std::string exposedName;
    float value = 0;
    std::string text;

    double end() const { return start + duration; }
    // The clip's weight at timeline time t: 0 outside it, rising linearly over easeIn and
    // falling over easeOut, 1 between.
    float WeightAt(double t) const;

    BOOST_DESCRIBE_CLASS(TimelineClip, (), (start, duration, easeIn, easeOut, exposedName, value, text), (), ())
};

struct TimelineTrack {
    std::string name;
    std::string type;
    std::vector<TimelineClip> clips;

    BOOST_DESCRIBE_CLASS(TimelineTrack, (), (name, type, clips), (), ())
};

class TimelineAsset final : public Asset {
public:
    explicit TimelineAsset(std::string name = "TimelineAsset") : Asset(std::move(name)) {}
    std::string_view KindName() const override { return "TimelineAsset"; }

    // 0: the end of the last clip.
    double fixedDuration = 0;
    std::vector<TimelineTrack> tracks;

    double duration() const;
    std::size_t outputTrackCount() const { return tracks.size(); }

    BOOST_DESCRIBE_CLASS(TimelineAsset, (), (fixedDuration, tracks), (), ())
};

}  // namespace engine
