/*
 * Steers action lists: splits them into branches and joins these again, tests, ends, pauses or
 * resumes other lists, and reads or switches the state of menus and systems. ActionParallel hands
 * the runner several endings at once; ActionWaitMultiple counts at Reset how many actions of its
 * list can lead to it and lets only the last arrival go on. Actions aimed at another list choose
 * by listSource between a scene list, resolved in AssignValues, and an asset. Managers come from
 * ViriZeredoz and may be null, in which case that part of the work is left out.
 */
#include "actions/FlowActions.h"

#include <algorithm>
#include <string>

#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "actions/RuntimeActionList.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/loader/Checker.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

namespace {

// Compares addresses, so it finds this very action and not an equal one. Kill and Pause use it to
// keep away from the list they stand in; a null list holds nothing.
bool Holds(const ActionList* list, const Action* action) {
    if (!list) return false;
    const std::vector<Action*>& actions = list->GetActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

bool Holds(const ActionListAsset* asset, const Action* action) {
    if (!asset) return false;
    for (const auto& a : asset->actions) {
        if (a.get() == action) return true;
    }
    return false;
}

// Where a Continue from position i lands: the next enabled action, as the runner moves.
int NextEnabled(const std::vector<Action*>& actions, int i) {
    // With slot 1 disabled, a Continue from 0 gives 2. When nothing enabled follows, the result is
    // the size of the list, an index that equals no action's position.
    int next = i + 1;
    while (next < static_cast<int>(actions.size()) && actions[static_cast<std::size_t>(next)] &&
           !actions[static_cast<std::size_t>(next)]->isEnabled) {
        ++next;
    }
    return next;
}

// Whether ending (result, skip index) taken by the action at `from` arrives at `k`.
bool Arrives(ResultAction result, int skip, const std::vector<Action*>& actions, int from, int k) {
    // A skip arrives only at the exact index it names, and a Continue only at the next enabled
    // action. Endings of other kinds do not lead to another position in the list and so do not
    // count.
    if (result == ResultAction::Skip) return skip == k;
    if (result == ResultAction::Continue) return NextEnabled(actions, from) == k;
    return false;
}

bool AnyArrives(const std::vector<ActionEnd>& endings, const std::vector<Action*>& actions, int from, int k) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](const ActionEnd& e) { return Arrives(e.resultAction, e.skipAction, actions, from, k); });
}

void ApplyLock(LockType lock, StateHandler& state, void (StateHandler::*set)(bool)) {
    // NoChange must return early, because the setter takes a bool and anything but Enabled would
    // switch the system off. Passing the setter as a member pointer lets one function serve all
    // the systems.
    if (lock == LockType::NoChange) return;
    (state.*set)(lock == LockType::Enabled);
}

}  // namespace

// ---- Run in parallel ----

ActionParallel::ActionParallel() {
    category = ActionCategory::ActionList;
    title = "Run in parallel";
}

std::vector<ActionEnd> ActionParallel::Ends(const std::vector<Action*>& actions, bool /*doSkip*/) {
    // Works on a copy, so the stored endings keep their design values and each run resolves its
    // skips anew against the list it is given. Only Skip endings carry an index to resolve.
    std::vector<ActionEnd> out = endings;
    for (ActionEnd& end : out) {
        if (end.resultAction == ResultAction::Skip)
            end.skipAction = SkipIndex(end.skipAction, end.skipActionActual, actions);
    }
    return out;
}

// The endings hold references to actions besides those the base class remaps. Left as they were, a
// copied list would still refer to actions of the list it was copied from.
void ActionParallel::RemapActions(const ActionMap& map) {
    Action::RemapActions(map);
    for (ActionEnd& ending : endings) ending.skipActionActual = map.Map(ending.skipActionActual);
}

// ---- Wait for preceding ----

ActionWaitMultiple::ActionWaitMultiple() {
    category = ActionCategory::ActionList;
    title = "Wait for preceding";
}

