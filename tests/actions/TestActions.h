#pragma once
// Small actions for the runner's tests, registered through the same path as real ones.

#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/ActionCheckMultiple.h"
#include "actions/ActionList.h"

namespace Kelv::test {

// Every run and skip appends "<tag>" or "<tag>:skip" here (cleared by the fixture).
std::vector<std::string>& Trace();

// Done at once; counts its runs and skips.
class ActionCount : public Action {
public:
    std::string tag;
    int runs = 0;
    int skips = 0;

    ActionCount() { title = "Count"; }
    KELV_ACTION_CLONE(ActionCount)
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionCount, (Action), (tag), (), ())
};

// Waits `seconds` of (game or real) time, or for the end of the frame when seconds < 0, then
// ends; `runs` counts the Run calls.
class ActionWaitTest : public Action {
public:
    std::string tag;
    float seconds = 1;
    int runs = 0;
    int skips = 0;
    double startedAt = 0;

    ActionWaitTest() { title = "Wait"; }
    KELV_ACTION_CLONE(ActionWaitTest)
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionWaitTest, (Action), (tag, seconds), (), ())
};

// Keeps running (returns `wait`, default 0) until told to stop from outside.
class ActionHold : public Action {
public:
    float wait = 0;
    int runs = 0;

    ActionHold() { title = "Hold"; }
    KELV_ACTION_CLONE(ActionHold)
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionHold, (Action), (wait), (), ())
};

// A check whose condition is a field; counts the checks.
class ActionCheckTest : public ActionCheck {
public:
    bool condition = false;
    int checks = 0;

    ActionCheckTest() { title = "Check"; }
    KELV_ACTION_CLONE(ActionCheckTest)
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionCheckTest, (ActionCheck), (condition), (), ())
};

// A numbered branch: takes ending `pick`.
class ActionPickTest : public ActionCheckMultiple {
public:
    int pick = 0;

    ActionPickTest() { title = "Pick"; }
    KELV_ACTION_CLONE(ActionPickTest)
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionPickTest, (ActionCheckMultiple), (pick), (), ())
};

// Splits into its endings as parallel branches.
class ActionSplitTest : public Action, public BranchingAction {
public:
    std::vector<ActionEnd> endings;

    ActionSplitTest() { title = "Split"; }
    KELV_ACTION_CLONE(ActionSplitTest)
    std::vector<ActionEnd> Ends(const std::vector<Action*>& actions, bool doSkip) override;
    void RemapActions(const ActionMap& map) override;

    BOOST_DESCRIBE_CLASS(ActionSplitTest, (Action), (endings), (), ())
};

// Pauses the list that runs it (a pause asked for from inside a branch).
class ActionPauseSelf : public Action {
public:
    ActionPauseSelf() { title = "PauseSelf"; }
    KELV_ACTION_CLONE(ActionPauseSelf)
    void AssignParentList(ActionList* list) override { parent = list; }
    float Run() override;

    ActionList* parent = nullptr;
    BOOST_DESCRIBE_CLASS(ActionPauseSelf, (Action), (), (), ())
};

void RegisterTestActions();

}  // namespace Kelv::test
