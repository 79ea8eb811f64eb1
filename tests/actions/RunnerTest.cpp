// The runner: how lists step through their actions across frames.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Runs `fn` once during the next frame's Update phase (as a component would).
void InFrame(ActionsWorld& w, const std::function<void()>& fn) {
    // The hook stays registered for the whole step, so this flag holds fn to one call even if the
    // Update phase is raised more than once before the hook is removed.
    bool done = false;
    const auto hook = w.driver().OnPhase(engine::FramePhase::Update, [&] {
        if (done) return;
        done = true;
        fn();
    });
    w.Step();
    // The hook captures locals by reference, so it must be gone before this function returns. A
    // later frame would otherwise call into a dead stack frame.
    w.driver().RemovePhaseHook(hook);
}

TEST(Runner, InstantListRunsInItsStartFrameAndEndsAtThatFramesEnd) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Intro");
    Count(list, "a");
    Count(list, "b");
    Count(list, "c");

    // Each probe starts at the opposite of the value expected below, so a hook that never fires
    // fails the test instead of passing unnoticed.
    bool runningAfterLastAction = false;
    GameState stateDuringFrame = GameState::Normal;
    bool registeredAtLateUpdate = false;
    const auto late = w.driver().OnPhase(engine::FramePhase::LateUpdate,
                                         [&] { registeredAtLateUpdate = !w.lists().activeLists.empty(); });
    InFrame(w, [&] {
        list.Interact();
        runningAfterLastAction = w.lists().IsListRunning(&list);
        stateDuringFrame = w.state();
    });
    w.driver().RemovePhaseHook(late);

    EXPECT_EQ(Trace(), (Strings{"a", "b", "c"}));
    // "Check running" still answers true in the frame the last action ends.
    EXPECT_TRUE(runningAfterLastAction);
    EXPECT_TRUE(registeredAtLateUpdate);
    EXPECT_EQ(stateDuringFrame, GameState::Cutscene);
    // Gone by the end of that same frame, and the game is free again.
    EXPECT_FALSE(w.lists().IsListRunning(&list));
    EXPECT_TRUE(w.lists().activeLists.empty());
    EXPECT_EQ(w.state(), GameState::Normal);
}

TEST(Runner, TriggerTimeDelaysOnlyAStartAtTheFirstAction) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Delayed");
    list.triggerTime = 2;
    Count(list, "first");
    Count(list, "second");

    // With a trigger time of 2, nothing has run after 1.9 seconds. The further 0.2 brings the
    // total to 2.1, past the delay, and both actions run together.
    list.Interact();
    w.driver().RunFor(1.9);
    EXPECT_TRUE(Trace().empty());
    w.driver().RunFor(0.2);
    EXPECT_EQ(Trace(), (Strings{"first", "second"}));

    Trace().clear();
    w.Step();
    // Index 1 is not the first action, so the 2 second trigger time does not apply. The trace is
    // read without stepping a frame, which proves the action ran inside this call.
    list.RunFromIndex(1);
    EXPECT_EQ(Trace(), (Strings{"second"}));
}

TEST(Runner, ACheckThatJumpsToItselfIsReevaluatedEveryFiftiethOfASecondOrSlower) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Poll");
    ActionCheckTest& check = Add<ActionCheckTest>(list);
    // A failed check jumps to index 0, which is the check itself, so the list loops on one action
    // until the condition turns true.
    check.resultActionFail = ResultAction::Skip;
    check.skipActionFail = 0;
    Count(list, "done");

    list.Interact();
    w.driver().RunFor(1.0);
    // One check per 0.05 s, not one per frame (60) and not a hang.
    EXPECT_GE(check.checks, 15);
    // The first check happens at the start. Waits of 0.05 s last three frames at 60 per second,
    // which adds 20 and gives 21 at most. If rounding stretches each wait to four frames, 15
    // remain, hence the lower bound.
    EXPECT_LE(check.checks, 21);
    EXPECT_TRUE(Trace().empty());

    check.condition = true;
    w.driver().RunFor(0.1);
    EXPECT_EQ(Trace(), (Strings{"done"}));
}

