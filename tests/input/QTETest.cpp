/*
 * Plays quick-time events by pressing keys and touching the screen, then reads progress, outcome
 * and remaining time from PlayerQTE. The fixture installs an input map after the world opens, so
 * that the names "Jump" and "Horizontal" lead to keys the tests can press. An event is started,
 * input is queued or held, and frames are stepped before the result is read. The last test drives
 * the same events through ActionQTE.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "engine/media/Animator.h"
#include "engine/media/Input.h"
#include "input/InputActions.h"
#include "input/PlayerInput.h"
#include "input/PlayerQTE.h"

namespace Kelv::test {
namespace {

class QTETest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        engine::InputMap map;
        map.buttons.push_back({"Jump", {engine::KeyCode::Space}, -1});
        map.axes.push_back({"Horizontal", {engine::KeyCode::Left}, {engine::KeyCode::Right}, 0, 0});
        engine::Input::SetInputMap(map);
    }
    PlayerQTE& qte() { return *ViriZeredoz::playerQTE(); }
    void Press(engine::KeyCode key) {
        world.backend().QueueKeyPress(key);
        // Two frames are run so that successive calls count as separate presses.
        world.driver().Run(2);
    }
    InputWorld world;
};

TEST_F(QTETest, MashProgressIsAFractionAndIdleTimeLosesPresses) {
    qte().StartButtonMashQTE("Jump", 10, 5, true, 0.5f, nullptr, false);
    Press(engine::KeyCode::Space);
    Press(engine::KeyCode::Space);
    EXPECT_EQ(qte().numPresses, 2);
    // Two presses of the five needed: 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(qte().GetProgress(), 0.4f);
    // Just over one 0.5 s idle period, so exactly one press is lost and 2 becomes 1.
    world.driver().RunFor(0.55);
    EXPECT_EQ(qte().numPresses, 1);
    world.backend().SetKey(engine::KeyCode::Space, true);
    world.driver().Run(5);
    EXPECT_EQ(qte().numPresses, 2) << "holding counts once";
    world.backend().SetKey(engine::KeyCode::Space, false);
    qte().StartButtonMashQTE("Jump", 10, 0, false, 0, nullptr, false);
    qte().qteState = QTEState::None;
    // A plain division would be 0 / 0 here, so a target of no presses has to be treated as
    // complete.
    EXPECT_FLOAT_EQ(qte().GetProgress(), 1.0f) << "no presses needed";
}

TEST_F(QTETest, AHoldLongerThanTheEventNeedsTheWholeEvent) {
    qte().StartHoldKeyQTE("Jump", 2, 3, nullptr, false);
    // The requested hold of 3 s is cut to the 2 s the event lasts, so progress is measured against
    // 2.
    EXPECT_EQ(qte().holdDuration, 2.0f);
    world.backend().SetKey(engine::KeyCode::Space, true);
    world.driver().RunFor(1.0);
    EXPECT_NEAR(qte().GetProgress(), 0.5f, 0.05f);
    // This makes 2.2 s in all, past the 2 s deadline.
    world.driver().RunFor(1.2);
    EXPECT_EQ(qte().GetState(), QTEState::Lose) << "the deadline came first";
    // The key is still down from above, and a hold of 0 s is then met at once.
    qte().StartHoldKeyQTE("Jump", 2, 0, nullptr, false);
    world.driver().Run(3);
    EXPECT_EQ(qte().GetState(), QTEState::Win);
}

TEST_F(QTETest, ANegativeAxisThresholdWinsBelowItAndLosesTheOtherWay) {
    struct Case {
        engine::KeyCode key;
        QTEState outcome;
    };
    for (const Case c : {Case{engine::KeyCode::Left, QTEState::Win}, Case{engine::KeyCode::Right, QTEState::Lose}}) {
        qte().StartSingleAxisQTE("Horizontal", 5, -0.2f, nullptr, true);
        world.backend().SetKey(c.key, true);
        world.driver().Run(2);
        // Released before the next case, or Left would still be held when the Right case starts.
        world.backend().SetKey(c.key, false);
        EXPECT_EQ(qte().GetState(), c.outcome);
    }
    qte().Setup(QTEType::SingleAxis, "Horizontal", 5, nullptr, false, 0);
    world.backend().SetKey(engine::KeyCode::Right, true);
    world.driver().Run(2);
    EXPECT_EQ(qte().GetState(), QTEState::None) << "a threshold of 0 never wins";
}

TEST_F(QTETest, ATouchEventIgnoresTheFingerThatStartedItAndTellsItsAnimator) {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    auto* animator = menu->AddComponent<engine::Animator>();
    // The finger goes down before the event begins. It then stays down for three frames without
    // deciding the event; a new tap is needed.
    world.backend().QueueTouch(0, {{engine::TouchPhase::Began, {100, 100}}});
    world.driver().Step();
    qte().StartSinglePressQTE("", 1, animator, false);  // started by the tap still down
    EXPECT_EQ(qte().inputName, PlayerQTE::touchScreenTap);
    world.driver().Run(3);
    EXPECT_EQ(qte().GetState(), QTEState::None);
    // Three frames of 1/60 s out of a 1 s event leave 0.95 of the time.
    EXPECT_NEAR(qte().GetRemainingTimeFactor(), 1 - 3.0f / 60.0f, 1e-4);
    world.backend().QueueTouch(0, {{engine::TouchPhase::Ended, {100, 100}}});
    world.driver().Run(2);
    world.driver().Tap(100, 100);
    EXPECT_EQ(qte().GetState(), QTEState::Win);
    EXPECT_EQ(animator->currentState(), "Win");
}

TEST_F(QTETest, TheActionWaitsForTheOutcomeAndASkipCountsAsAWin) {
    ActionQTE action;
    action.inputName = "Jump";
    action.duration = 1;
    // A negative result means that the action is still waiting. The first call starts the event
    // and the second only polls it.
    EXPECT_LT(action.Run(), 0.0f);
    EXPECT_LT(action.Run(), 0.0f);
    world.driver().RunFor(1.1);
    EXPECT_EQ(action.Run(), 0.0f);
    EXPECT_FALSE(action.CheckCondition());
    action.Run();
    // Skipping stands in for an outcome that was never played, so the condition must read as a
    // win.
    action.Skip();
    EXPECT_TRUE(action.CheckCondition());
    ActionQTE noDuration;
    noDuration.inputName = "Jump";
    // Without a duration there is no event to wait for, and the action ends on its first call.
    EXPECT_EQ(noDuration.Run(), 0.0f);
}

}  // namespace
}  // namespace Kelv::test
