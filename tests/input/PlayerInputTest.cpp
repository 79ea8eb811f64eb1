/*
 * Feeds touches, simulated buttons and time-scale requests to PlayerInput and checks the mouse
 * state, axes, pointer and engine time scale that result. Touches are queued on the headless
 * backend and take effect when a frame is stepped, so the tests count frames to land on either
 * side of a timer. The same world also serves checks of the time-scale action and of the cursor
 * toggle in saved data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputWorld.h"
#include "actions/ActionListAsset.h"
#include "engine/Time.h"
#include "engine/media/Input.h"
#include "input/InputActions.h"
#include "input/PlayerInput.h"
#include "save/MainData.h"

namespace Kelv::test {
namespace {

using engine::TouchPhase;
using engine::Vector2;

class PlayerInputTest : public testing::Test {
protected:
    void SetUp() override { world.Open(); }
    PlayerInput& input() { return *ViriZeredoz::playerInput(); }
    // One frame with one finger in `phase` at a top-left point.
    void Finger(TouchPhase phase, Vector2 at = {300, 300}) {
        // Queues one phase for finger 0 and steps one frame, so consecutive calls describe
        // consecutive frames of the same finger.
        world.backend().QueueTouch(0, {{phase, at}});
        world.driver().Step();
    }
    void Tap() {
        Finger(TouchPhase::Began);
        Finger(TouchPhase::Ended);
    }
    InputWorld world;
};

TEST_F(PlayerInputTest, TapTimersDecideSingleDoubleAndIgnoredTaps) {
    // Frames are 1/60 s: the lock-out of a tap is 0.075 s, the double-tap window 0.25 s.
    struct Case {
        // Counted from the frame that lifts the finger to the second press; from press to press it
        // is one more.
        int framesBetween;
        MouseState second;
    };
    // Press to press these are 13, 19 and 3 frames, or about 0.22, 0.32 and 0.05 s: inside the
    // double-tap window, past it, and still inside the lock-out.
    const Case cases[] = {{12, MouseState::DoubleClick}, {18, MouseState::SingleClick}, {2, MouseState::Normal}};
    for (const Case& c : cases) {
        // Forty frames, about 0.67 s, outlast both timers, so no case is affected by the one
        // before it.
        world.driver().Run(40);
        Finger(TouchPhase::Began);
        EXPECT_EQ(input().GetMouseState(), MouseState::SingleClick);
        Finger(TouchPhase::Ended);
        world.driver().Run(c.framesBetween - 1);
        Finger(TouchPhase::Began);
        EXPECT_EQ(input().GetMouseState(), c.second) << c.framesBetween << " frames apart";
        Finger(TouchPhase::Ended);
    }
}

TEST_F(PlayerInputTest, AHoldIsHeldDownThenLetGoAndASecondFingerIsARightClick) {
    Finger(TouchPhase::Began);
    EXPECT_EQ(input().GetMouseState(), MouseState::SingleClick);
    for (int i = 0; i < 6; ++i) Finger(TouchPhase::Stationary);
    EXPECT_EQ(input().GetMouseState(), MouseState::HeldDown);
    // Only queued here. The Finger call that follows steps the frame, so both fingers are seen
    // together.
    world.backend().QueueTouch(1, {{TouchPhase::Began, {400, 400}}});
    Finger(TouchPhase::Stationary);
    EXPECT_EQ(input().GetMouseState(), MouseState::RightClick);
    world.backend().QueueTouch(1, {{TouchPhase::Ended, {400, 400}}});
    Finger(TouchPhase::Stationary);
    Finger(TouchPhase::Stationary);
    EXPECT_EQ(input().GetMouseState(), MouseState::HeldDown);
    Finger(TouchPhase::Ended);
    EXPECT_EQ(input().GetMouseState(), MouseState::LetGo);
    // LetGo lasts a single frame; code that waits for a release has to look in that frame.
    world.driver().Step();
    EXPECT_EQ(input().GetMouseState(), MouseState::Normal);
    // The pointer stays where the finger was lifted; mousePosition is bottom-left.
    EXPECT_EQ(input().GetMousePosition().y, 1280 - 300);
    EXPECT_EQ(input().GetInvertedMouse().y, 300);
}

TEST_F(PlayerInputTest, ASimulatedButtonIsSeenByOneQueryAndAnAxisByAllUntilItStops) {
    input().SimulateInputButton("Skip");
    EXPECT_TRUE(input().InputGetButtonDown("Skip"));
    EXPECT_FALSE(input().InputGetButton("Skip")) << "the press was used up";

    input().SimulateInputAxis("Horizontal", -0.5f);
    EXPECT_EQ(input().InputGetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(input().InputGetAxis("Horizontal"), -0.5f);
    EXPECT_FALSE(input().InputGetButtonDown("Horizontal")) << "an axis is not a button press";
    // Seven frames are about 0.117 s, just over the life of a simulation.
    world.driver().Run(7);  // past 0.1 s
    EXPECT_EQ(input().InputGetAxis("Horizontal"), 0.0f);

    input().InputGetButtonDownDelegate = [](const std::string&) { return false; };
    input().SimulateInputButton("Skip");
    // The override answers before the simulated press is looked at, so the press is not used up
    // and is still pending for the InputAnyKey check below.
    EXPECT_FALSE(input().InputGetButtonDown("Skip")) << "an override's answer is final";
    input().InputGetButtonDownDelegate = nullptr;
    EXPECT_TRUE(input().InputAnyKey()) << "a pending simulation counts as a key";
}

TEST_F(PlayerInputTest, ASimulationStopsWhilePausedToo) {
    ViriZeredoz::stateHandler()->gameState(GameState::Paused);
    // With a time scale of 0 the scaled clock stands still, so the simulation must age by some
    // other measure or it would still be there when the pause ends.
    engine::Time::SetTimeScale(0);
    input().SimulateInputButton("Back");
    world.driver().Run(6);  // 6 x 0.02 of paused frames
    EXPECT_FALSE(input().InputGetButtonDown("Back"));
}

TEST_F(PlayerInputTest, TimeScaleFollowsACurveToItsLastKeyAndRefusesZero) {
    // The curve falls from 1 to 0.5 over half a second. Once it is over, the last value stays as
    // the time scale.
    input().SetTimeCurve(engine::AnimationCurve::Linear(0, 1, 0.5f, 0.5f));
    EXPECT_TRUE(input().HasTimeCurve());
    world.driver().RunFor(1.0);
    EXPECT_FALSE(input().HasTimeCurve());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Zero is refused and the 0.5 left by the curve remains; stopping time is left to the pause.
    input().SetTimeScale(0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    ViriZeredoz::stateHandler()->gameState(GameState::Paused);
    engine::Time::SetTimeScale(0);
    input().SetTimeScale(2);
    EXPECT_EQ(input().timeScale, 2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "stored while paused, applied when the pause ends";
}

TEST_F(PlayerInputTest, ATimeScaleActionWithAKeylessCurveEndsAtOnce) {
    ActionTimescale action;
    // The action's curve has no keys yet. Although it is told to wait, it must return 0, as there
    // is no last key to wait for.
    action.useTimeCurve = true;
    action.willWait = true;
    EXPECT_EQ(action.Run(), 0.0f);
    EXPECT_FALSE(input().HasTimeCurve());
    action.timeCurve = engine::AnimationCurve::Constant(0, 0.2f, 0.5f);
    EXPECT_LT(action.Run(), 0.0f) << "waits for the curve";
    world.driver().RunFor(0.5);
    // The second Run on the same action reports the end of the wait; it does not start the curve
    // again.
    EXPECT_EQ(action.Run(), 0.0f);
}

TEST_F(PlayerInputTest, DragCursorModeWithoutATouchTimeStepMovesByTheRawDisplacement) {
    world.settings->offsetTouchCursor = true;
    // Set directly, to stand for a long hold without playing its frames.
    input().touchTime = 0.5f;  // held long enough to push the cursor
    const Vector2 before = input().GetMousePosition();
    // A frame of no time (the backend's clock did not move): the touch has no time step.
    world.backend().QueueTouch(0, {{TouchPhase::Began, {300, 300}}, {TouchPhase::Moved, {310, 300}}});
    world.driver().Step();
    // The driver's step uses up the Began phase. The Moved phase is then delivered by stepping the
    // backend itself with no elapsed time.
    world.backend().Step(0);
    ASSERT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Moved);
    ASSERT_EQ(engine::Input::GetTouch(0).deltaTime, 0.0f);
    const Vector2 after = input().GetMousePosition();
    // Dividing the displacement by a touch time step of 0 would give infinity or NaN, and the
    // cursor could not recover from either.
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
    EXPECT_NEAR(after.x - before.x, 10, 1e-3);
}

TEST_F(PlayerInputTest, TheCursorToggleTravelsInSavesAndOldSavesLeaveIt) {
    struct Case {
        int saved;
        bool before, after;
    };
    // A saved 1 means on, 2 means off, and 0 means nothing was stored, so the present value stays.
    // For 1 and 2 the starting value is the opposite, so that ignoring the save would fail.
    const Case cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        MainData data;
        data.toggleCursorState = c.saved;
        input().toggleCursorOn = c.before;
        input().LoadMainData(data);
        EXPECT_EQ(input().toggleCursorOn, c.after) << c.saved;
    }
    MainData written;
    input().toggleCursorOn = true;
    input().SaveMainData(written);
    EXPECT_EQ(written.toggleCursorState, 1);
    input().toggleCursorOn = false;
    input().SaveMainData(written);
    EXPECT_EQ(written.toggleCursorState, 2);
}

TEST_F(PlayerInputTest, TheCameraDragStartsTenPixelsFromWhereTheFingerWentDown) {
    GTEST_SKIP() << "needs the drag-controlled game camera (camera subsystem)";
}

}  // namespace
}  // namespace Kelv::test