TEST(Runner, AnActionThatKeepsRunningWithZeroWaitsGetsOneCallPerFrame) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Hold");
    ActionHold& hold = Add<ActionHold>(list);
    // A negative wait parks the action until the end of the frame, so exactly one run has happened
    // when the count is read right after the start.
    hold.wait = -1;
    Count(list, "after");

    list.Interact();
    EXPECT_EQ(hold.runs, 1);
    hold.wait = 0;  // from now on "0 seconds" while still running
    w.Step(10);
    // The run at the start plus one for each of ten frames makes 11. The range leaves one call
    // either way for the frame in which the wait changes.
    EXPECT_GE(hold.runs, 10);
    EXPECT_LE(hold.runs, 12);
    EXPECT_TRUE(Trace().empty());
}

TEST(Runner, AnActionEndedFromOutsideResetsTheListAndItsEndingDecidesTheNextStep) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Outside");
    ActionHold& hold = Add<ActionHold>(list);
    hold.wait = 0.1f;
    Count(list, "after");

    list.Interact();
    w.Step(3);
    // Clearing the flag while the 0.1 s wait is still pending means that the runner, once the wait
    // is over, goes on to the action's ending instead of calling Run again. That is why the run
    // count stays at 1 and "after" is still reached.
    hold.isRunning = false;
    w.driver().RunFor(0.2);
    EXPECT_EQ(Trace(), (Strings{"after"}));
    EXPECT_EQ(hold.runs, 1);
    w.Step();
    EXPECT_FALSE(w.lists().IsListRunning(&list));
}

TEST(Runner, AFrameWaitHoldsWhileTheGameIsPaused) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Frames");
    Wait(list, "w", -1);

    list.Interact();
    engine::Time::SetTimeScale(0);
    // Five frames pass at time scale 0 without ending the wait. A single frame at scale 1 then
    // ends it, so the wait needs a frame in which game time moves.
    w.Step(5);
    EXPECT_EQ(Trace(), (Strings{"w:start"}));
    engine::Time::SetTimeScale(1);
    w.Step();
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:end"}));
}

TEST(Runner, SkippingReplaysTheBranchesTheLiveRunTook) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Branches");
    ActionCheckTest& check = Add<ActionCheckTest>(list);
    check.condition = true;
    check.resultActionTrue = ResultAction::Skip;
    // Index 2 is the wait, so the true branch jumps over "other-branch" at index 1. The fail
    // branch would continue straight into it.
    check.skipActionTrue = 2;
    check.resultActionFail = ResultAction::Continue;
    Count(list, "other-branch");
    Wait(list, "w", 5);
    Count(list, "after");

    list.Interact();
    EXPECT_EQ(Trace(), (Strings{"w:start"}));
    // A new evaluation would now take the other branch.
    check.condition = false;
    // The skip replays the list from its start. The wait is already running but gets Skip rather
    // than a second Run, so the trace shows "w:skip" and no "w:end".
    w.lists().EndCutscene();
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:skip", "after:skip"}));
    // The check was asked again (its End runs) but its recorded branch was followed.
    EXPECT_EQ(check.checks, 2);
    w.Step();
    EXPECT_FALSE(w.lists().IsListRunning(&list));
    EXPECT_EQ(w.state(), GameState::Normal);
}

TEST(Runner, ASkipThatKeepsLoopingEndsWithAWarning) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Loop");
    Count(list, "a");
    ActionCheckTest& back = Add<ActionCheckTest>(list);
    back.resultActionFail = ResultAction::Skip;
    back.skipActionFail = 0;

    // The list has two actions, so the limit is six skipped ones: a and the check, three times
    // over. The fourth "a:skip" is the seventh and last.
    list.Skip();
    EXPECT_EQ(LogCount("Looping ActionList 'Loop' detected while skipping - ending prematurely"), 1u);
    // Three times the list's length of skipped actions, then the end.
    EXPECT_EQ(Trace(), (Strings{"a:skip", "a:skip", "a:skip", "a:skip"}));
    w.Step();
    EXPECT_FALSE(w.lists().IsListRunning(&list));
}

TEST(Runner, APauseAskedForInsideAParallelBranchIsDroppedWhenTheSplitEnds) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Split");
    ActionSplitTest& split = Add<ActionSplitTest>(list);
    ActionEnd first;  // Continue into the pausing branch
    ActionEnd second;
    second.resultAction = ResultAction::Skip;
    second.skipAction = 3;
    split.endings = {first, second};
    // This action finishes at once, so its pause request arrives while the split is still starting
    // its branches. The second branch jumps to index 3, the wait.
    Add<ActionPauseSelf>(list);
    // Ends the pausing branch here. Without the stop it would fall through into the wait and start
    // it as well as the second branch does.
    Add<Action>(list).endAction = ResultAction::Stop;
    Wait(list, "w", 0.5f);
    Count(list, "after");

    list.Interact();
    w.driver().RunFor(1.0);
    // The other branch was not held: the pause was cleared after the branches had started.
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:end", "after"}));
    EXPECT_FALSE(list.pauseWhenActionFinishes);
    EXPECT_FALSE(w.lists().IsListRunning(&list));
}

