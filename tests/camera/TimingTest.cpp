// Timing of timed changes: the move methods and extrapolating blends.

#include <gtest/gtest.h>

#include "core/DodEduz.h"
#include "engine/media/AnimationCurve.h"

namespace Kelv::test {
namespace {

// Checks the arithmetic behind timed changes directly, with no world or frames. Interpolate turns
// progress from 0 to 1 into a weight shaped by the move method, and Lerp applies such a weight to
// a pair of rotations. Weights outside 0 to 1 are passed on unclamped, which is what lets a blend
// overshoot its end.
TEST(Interpolate, MoveMethodsShapeTheProgress) {
    struct Case {
        MoveMethod method;
        float u;
        float value;
    };
    // Smooth and Curved give (1 - cos(pi * u)) / 2, EaseOut sin(pi * u / 2) and EaseIn 1 - cos(pi
    // * u / 2). A custom curve that is null counts as finished: 1 at any progress.
    for (const Case& c : {Case{MoveMethod::Linear, 0.5f, 0.5f}, Case{MoveMethod::Smooth, 0.5f, 0.5f},
                          Case{MoveMethod::Smooth, 0.25f, 0.1464466f}, Case{MoveMethod::Curved, 0.25f, 0.1464466f},
                          Case{MoveMethod::EaseOut, 0.5f, 0.7071068f}, Case{MoveMethod::EaseIn, 0.5f, 0.2928932f},
                          Case{MoveMethod::Linear, 1.5f, 1.5f}, Case{MoveMethod::CustomCurve, 0.3f, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.method));
        EXPECT_NEAR(DodEduz::Interpolate(c.u, c.method, nullptr), c.value, 1e-5f);
    }
}

TEST(Interpolate, ACustomCurveIsReadAcrossItsKeysAndMayOvershoot) {
    const engine::AnimationCurve overshoot{{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}}};
    EXPECT_NEAR(DodEduz::Interpolate(0.5f, MoveMethod::CustomCurve, &overshoot), 1.2f, 1e-5f);
    EXPECT_NEAR(DodEduz::Interpolate(1.0f, MoveMethod::CustomCurve, &overshoot), 1.0f, 1e-5f);
    // Keys from 2 to 4 are read as the whole change.
    const engine::AnimationCurve shifted{{{2, 0, 1, 1}, {4, 2, 1, 1}}};
    // Progress 0.5 is read at time 3, where the straight curve has the value 1; values are used as
    // they are, not rescaled.
    EXPECT_NEAR(DodEduz::Interpolate(0.5f, MoveMethod::CustomCurve, &shifted), 1.0f, 1e-5f);
}

TEST(DodEduzLerp, RotationsExtrapolateTheShortWay) {
    const engine::Quaternion from = engine::Quaternion::Euler(0, 0, 350);
    const engine::Quaternion to = engine::Quaternion::Euler(0, 0, 10);
    const float z = DodEduz::Lerp(from, to, 1.5f).eulerAngles().z;
    // The short way from 350 to 10 is +20 degrees, so 1.5 of it gives 350 + 30 = 380, or 20. The
    // long way, -340, would end at 200.
    EXPECT_NEAR(z, 20, 1e-3f);
}

}  // namespace
}  // namespace Kelv::test
