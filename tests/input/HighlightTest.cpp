/*
 * Tests an effect that brightens sprites by multiplying their colour with a level between a
 * resting value and a full one. The fixture puts the effect on an object with a sprite and a child
 * sprite, with colours set before the effect is added. The tests then switch it on, off or to a
 * flash, let frames pass with Wait, and compare state, level and colours. The waits are chosen
 * around the fade time of 0.3 s, so a changed default would shift what they hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputWorld.h"
#include "engine/Time.h"
#include "engine/media/SpriteRenderer.h"
#include "input/Highlight.h"

namespace Kelv::test {
namespace {

class HighlightTest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        engine::GameObject* go = engine::GameObject::Create("Lamp");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        // With a full level of 2 these colours double without passing 1, so the expected values
        // are exact products.
        sprite->color = engine::Color(0.5f, 0.25f, 0.1f, 0.6f);
        engine::GameObject* child = engine::GameObject::Create("Shade");
        child->transform().SetParent(&go->transform(), false);
        childSprite = child->AddComponent<engine::SpriteRenderer>();
        childSprite->color = engine::Color(0.2f, 0.2f, 0.2f, 1);
        highlight = go->AddComponent<Highlight>();
        world.driver().Step();
    }
    // Frames of 1/60 s until `seconds` have passed.
    void Wait(double seconds) { world.driver().RunFor(seconds); }

    InputWorld world;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* childSprite = nullptr;
    Highlight* highlight = nullptr;
};

TEST_F(HighlightTest, ARiseFromHalfWayTakesHalfTheFadeAndColoursFollowTheLevel) {
    // 1.5 is half way from 1 to 2, so the rise needs 0.15 s of the 0.3 s: still going after 0.1 s,
    // done after 0.17 s.
    highlight->highlight = 1.5f;
    highlight->highlightState = HighlightState::Normal;
    highlight->direction = -1;
    highlight->HighlightOn();
    Wait(0.1);
    EXPECT_EQ(highlight->GetState(), HighlightState::Normal);
    Wait(0.07);
    EXPECT_EQ(highlight->GetState(), HighlightState::On);
    // Level 2 turns 0.5 into 1.0 and 0.25 into 0.5, and the child's 0.2 into 0.4: child objects
    // are brightened too.
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
    EXPECT_FLOAT_EQ(childSprite->color.r, 0.4f);
    sprite->color.a = 0.3f;  // a fade made by other code
    highlight->HighlightOff();
    // The fall starts at the full level and takes the whole 0.3 s, which this wait covers.
    Wait(0.4);
    EXPECT_EQ(highlight->GetState(), HighlightState::None);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.3f) << "the opacity survives";
}

TEST_F(HighlightTest, AZeroFadeTimeSettlesAtOnceWithoutNaN) {
    // A progress computed as elapsed time over fade time would divide by zero here and could put
    // NaN into the colours.
    highlight->fadeTime = 0;
    highlight->HighlightOn();
    world.driver().Step();
    EXPECT_EQ(highlight->GetState(), HighlightState::On);
    EXPECT_FALSE(std::isnan(sprite->color.r));
    highlight->HighlightOff();
    world.driver().Step();
    EXPECT_EQ(highlight->GetState(), HighlightState::None);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
}

TEST_F(HighlightTest, OnHoldsTheFullLevelEvenRightAfterARiseBegan) {
    highlight->HighlightOn();
    world.driver().Step();
    // Called in the middle of a rise. Five frames are checked because a rise still running would
    // pull the level below 2 in one of them.
    highlight->HighlightOnInstant();
    for (int i = 0; i < 5; ++i) {
        world.driver().Step();
        EXPECT_FLOAT_EQ(highlight->highlight, 2.0f) << "frame " << i;
    }
}

TEST_F(HighlightTest, RestingLevelsStayWithinOneAndTheFullLevel) {
    struct Case {
        float max, requested, expected;
    };
    // The request is added to 1 and the sum kept between 1 and the maximum: -0.5 gives 0.5 and is
    // raised to 1, 5 gives 6 and is cut to 2, 0.5 gives 1.5. A maximum below 1 counts as 1, as in
    // the last row.
    const Case cases[] = {{2, -0.5f, 1}, {2, 5, 2}, {2, 0.5f, 1.5f}, {0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        highlight->maxHighlight = c.max;
        highlight->SetMinHighlight(c.requested);
        EXPECT_FLOAT_EQ(highlight->minHighlight, c.expected) << c.max << " " << c.requested;
    }
    highlight->HighlightOffInstant();
    EXPECT_EQ(highlight->minHighlight, 1.0f);
}

TEST_F(HighlightTest, AFlashRisesHoldsFallsAndEndsAtRest) {
    highlight->Flash();
    EXPECT_EQ(highlight->GetFlashTime(), 0.6f);
    // Just past the 0.3 s rise, so the level is already on its way down. The second wait ends at
    // 0.64 s, after the 0.6 s of the whole flash.
    Wait(0.32);
    EXPECT_EQ(highlight->direction, -1);
    Wait(0.32);
    EXPECT_EQ(highlight->GetState(), HighlightState::None);
    highlight->HighlightOnInstant();
    highlight->Flash();
    EXPECT_EQ(highlight->GetState(), HighlightState::On) << "a flash does not interrupt an effect that is on";
}

TEST_F(HighlightTest, WithoutBrighteningTheLevelRunsButNoColourChanges) {
    // Switches off the colouring alone: the state still reaches On, for code that reads the level
    // itself.
    highlight->brightenMaterials = false;
    highlight->HighlightOnInstant();
    Wait(0.1);
    EXPECT_EQ(highlight->GetState(), HighlightState::On);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
}

TEST_F(HighlightTest, AtTimeScaleZeroAFadeStandsStill) {
    highlight->HighlightOn();
    // Stops about a third of the way up. The 0.5 s that follow would finish the rise if the fade
    // did not follow scaled time.
    Wait(0.1);
    const float level = highlight->highlight;
    engine::Time::SetTimeScale(0);
    Wait(0.5);
    EXPECT_FLOAT_EQ(highlight->highlight, level);
}

}  // namespace
}  // namespace Kelv::test
