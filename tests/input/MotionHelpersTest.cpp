/*
 * Checks two helpers that turn numbers into motion: the choice of a sprite suffix from a facing
 * angle, and interpolators that move a value to a target over several frames. The sprite cases
 * need no world. The interpolators read frame time, so their fixture opens a world and fixes the
 * step at 0.25 s.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "input/LerpUtils.h"
#include "input/SpriteDirectionData.h"

namespace Kelv::test {
namespace {

TEST(SpriteDirectionTest, SuffixesByAngleForEachPreset) {
    SpriteDirectionData eight(true, true);
    SpriteDirectionData four(true, false);
    SpriteDirectionData sides(true, false);
    sides.directions = SpriteDirectionData::Directions::Custom;
    sides.down = sides.up = false;
    // The ranges are derived from the direction flags, so they must be recalculated after the
    // flags are edited by hand.
    sides.CalcDirections();
    SpriteDirectionData none(false, false);
    struct Case {
        const SpriteDirectionData* data;
        float angle;
        const char* suffix;
    };
    // With four directions each sector spans 90 degrees and down is centred on 0, so 44 gives D
    // and 46 gives L. With eight, sectors span 45 degrees. Angles outside 0 to 360 wrap: -20 is
    // read as 340 and 370 as 10.
    const Case cases[] = {
        {&eight, 10, "D"},  {&eight, 30, "DL"}, {&eight, 200, "U"}, {&eight, 330, "DR"}, {&eight, 350, "D"},
        {&eight, -20, "D"}, {&eight, 370, "D"}, {&four, 44, "D"},   {&four, 46, "L"},    {&four, 314, "R"},
        {&four, 316, "D"},  {&sides, 10, "L"},  {&sides, 200, "R"}, {&none, 90, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.data->GetDirectionalSuffix(c.angle), c.suffix) << c.angle;
    ASSERT_EQ(sides.SpriteDirections().size(), 2u);
    EXPECT_EQ(sides.SpriteDirections()[0].maxAngle, 180);
    EXPECT_EQ(sides.SpriteDirections()[1].maxAngle, 360);
    EXPECT_FALSE(none.HasDirections());
}

class LerpTest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        world.driver().SetStep(0.25f);
        // One frame is stepped so that the new step length is already the current frame time at a
        // test's first Update.
        world.driver().Step();
    }
    InputWorld world;
};

TEST_F(LerpTest, ARunFollowsItsCurveFromWhereItBeganAndEndsExactlyOnTarget) {
    // Speed 2 at 0.25 s a frame: progress 0.25, 0.5, 0.75, then the target.
    struct Case {
        bool linear;
        float values[3];
    };
    // The second curve slows towards the end, following 1 - (1 - t)²: at t = 0.25 that is 0.4375,
    // or 4.375 of 10.
    const Case cases[] = {{true, {2.5f, 5, 7.5f}}, {false, {4.375f, 7.5f, 9.375f}}};
    for (const Case& c : cases) {
        LerpUtils::FloatLerp lerp(c.linear);
        float current = 0;  // the run starts here; later values passed in do not move the curve
        for (float expected : c.values) {
            EXPECT_FLOAT_EQ(lerp.Update(current, 10, 2), expected);
            current = 123;
            world.driver().Step();
        }
        EXPECT_EQ(lerp.Update(0, 10, 2), 10.0f);
        EXPECT_FALSE(lerp.IsRunning());
    }
}

TEST_F(LerpTest, TargetsReachedSpeedsOfZeroAndEnd) {
    LerpUtils::Vector2Lerp lerp(true);
    lerp.Update({0, 0}, {4, 0}, 2);
    EXPECT_EQ(lerp.Update({4, 0}, {4, 0}, 2).x, 4) << "reached: the stored target, and stopped";
    EXPECT_FALSE(lerp.IsRunning());
    LerpUtils::FloatLerp still(true);
    // At speed 0 the run makes no progress but does not stop either, which is why the first End
    // below still returns the target.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(still.Update(1, 5, 0), 1.0f);
        world.driver().Step();
    }
    EXPECT_EQ(still.End(3, 5), 5.0f);
    EXPECT_EQ(still.End(3, 5), 3.0f) << "a stopped interpolator keeps the current value";
}

}  // namespace
}  // namespace Kelv::test