// Take a parallel at 0 that skips to 1 and to 2, an action at 1 that skips to 3, one at 2 that
// continues, and this action at 3. The parallel does not reach 3 directly, the other two do, so
// the count is 2.
int ActionWaitMultiple::CountArrivals(const std::vector<Action*>& actions) const {
    const auto at = std::find(actions.begin(), actions.end(), this);
    // An action that is missing from the list or stands first has nothing to wait for.
    if (at == actions.end() || at == actions.begin()) return 0;
    const int k = static_cast<int>(at - actions.begin());
    int count = 0;
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
        const Action* a = actions[static_cast<std::size_t>(i)];
        // The runner passes over empty slots and disabled actions: they never arrive.
        if (i == k || !a || !a->isEnabled) continue;
        bool arrives = false;
        // Each kind of action keeps its endings in different members, so the kind decides what to
        // look at. A check whose results both lead here counts once, because it takes only one of
        // them in a run.
        if (const auto* check = dynamic_cast<const ActionCheck*>(a)) {
            arrives = Arrives(check->resultActionFail, check->skipActionFail, actions, i, k) ||
                      Arrives(check->resultActionTrue, check->skipActionTrue, actions, i, k);
        } else if (const auto* multiple = dynamic_cast<const ActionCheckMultiple*>(a)) {
            arrives = AnyArrives(multiple->endings, actions, i, k);
        } else if (const auto* parallel = dynamic_cast<const ActionParallel*>(a)) {
            arrives = AnyArrives(parallel->endings, actions, i, k);
        } else {
            arrives = Arrives(a->endAction, a->skipAction, actions, i, k);
        }
        count += arrives ? 1 : 0;
    }
    return count;
}

// Recounts for every fresh start, because enabled flags and endings decide the number. It has to
// happen before the first arrival, since Run only counts down.
void ActionWaitMultiple::Reset(ActionList* actionList) {
    Action::Reset(actionList);
    triggersToWait = 0;
    if (!actionList) return;
    const std::vector<Action*>& actions = actionList->GetActions();
    if (!actions.empty() && actions.front() == this) {
        KelvDebug::LogWarning("The Action '" + std::string(ActionCategoryName(category)) + ": " + title +
                              "' should not be first in an ActionList, as it will prevent others from running!");
        return;
    }
    triggersToWait = CountArrivals(actions);
}

// Each arriving branch runs this action once. With a count of 2, the first arrival leaves 1 and
// End stops that branch; the second leaves 0, End goes on and sets 100; a third leaves 99 and is
// stopped again.
float ActionWaitMultiple::Run() {
    --triggersToWait;
    return 0;
}

ActionEnd ActionWaitMultiple::End(const std::vector<Action*>& actions) {
    // Earlier arrivals end their branch here; the last one goes on, and later ones (the counter
    // then stands far above 0 again) end theirs too, so what follows runs once.
    if (triggersToWait > 0) return GenerateStopActionEnd();
    // Room for 99 more arrivals before the counter would reach 0 again; the next Reset puts a true
    // count back.
    triggersToWait = 100;
    return Action::End(actions);
}

// ---- Check running ----

ActionCheckActionList::ActionCheckActionList() {
    category = ActionCategory::ActionList;
    title = "Check running";
    numSockets = 2;
}

void ActionCheckActionList::AssignValues(ParameterList* parameters) {
    // Only a scene list needs resolving; an asset is read directly from actionListAsset.
    if (listSource == ListSource::InScene) {
        runtimeActionList = AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get());
    }
}

// Run and Skip do no more than record which of them was called last; CheckCondition gives the
// actual answer from that flag.
float ActionCheckActionList::Run() {
    isSkipping = false;
    return 0;
}

void ActionCheckActionList::Skip() { isSkipping = true; }

bool ActionCheckActionList::IsTargetSkippable() const {
    if (listSource == ListSource::InScene) {
        // Falls back on the design reference, because the question may come before AssignValues
        // has resolved a runtime list. With no target the answer is false.
        const ActionList* target = runtimeActionList ? runtimeActionList.Get() : actionList.Get();
        return target && target->IsSkippable();
    }
    return actionListAsset && actionListAsset->IsSkippable();
}

// The order of the tests matters. checkSelfSkipping asks only about the list this action is in, so
// it comes before any look at the target. During a skip, a skippable target then counts as not
// running, without asking the managers, as it may still be listed there. Only after that does the
// real state decide.
bool ActionCheckActionList::CheckCondition() {
    if (checkSelfSkipping) return isSkipping;
    if (isSkipping && IsTargetSkippable()) return false;
    if (listSource == ListSource::InScene) {
        const ActionListManager* manager = ViriZeredoz::actionListManager();
        return manager && runtimeActionList && manager->IsListRunning(runtimeActionList.Get());
    }
    const ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager();
    return assets && actionListAsset && assets->IsListRunning(actionListAsset);
}

void ActionCheckActionList::SetLastResult(const ActionEnd& actionEnd) {
    // A skip tests again instead of replaying a branch that waited for a list now being skipped.
    if (IsTargetSkippable() || checkSelfSkipping) {
        // The marker takes the place of the real ending, so no branch is remembered for these
        // cases.
        lastResult = ActionEnd(ActionEnd::kRunMarker);
        return;
    }
    lastResult = actionEnd;
}