TEST(Runner, APausedListEndsOnceItsRunningActionsFinishAndResumesAfterThem) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Pausable");
    ActionSplitTest& split = Add<ActionSplitTest>(list);
    ActionEnd toA;
    toA.resultAction = ResultAction::Skip;
    toA.skipAction = 1;
    ActionEnd toB;
    toB.resultAction = ResultAction::Skip;
    toB.skipAction = 3;
    split.endings = {toA, toB};
    Wait(list, "a", 0.3f);
    // The stop keeps branch a from running on into b, so each wait belongs to one branch: a at
    // index 1 and b at index 3.
    Add<Action>(list).endAction = ResultAction::Stop;
    Wait(list, "b", 0.6f);
    Count(list, "after-b");

    list.Interact();
    w.Step();
    // Both waits are under way when the pause comes. They last 0.3 and 0.6 s, so the next second
    // lets each finish, but neither may follow its ending.
    list.Pause();
    w.driver().RunFor(1.0);
    // Both finished, neither went on; the list has ended but its entry keeps what to resume.
    EXPECT_EQ(Trace(), (Strings{"a:start", "b:start", "a:end", "b:end"}));
    EXPECT_FALSE(w.lists().IsListRunning(&list));
    ASSERT_EQ(w.lists().activeLists.size(), 1u);
    // These are the positions of the two waits that were running at the pause, from which Resume
    // works out where to go on.
    EXPECT_EQ(w.lists().activeLists[0]->resumeIndices, (std::vector<int>{1, 3}));
    EXPECT_EQ(w.state(), GameState::Normal);

    Trace().clear();
    // Without the rerun flag each branch goes on from its paused action's ending. After a comes
    // the stop, which logs nothing, and after b comes "after-b".
    w.lists().Resume(&list, false);
    EXPECT_EQ(Trace(), (Strings{"after-b"}));
    w.Step();
    EXPECT_TRUE(w.lists().activeLists.empty());

    // Resuming again with the rerun flag runs the paused actions once more.
    list.Interact();
    w.Step();
    list.Pause();
    w.driver().RunFor(1.0);
    Trace().clear();
    w.lists().Resume(&list, true);
    EXPECT_EQ(Trace(), (Strings{"a:start", "b:start"}));
}

TEST(Runner, StartingAListOnAnInactiveObjectOnlyWarns) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Off");
    Count(list, "a");
    list.gameObject().SetActive(false);
    list.Interact();
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(LogCount("Cannot run the ActionList 'Off' because its scene object is disabled."), 1u);
    EXPECT_TRUE(w.lists().activeLists.empty());
}

TEST(Runner, SkippingAListThatIsNotSkippableRunsItFromItsStart) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Unskippable");
    list.isSkippable = false;
    Count(list, "a");
    Count(list, "b");
    // If the list could be skipped, this would log "b:skip" alone. As it cannot, the start index
    // is ignored too and both actions run normally from index 0.
    list.Skip(1);
    EXPECT_EQ(Trace(), (Strings{"a", "b"}));
}

TEST(Runner, EmptySlotsEndTheListAndDisabledActionsArePassedOver) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Slots");
    Count(list, "a");
    Count(list, "disabled").isEnabled = false;
    Count(list, "b");
    // The null slot sits at index 3, between "b" and "unreached". Unlike the disabled action,
    // which is stepped over, it ends the run.
    list.actions.push_back(nullptr);
    Count(list, "unreached");
    list.Interact();
    EXPECT_EQ(Trace(), (Strings{"a", "b"}));
    // Starting past the end kills at once.
    w.Step();
    Trace().clear();
    // The list has five slots, so index 9 lies beyond them. The run must end without touching an
    // action or leaving an entry behind.
    list.Interact(9, true);
    EXPECT_TRUE(Trace().empty());
    EXPECT_TRUE(w.lists().activeLists.empty());
}

}  // namespace
}  // namespace Kelv::test
