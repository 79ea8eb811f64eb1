#pragma once
// AnimationCurve: a value over time given by keys (time, value, in and out tangent), cubic
// Hermite between neighbouring keys. Before the first key it holds the first value, after the
// last key the last value; no keys evaluate to 0. Keys are kept in the order given; design data
// lists them by rising time (a key earlier than the one before it is skipped by Evaluate's
// search, never read out of order). Evaluate allocates nothing.
//
// Design data: {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}.

#include <vector>

#include <boost/describe.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    BOOST_DESCRIBE_CLASS(Keyframe, (), (time, value, inTangent, outTangent), (), ())
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    int length() const { return static_cast<int>(keys.size()); }
    // The time of the last key; 0 without keys.
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    // A flat line from (0, 0) to (1, 1) and the like, for code and tests.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    BOOST_DESCRIBE_CLASS(AnimationCurve, (), (keys), (), ())
};

}  // namespace engine
