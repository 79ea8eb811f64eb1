/*
 * Supplies the behaviour of the small actions that the runner's tests place in lists. Some log
 * each call to one shared trace, which tests compare with an expected order, while others count
 * calls, return a wait or hand back prepared endings. An action stays active by leaving isRunning
 * set and returning a wait, and the runner calls Run again when that wait is over.
 */
#include "TestActions.h"

#include "actions/ActionRegistration.h"
#include "engine/Time.h"

namespace Kelv::test {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

float ActionCount::Run() {
    ++runs;
    Trace().push_back(tag);
    return 0;
}

void ActionCount::Skip() {
    ++skips;
    Trace().push_back(tag + ":skip");
}

float ActionWaitTest::Run() {
    ++runs;
    // The first call starts the wait and the second ends it, so a wait that is never cut short
    // shows two runs.
    if (!isRunning) {
        isRunning = true;
        startedAt = engine::Time::timeAsDouble();
        Trace().push_back(tag + ":start");
        return seconds;
    }
    isRunning = false;
    Trace().push_back(tag + ":end");
    return 0;
}

void ActionWaitTest::Skip() {
    ++skips;
    Trace().push_back(tag + ":skip");
}

float ActionHold::Run() {
    ++runs;
    isRunning = true;
    return wait;
}

bool ActionCheckTest::CheckCondition() {
    ++checks;
    return condition;
}

ActionEnd ActionPickTest::End(const std::vector<Action*>& actions) { return ProcessResult(pick, actions); }

std::vector<ActionEnd> ActionSplitTest::Ends(const std::vector<Action*>& actions, bool /*doSkip*/) {
    // Works on a copy, so resolving the skip targets does not overwrite the configured endings and
    // a later run starts from the same values.
    std::vector<ActionEnd> out = endings;
    for (ActionEnd& end : out) {
        if (end.resultAction == ResultAction::Skip)
            end.skipAction = SkipIndex(end.skipAction, end.skipActionActual, actions);
    }
    return out;
}

void ActionSplitTest::RemapActions(const ActionMap& map) {
    Action::RemapActions(map);
    for (ActionEnd& end : endings) end.skipActionActual = map.Map(end.skipActionActual);
}

float ActionPauseSelf::Run() {
    if (parent) parent->Pause();
    return 0;
}

void RegisterTestActions() {
    RegisterAction<ActionCount>("ActionCount");
    RegisterAction<ActionWaitTest>("ActionWaitTest");
    RegisterAction<ActionHold>("ActionHold");
    RegisterAction<ActionCheckTest>("ActionCheckTest");
    RegisterAction<ActionPickTest>("ActionPickTest");
    RegisterAction<ActionSplitTest>("ActionSplitTest");
    RegisterAction<ActionPauseSelf>("ActionPauseSelf");
}

}  // namespace Kelv::test
