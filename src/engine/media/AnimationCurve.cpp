/*
 * Finds the neighbouring keys around a time and blends their values with cubic weights; the two
 * builders make two-key curves for Evaluate to read.
 */
#include "engine/media/AnimationCurve.h"

#include <cmath>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written as a negation so that a NaN time also gets the first value.
    if (keys.size() == 1 || !(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // Here time is past a.time, so only a NaN key time can fail this test.
        if (!(span > 0)) return b.value;
        // An infinite tangent makes a step: hold the left value until the next key.
        if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
        const float s = (time - a.time) / span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        // Tangents are slopes per unit of time, hence the factor span. Keys (0, 0) and (2, 4) with
        // slopes 2, at time 1: s is 0.5 and the sum 0 + 0.5 + 2 - 0.5 = 2.
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    return keys.back().value;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0 ? (valueEnd - valueStart) / span : 0.0f;
    AnimationCurve curve;
    curve.keys = {{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
    return curve;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    AnimationCurve curve;
    curve.keys = {{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
    return curve;
}

}  // namespace engine