// ---- Kill ----

ActionStopActionList::ActionStopActionList() {
    category = ActionCategory::ActionList;
    title = "Kill";
}

void ActionStopActionList::AssignValues(ParameterList* parameters) {
    if (listSource == ListSource::InScene) {
        runtimeActionList = AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get());
    }
}

// Finishes at once whatever happens: a missing target or manager is no error and simply leaves
// things running.
float ActionStopActionList::Run() {
    if (listSource == ListSource::InScene) {
        ActionList* target = runtimeActionList.Get();
        // Never the list that runs this action.
        if (!target || target == owner || Holds(target, this)) return 0;
        if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->EndList(target);
    } else if (invActionList) {
        if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
            assets->EndAssetList(invActionList, this, false);
        }
    }
    return 0;
}

// ---- Pause or resume ----

ActionPauseActionList::ActionPauseActionList() {
    category = ActionCategory::ActionList;
    title = "Pause or resume";
}

void ActionPauseActionList::AssignValues(ParameterList* parameters) {
    if (listSource == ListSource::InScene) {
        _runtimeActionList = AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get());
    }
}

// True while at least one target runs. For an asset with two paused copies of which one has ended,
// the answer is still true, so the wait lasts until both are done.
bool ActionPauseActionList::StillRunning() const {
    if (listSource == ListSource::InScene) {
        const ActionListManager* manager = ViriZeredoz::actionListManager();
        return manager && _runtimeActionList && manager->IsListRunning(_runtimeActionList.Get());
    }
    // A destroyed copy reads empty and so counts as ended.
    const ActionListManager* manager = ViriZeredoz::actionListManager();
    return manager && std::any_of(runtimeActionLists.begin(), runtimeActionLists.end(),
                                  [&](const auto& copy) { return copy && manager->IsListRunning(copy.Get()); });
}

