// The flow-control actions: parallel branches and their join, checking, killing, pausing and
// resuming other lists, the random check, and the system locks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/FlowActions.h"
#include "actions/VariableActions.h"
#include "core/RuntimeVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Random.h"
#include "save/ConstantID.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Builds the ending that sends a list to the action at the given index, counted from 0. The tests
// use it both for the branches of ActionParallel and for the outcomes of the random check, where
// the target tells which outcome was picked.
ActionEnd SkipTo(int index) {
    ActionEnd end;
    end.resultAction = ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// Counts entries equal to the whole tag, so suffixed entries such as "after:skip" or "step:start"
// are not counted under "after" or "step" and have to be asked for in full.
long Occurrences(const Strings& trace, const std::string& tag) { return std::count(trace.begin(), trace.end(), tag); }

// Branches that meet at "Wait for preceding" go on past it once, after the last has arrived;
// disabled actions and empty slots never count as arrivals.
TEST(FlowActions, BranchesJoinOnceAfterTheLastArrives) {
    // One list layout with the number of arrivals its join should expect. The trailing numbers in
    // each build function are action indices, which the skip targets refer to, so inserting an
    // action means renumbering the targets after it.
    struct Case {
        const char* name;
        std::function<void(Cutscene&)> build;
        int arrivals;
    };
    const Case cases[] = {
        {"two timed branches",
         [](Cutscene& c) {
             // The parallel action starts one branch at 1 and one at 3. Both waits skip to 5,
             // which makes two arrivals. Action 2 would lead into 3 and action 4 stops, so neither
             // adds to the count even though 4 stands right before the join.
             Add<ActionParallel>(c).endings = {SkipTo(1), SkipTo(3)};  // 0
             Wait(c, "short", 0.2f).endAction = ResultAction::Skip;    // 1
             // Wait appends its action, so back() is the one just added; the target has to be set
             // before the next action is appended.
             c.actions.back()->skipAction = 5;
             Count(c, "never");                                     // 2: jumped over
             Wait(c, "long", 0.5f).endAction = ResultAction::Skip;  // 3
             c.actions.back()->skipAction = 5;
             Count(c, "never").endAction = ResultAction::Stop;  // 4: ends, so never arrives
             Add<ActionWaitMultiple>(c);                        // 5
             Count(c, "after");                                 // 6
         },
         2},
        {"an action continuing into the join counts as a branch",
         [](Cutscene& c) {
             Add<ActionParallel>(c).endings = {SkipTo(1), SkipTo(2)};  // 0
             Wait(c, "short", 0.2f).endAction = ResultAction::Skip;    // 1
             c.actions.back()->skipAction = 3;
             Wait(c, "long", 0.5f);       // 2: continues into 3
             Add<ActionWaitMultiple>(c);  // 3
             Count(c, "after");           // 4
         },
         2},
        {"a disabled action before the join is passed over",
         [](Cutscene& c) {
             Add<ActionParallel>(c).endings = {SkipTo(1), SkipTo(2)};  // 0
             Wait(c, "short", 0.2f).endAction = ResultAction::Skip;    // 1
             c.actions.back()->skipAction = 4;
             Wait(c, "long", 0.5f);                   // 2: continues over 3 into 4
             // This action stands directly before the join and would continue into it if it were
             // enabled. Counting it would give three expected arrivals, and the join would wait
             // for one that never comes.
             Count(c, "disabled").isEnabled = false;  // 3
             Add<ActionWaitMultiple>(c);              // 4
             Count(c, "after");                       // 5
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own. The checks for zero occurrences depend on the trace
        // being empty again, since the case before it has already written "after" once.
        ActionsWorld w;
        Cutscene& scene = ActionsWorld::MakeCutscene("Branches");
        c.build(scene);
        scene.Interact();
        ActionWaitMultiple* join = nullptr;
        // The join sits at index 5, 3 or 4 depending on the case, so it is looked up by type.
        // Empty slots are harmless here because dynamic_cast of a null pointer gives null.
        for (const auto& a : scene.actions) {
            if (auto* found = dynamic_cast<ActionWaitMultiple*>(a.get())) join = found;
        }
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->CountArrivals(scene.GetActions()), c.arrivals);
        // 0.35 s lies between the two waits: the 0.2 s branch has reached the join and the 0.5 s
        // branch has not. The next run brings the total to 0.85 s, past both.
        w.driver().RunFor(0.35);
        EXPECT_EQ(Occurrences(Trace(), "after"), 0) << "the long branch has not arrived yet";
        w.driver().RunFor(0.5);
        EXPECT_EQ(Occurrences(Trace(), "after"), 1);
        EXPECT_EQ(Occurrences(Trace(), "never") + Occurrences(Trace(), "disabled"), 0);
        // The extra steps give the list time to finish, so that the game state can be checked for
        // its return to Normal.
        w.Step(2);
        EXPECT_FALSE(w.lists().IsListRunning(&scene));
        EXPECT_EQ(w.state(), GameState::Normal);
    }
}

TEST(FlowActions, AJoinFirstInItsListWarnsAndARunInParallelWithoutEndingsEndsItsList) {
    ActionsWorld w;
    Cutscene& first = ActionsWorld::MakeCutscene("JoinFirst");
    Add<ActionWaitMultiple>(first);
    Count(first, "after");
    first.Interact();
    w.Step(2);
    EXPECT_EQ(Occurrences(Trace(), "after"), 1) << "nothing is counted, so the first arrival passes";
    EXPECT_GE(LogCount("should not be first in an ActionList"), 1u);

    // Arrivals after the join has let one through end their branch: what follows runs once.
    Cutscene& two = ActionsWorld::MakeCutscene("Two");
    Count(two, "a");
    ActionWaitMultiple& join = Add<ActionWaitMultiple>(two);
    // The join is driven by hand here, without starting the list, so Reset has to work out the
    // number to wait for first. Only "a" leads into it, which gives 1.
    join.Reset(&two);
    ASSERT_EQ(join.triggersToWait, 1);
    Strings results;
    // Each pass of Run followed by End stands for one branch arriving. The first meets the count
    // of 1 and goes on; the two later ones get Stop, so the actions after the join cannot run a
    // second time.
    for (int arrival = 0; arrival < 3; ++arrival) {
        join.Run();
        results.push_back(join.End(two.GetActions()).resultAction == ResultAction::Stop ? "stop" : "go on");
    }
    EXPECT_EQ(results, (Strings{"go on", "stop", "stop"}));

    Cutscene& empty = ActionsWorld::MakeCutscene("NoBranches");
    Add<ActionParallel>(empty);
    empty.Interact();
    // Right after Interact the list still blocks the game, which shows that the Normal state
    // checked below comes from the list ending and not from its never having started.
    EXPECT_EQ(w.state(), GameState::Cutscene);
    w.Step(2);
    EXPECT_FALSE(w.lists().IsListRunning(&empty));
    EXPECT_EQ(w.state(), GameState::Normal) << "a blocking list without branches must not hold the game";
}

TEST(FlowActions, RandomCheckWithoutRepeatsAlternatesAndKeepsItsLastPick) {
    ActionsWorld w;
    // A fixed seed makes the sequence of picks the same on every run.
    engine::Random::SetSeed(7);
    // The variable has ID 3, which variableID below refers to. The reference is kept so that the
    // stored pick can be read after each draw.
    GVar& last = ViriZeredoz::runtimeVariables()->globalVars.Add(GVar(3, VariableType::Integer));
    struct Case {
        const char* name;
        bool saveToVariable;
    };
    // The last pick can be remembered in a global variable or in the action itself, and the rule
    // against repeats has to hold for both.
    for (const Case c : {Case{"in a variable", true}, Case{"in the action", false}}) {
        SCOPED_TRACE(c.name);
        ActionRandomCheck check;
        check.disallowSuccessive = true;
        check.saveToVariable = c.saveToVariable;
        check.variableID = 3;
        check.numSockets = 2;
        // Socket 0 leads to action 4 and socket 1 to action 7, so the skip target identifies the
        // socket that was drawn.
        check.endings = {SkipTo(4), SkipTo(7)};
        // No socket leads to -1, so the first draw passes whatever it is. From then on two sockets
        // without repeats can only alternate.
        int previous = -1;
        for (int i = 0; i < 12; ++i) {
            // The values are assigned anew before every draw, as for a list that is run again. The
            // remembered pick has to survive this, or a repeat could slip through.
            check.AssignValues(nullptr);
            const ActionEnd end = check.End({});
            EXPECT_NE(end.skipAction, previous) << i;
            previous = end.skipAction;
            if (c.saveToVariable) {
                // The variable holds the socket's index and not its skip target: 0 when the list
                // goes to 4, 1 when it goes to 7.
                EXPECT_EQ(last.val, end.skipAction == 4 ? 0 : 1);
            }
        }
    }
    ActionRandomCheck none;
    // With no sockets there is nothing to draw from, so the action stops its list and logs the
    // message once.
    none.numSockets = 0;
    EXPECT_EQ(none.End({}).resultAction, ResultAction::Stop);
    EXPECT_EQ(LogCount("Could not compute Random check because no values were possible!"), 1u);
}

// A list that waits for another with "Check running" in a self-skipping loop answers false for a
// target skipped together with it, also when the target came by constant ID, so the skip ends.
TEST(FlowActions, CheckRunningAnswersWhetherTheTargetRunsAndFalseWhileBothAreSkipped) {
    ActionsWorld w;
    Cutscene& target = ActionsWorld::MakeCutscene("Target");
    // Five seconds outlast the few steps below, so the target is still running when it is checked
    // and ends only through the skip.
    Wait(target, "target", 5);
    target.gameObject().AddComponent<ConstantID>()->SetConstantID(44);

    Cutscene& waiter = ActionsWorld::MakeCutscene("Waiter");
    auto& check = Add<ActionCheckActionList>(waiter);
    check.constantID = 44;  // resolved at run time, no authored list
    check.resultActionTrue = ResultAction::Skip;
    check.skipActionTrue = 0;  // test again until the target has ended
    check.resultActionFail = ResultAction::Continue;
    Count(waiter, "after");

    target.Interact();
    waiter.Interact(0, true);
    w.Step(3);
    // While the target runs the condition is true and the action skips to index 0, which is
    // itself. That is why "after" has not been counted after three steps.
    EXPECT_TRUE(check.CheckCondition());
    EXPECT_EQ(Occurrences(Trace(), "after"), 0);

    // This skips both lists together. The check must now answer false although the target was
    // running a moment ago; a true answer would send the waiter back to index 0 again and again
    // within the skip.
    w.lists().EndCutscene();
    w.Step(3);
    // The suffix shows that the count was reached by skipping, so the waiter left its loop through
    // resultActionFail and went on to its last action.
    EXPECT_EQ(Occurrences(Trace(), "after:skip"), 1);
    EXPECT_FALSE(w.lists().IsListRunning(&waiter));
    EXPECT_EQ(LogCount("Looping ActionList"), 0u) << "the skip ended by the check, not by the loop guard";
}

TEST(FlowActions, KillEndsAnotherListButNeverItsOwn) {
    ActionsWorld w;
    Cutscene& victim = ActionsWorld::MakeCutscene("Victim");
    victim.actionListType = ActionListType::RunInBackground;
    Wait(victim, "victim", 5);
    Count(victim, "victim after");
    Cutscene& killer = ActionsWorld::MakeCutscene("Killer");
    Add<ActionStopActionList>(killer).actionList = &victim;
    Add<ActionStopActionList>(killer).actionList = &killer;  // itself: nothing
    // The short wait keeps the killer alive after both stop actions, so the test can look at it
    // while it should still be running.
    Wait(killer, "killer wait", 0.1f);
    Count(killer, "killer after");

    victim.Interact();
    w.Step();
    killer.Interact();
    w.Step();
    EXPECT_TRUE(w.lists().IsListRunning(&killer)) << "its own kill left it running";
    // 0.3 s is enough for the killer's 0.1 s wait but not for the victim's 5 s. A missing "victim
    // after" would therefore prove little by itself; the check that the victim no longer runs is
    // what shows the kill.
    w.driver().RunFor(0.3);
    EXPECT_FALSE(w.lists().IsListRunning(&victim));
    EXPECT_EQ(Occurrences(Trace(), "victim after"), 0);
    EXPECT_EQ(Occurrences(Trace(), "killer after"), 1);
}

// Pausing lets the target finish the action it has under way, then holds it; "Pause or resume"
// with willWait waits for that; resuming goes on after the paused action.
TEST(FlowActions, PauseWaitsForTheRunningActionAndResumeGoesOnAfterIt) {
    ActionsWorld w;
    Cutscene& target = ActionsWorld::MakeCutscene("Target");
    target.actionListType = ActionListType::RunInBackground;
    Wait(target, "step", 0.5f);
    Count(target, "rest");

    Cutscene& pauser = ActionsWorld::MakeCutscene("Pauser");
    pauser.actionListType = ActionListType::RunInBackground;
    auto& pause = Add<ActionPauseActionList>(pauser);
    pause.actionList = &target;
    // With willWait the pauser stays on this action until the target has come to rest, so the
    // moment "paused" is counted marks the end of the target's step.
    pause.willWait = true;
    Count(pauser, "paused");
    Add<ActionPauseActionList>(pauser).actionList = &pauser;  // itself: nothing
    Count(pauser, "pauser end");

    target.Interact();
    w.Step();
    pauser.Interact();
    // The target has used one step and 0.2 s of its 0.5 s wait, so it is still in the middle of
    // the action. The next 0.6 s take it past the end.
    w.driver().RunFor(0.2);
    EXPECT_EQ(Occurrences(Trace(), "paused"), 0) << "held until the target's step is over";
    w.driver().RunFor(0.6);
    EXPECT_EQ(Occurrences(Trace(), "paused"), 1);
    EXPECT_EQ(Occurrences(Trace(), "pauser end"), 1);
    EXPECT_EQ(Occurrences(Trace(), "rest"), 0) << "the paused list does not go on";

    Cutscene& resumer = ActionsWorld::MakeCutscene("Resumer");
    resumer.actionListType = ActionListType::RunInBackground;
    auto& resume = Add<ActionPauseActionList>(resumer);
    // The kind has to be set here; the two actions above leave it at its default, which pauses.
    resume.pauseResume = PauseResume::Resume;
    resume.actionList = &target;
    resumer.Interact();
    w.Step(3);
    EXPECT_EQ(Occurrences(Trace(), "rest"), 1);
    // The wait writes "step:start" when it begins. A single entry means that the list went on at
    // index 1 instead of starting over at 0.
    EXPECT_EQ(Occurrences(Trace(), "step:start"), 1) << "the finished step is not run again";
}

TEST(FlowActions, PausingAnAssetHoldsItsCopiesAndResumingStartsThemAfterThePausedAction) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Music");
    asset.actionListType = ActionListType::RunInBackground;
    Wait(asset, "verse", 0.5f);
    Count(asset, "chorus");
    asset.Interact();
    w.Step();

    Cutscene& pauser = ActionsWorld::MakeCutscene("Pauser");
    pauser.actionListType = ActionListType::RunInBackground;
    auto& pause = Add<ActionPauseActionList>(pauser);
    // The source decides which of the action's two references is used, so it has to be set
    // together with actionListAsset.
    pause.listSource = ListSource::AssetFile;
    pause.actionListAsset = &asset;
    pause.willWait = true;
    Count(pauser, "paused");
    pauser.Interact();
    // One second is twice the length of "verse", so "chorus" would have been counted by now if the
    // pause had not held the copy.
    w.driver().RunFor(1.0);
    EXPECT_EQ(Occurrences(Trace(), "paused"), 1);
    EXPECT_EQ(Occurrences(Trace(), "chorus"), 0);
    // A paused asset no longer counts as running, although the place where it has to go on is
    // still kept.
    EXPECT_FALSE(w.assets().IsListRunning(&asset));

    // The reference points at the action inside the pauser's list, so changing it changes what the
    // list does on its next run. The same list can then be used to resume.
    pause.pauseResume = PauseResume::Resume;
    pauser.Interact();
    w.Step(3);
    EXPECT_EQ(Occurrences(Trace(), "chorus"), 1);
    EXPECT_EQ(Occurrences(Trace(), "verse:start"), 1);
}

TEST(FlowActions, ManageSystemsSwitchesEachNamedSystemAndLeavesTheRest) {
    ActionsWorld w;
    StateHandler& state = *ViriZeredoz::stateHandler();
    // The action is run directly, without a list, because its whole effect is on the flags of the
    // state handler.
    ActionSystemLock lock;
    lock.inputLock = LockType::Disabled;
    lock.cameraLock = LockType::Disabled;
    lock.Run();
    EXPECT_TRUE(state.inputIsOff);
    EXPECT_TRUE(state.cameraIsOff);
    // The cursor and movement locks were never set, and their default leaves those systems as they
    // are.
    EXPECT_FALSE(state.cursorIsOff);
    EXPECT_FALSE(state.movementIsOff);
    lock.inputLock = LockType::Enabled;
    // NoChange differs from Enabled: input comes back on in the second run, while the camera keeps
    // the off state that the first run gave it.
    lock.cameraLock = LockType::NoChange;
    lock.Run();
    EXPECT_FALSE(state.inputIsOff);
    EXPECT_TRUE(state.cameraIsOff);
}

}  // namespace
}  // namespace Kelv::test
