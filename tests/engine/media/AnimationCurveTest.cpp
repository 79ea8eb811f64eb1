/*
 * Checks curve evaluation at key times, between keys and outside their range, with an empty curve
 * giving 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/media/AnimationCurve.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndHoldsOutside) {
    AnimationCurve ramp = AnimationCurve::Linear(1, 2, 3, 6);
    AnimationCurve eased;
    eased.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};  // flat tangents: smooth step
    AnimationCurve stepped;
    // The infinite tangent makes the segment a step: 0.99 still gives 1, and 5 starts at time 1.
    stepped.keys = {{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}};
    struct Case {
        const AnimationCurve* curve;
        float time, value;
    };
    // Worked values: the ramp climbs 2 per second, so 2.5 gives 5; eased at 0.25 is 3*0.0625 -
    // 2*0.015625 = 0.15625.
    const Case cases[] = {
        {&ramp, 0, 2},        {&ramp, 1, 2},    {&ramp, 2, 4},        {&ramp, 2.5f, 5},
        {&ramp, 3, 6},        {&ramp, 9, 6},    {&eased, 0.5f, 0.5f}, {&eased, 0.25f, 0.15625f},
        {&stepped, 0.99f, 1}, {&stepped, 1, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5) << "t=" << c.time;
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0.0f);
    EXPECT_EQ(ramp.EndTime(), 3.0f);
}

}  // namespace