// The first call pauses or resumes the target. When the pause is waited for, it returns
// defaultPauseTime, and each later call asks StillRunning and returns the same time again until
// the target has come to rest; then the flag is cleared and 0 ends the wait. Resuming leaves
// result at 0 and so never waits.
float ActionPauseActionList::Run() {
    if (isRunning) {
        if (StillRunning()) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    isRunning = true;
    // Drops the copies of an earlier run, which would otherwise be polled along with the new ones.
    runtimeActionLists.clear();
    float result = 0;
    const bool pausing = pauseResume == PauseResume::Pause;
    if (listSource == ListSource::AssetFile) {
        ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager();
        if (assets && actionListAsset && !Holds(actionListAsset, this)) {
            if (pausing) {
                // Pause hands back the copies concerned, and they are kept for StillRunning to
                // poll. If there are none, there is nothing to wait for.
                for (RuntimeActionList* copy : assets->Pause(actionListAsset)) runtimeActionLists.emplace_back(copy);
                if (willWait && !runtimeActionLists.empty()) result = defaultPauseTime;
            } else {
                assets->Resume(actionListAsset, rerunPausedActions);
            }
        }
    } else {
        ActionList* target = _runtimeActionList.Get();
        if (target && target != owner && !Holds(target, this)) {
            if (pausing) {
                target->Pause();
                // Waits without first asking whether the list runs; if it does not, the next call
                // finds out and finishes.
                if (willWait) result = defaultPauseTime;
            } else if (ActionListManager* manager = ViriZeredoz::actionListManager()) {
                manager->Resume(target, rerunPausedActions);
            }
        }
    }
    // With a result of 0 no second pass is expected, so the flag must not stay set, or the next
    // run would only poll and not act.
    if (result == 0) isRunning = false;
    return result;
}

// ---- Check state (menus) ----

ActionMenuCheck::ActionMenuCheck() {
    category = ActionCategory::Menu;
    title = "Check state";
    numSockets = 2;
}

void ActionMenuCheck::AssignParentList(ActionList* actionList) {
    // Cleared first, so an action given a new parent does not hold on to the variables of the
    // former scene.
    localVariables.Reset();
    if (actionList) {
        if (const engine::Scene* scene = actionList->gameObject().scene()) {
            // The variables of the list's own scene come first, and the first component found
            // there is taken. The shared ones below serve a list without a scene or a scene
            // without variables.
            const std::vector<LocalVariables*> found = engine::FindObjectsOfType<LocalVariables>(scene);
            if (!found.empty()) localVariables = found.front();
        }
    }
    if (!localVariables) localVariables = ViriZeredoz::localVariables();
}

void ActionMenuCheck::AssignValues(ParameterList* parameters) {
    menuToCheck = AssignString(parameters, menuToCheckParameterID, menuToCheck);
    elementToCheck = AssignString(parameters, elementToCheckParameterID, elementToCheck);
    // CheckCondition reads these copies and not the settings, so AssignValues has to run before
    // it.
    _menuToCheck = menuToCheck;
    _elementToCheck = elementToCheck;
}

bool ActionMenuCheck::CheckCondition() {
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    const Menu* menu = menus ? menus->GetMenuWithName(_menuToCheck) : nullptr;
    // A menu that cannot be found answers false to every kind of check, the one for a locked menu
    // included.
    if (!menu) return false;
    switch (checkType) {
        case MenuCheckType::ElementIsVisible: {
            // The element's own flag decides; whether its menu is shown is not asked here.
            const MenuElement* element = menus->GetElementWithName(_menuToCheck, _elementToCheck);
            return element && element->isVisible;
        }
        case MenuCheckType::MenuIsLocked: return menu->isLocked;
        case MenuCheckType::MenuIsVisible: return menu->IsVisible();
    }
    // Reached only by a checkType outside the cases above.
    return false;
}

// ---- Manage systems ----

ActionSystemLock::ActionSystemLock() {
    category = ActionCategory::Engine;
    title = "Manage systems";
}

// Each part is guarded on its own, so a missing manager leaves out its own settings and the others
// still apply.
float ActionSystemLock::Run() {
    if (changeMovementMethod) {
        // The new method is passed as an argument because the settings still hold the old one at
        // this point.
        if (PlayerInput* input = ViriZeredoz::playerInput()) input->InitialiseCursorLock(static_cast<int>(newMovementMethod));
        if (SettingsManager* settings = ViriZeredoz::settingsManager()) settings->movementMethod = newMovementMethod;
    }
    if (StateHandler* state = ViriZeredoz::stateHandler()) {
        ApplyLock(cursorLock, *state, &StateHandler::SetCursorSystem);
        ApplyLock(inputLock, *state, &StateHandler::SetInputSystem);
        ApplyLock(interactionLock, *state, &StateHandler::SetInteractionSystem);
        ApplyLock(menuLock, *state, &StateHandler::SetMenuSystem);
        ApplyLock(movementLock, *state, &StateHandler::SetMovementSystem);
        ApplyLock(cameraLock, *state, &StateHandler::SetCameraSystem);
        ApplyLock(triggerLock, *state, &StateHandler::SetTriggerSystem);
        ApplyLock(playerLock, *state, &StateHandler::SetPlayerSystem);
    }
    if (saveLock != LockType::NoChange) {
        // The sense is turned round: lockSave is true when saving is off, so Disabled sets it and
        // Enabled clears it. NoChange is ruled out above, since this is a plain field that does
        // not go through ApplyLock.
        if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->lockSave = saveLock == LockType::Disabled;
    }
    if (keyboardGameplayMenusLock != LockType::NoChange) {
        if (PlayerInput* input = ViriZeredoz::playerInput())
            input->canKeyboardControlMenusDuringGameplay = keyboardGameplayMenusLock == LockType::Enabled;
    }
    return 0;
}

// ---- registration ----

void RegisterFlowActions() {
    RegisterAction<ActionParallel>("ActionParallel")
        .Summary("Run in parallel: follows every one of its endings as a branch of its own.")
        .Rule([](const ActionParallel& a, engine::loader::Checker& check) {
            // Ends hands the runner a copy of these endings, so an empty list would leave it no
            // branch to follow.
            if (a.endings.empty()) check.Problem("endings", "expected at least one ending (a branch to run)");
        });
    RegisterAction<ActionWaitMultiple>("ActionWaitMultiple")
        .Summary("Wait for preceding: joins branches; what follows runs once, after the last branch arrives.");
    RegisterAction<ActionCheckActionList>("ActionCheckActionList")
        .Summary("Check running: whether another list or an asset's copy runs (false while both are skipped).");
    RegisterAction<ActionStopActionList>("ActionStopActionList")
        .Summary("Kill: ends another list, or an asset's running copies, without their end events.");
    RegisterAction<ActionPauseActionList>("ActionPauseActionList")
        .Summary("Pause or resume: pauses another list once its running actions finish, or resumes it.");
    RegisterAction<ActionMenuCheck>("ActionMenuCheck").Summary("Check state: whether a menu is visible or locked.");
    RegisterAction<ActionSystemLock>("ActionSystemLock")
        .Summary("Manage systems: switches the framework's systems (input, movement, saving, ...) on or off.");
}

}  // namespace Kelv
