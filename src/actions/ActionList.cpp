/*
 * Runs a list of actions from start to end, in live or skip mode. Interact, Skip and Resume clear
 * the previous run, register the list with its manager and start actions, each in a routine of its
 * own. From there control circles from ProcessAction to RunAction, EndAction and ProcessActionEnd
 * and back, until no action has isRunning set and Kill unregisters the list. The steps share
 * actionsInUse, the flags isSkipping and pauseWhenActionFinishes, and each action's lastResult.
 * ResetList must come before isSkipping is set and before a new routine is started, because it
 * clears the one and stops the other.
 */
#include "actions/ActionList.h"

#include <algorithm>
#include <string>

#include "actions/ActionCheck.h"
#include "actions/ActionCheckMultiple.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "actions/Cutscene.h"
#include "actions/RuntimeActionList.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/loader/LoaderRegistry.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

namespace {

// Without a settings asset, the layers are the engine's defaults and comments are not printed.
std::string HotspotLayerName() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings ? settings->hotspotLayer : "Default";
}
std::string DeactivatedLayerName() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings ? settings->deactivatedLayer : "Ignore Raycast";
}
bool PrintActionCommentsInConsole() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && settings->printActionCommentsInConsole;
}

// The delay that keeps a check that jumps to itself from being re-run every frame.
constexpr float kSelfSkipDelay = 0.05f;

// EndAction treats checks specially in two ways: a skip repeats their earlier branch, and a check
// that jumps to itself is delayed.
bool IsCheck(const Action* action) {
    return dynamic_cast<const ActionCheck*>(action) || dynamic_cast<const ActionCheckMultiple*>(action);
}

// The number is the zero-based index, so the first action of a list is logged as "Action #0".
std::string ActionText(const Action& action, int index) {
    return "Action #" + std::to_string(index) + " " + std::string(ActionCategoryName(action.category)) + ": " +
           action.title;
}

}  // namespace

// ---- construction ----

ActionList::ActionList(const ActionList& other)
    : engine::Component(other),
      isSkippable(other.isSkippable),
      triggerTime(other.triggerTime),
      autosaveAfter(other.autosaveAfter),
      actionListType(other.actionListType),
      conversation(other.conversation),
      assetFile(other.assetFile),
      source(other.source),
      unfreezePauseMenus(other.unfreezePauseMenus),
      useParameters(other.useParameters),
      parameters(other.parameters),
      tagID(other.tagID),
      syncParamValues(other.syncParamValues) {
    // The two vectors run in parallel, empty slots included, so the original at position i belongs
    // to the copy at position i.
    std::vector<Action*> originals;
    std::vector<Action*> copies;
    for (const auto& action : other.actions) {
        // An empty slot is copied as an empty slot. Dropping it would shift the later actions and
        // break jumps that name a target by index.
        actions.push_back(action ? action->Clone() : nullptr);
        originals.push_back(action.get());
        copies.push_back(actions.back().get());
    }
    // The map can be built only once all copies exist, because an action may point to one that
    // comes later in the list.
    const ActionMap map(originals, copies);
    for (Action* copy : copies) {
        if (!copy) continue;
        copy->RemapActions(map);
        // No routine drives the copy yet. A flag copied from a running original would keep
        // AreActionsRunning true, and the new list could not end.
        copy->isRunning = false;
    }
    // The run state is not copied: actionsInUse starts empty and is filled here with the copies,
    // and prepared starts false, so Awake prepares the new list itself.
    UseOwnActions();
}

ActionList::~ActionList() = default;

void ActionList::Awake() { PrepareAtCreation(); }

void ActionList::OnRemapReferences(const engine::CloneMap& map) {
    engine::loader::RemapReferences(*this, map);
    // conversation is not among the described members of the class, so it gets a remap call of its
    // own.
    map.Remap(conversation);
}

void ActionList::PrepareAtCreation() {
    // Preparing twice would reset the parameters again and lose values set since the first time.
    if (prepared) return;
    prepared = true;
    LayerHotspot = engine::Layers::NameToLayer(HotspotLayerName());
    LayerOff = engine::Layers::NameToLayer(DeactivatedLayerName());
    // A runtime copy takes just the layers from here; its actions and parameters are not chosen in
    // this method.
    if (IsRuntimeCopy()) return;

    bool keptOwnParameters = false;
    if (source == ActionListSource::AssetFile && assetFile && assetFile->HasActions()) {
        // The asset's actions are run as they are: marking them as scene actions would change
        // every later run of the asset.
        UseSharedActions(assetFile->GetActions());
        // Three cases follow: share the asset's parameters, keep the list's own values, or replace
        // them with copies. With sharing, GetParameters returns the asset's list from here on, so
        // changes made through this list reach the asset.
        if (syncParamValues) {
            useParameters = assetFile->useParameters;
            // Own values are kept when both sides use parameters and the counts match. With 2 here
            // and 3 in the asset, the 2 are cleared and the asset's 3 are copied instead.
            UseSharedParameters(&assetFile->parameters);
        } else if (useParameters && assetFile->useParameters && parameters.size() == assetFile->parameters.size()) {
            keptOwnParameters = true;
        } else {
            useParameters = assetFile->useParameters;
            parameters.clear();
            for (const ActionParameter& parameter : assetFile->parameters) parameters.emplace_back(parameter, false);
        }
    } else {
        UseOwnActions();
    }
    // Kept values are left out, since a reset would undo what was set on this list. With shared
    // parameters the loop resets the asset's own entries.
    if (useParameters && !keptOwnParameters) {
        for (ActionParameter& parameter : GetParameters()) parameter.Reset();
    }
}

// ---- the actions in use ----

void ActionList::UseOwnActions() {
    // Rebuilds the raw pointer view of the owned actions. Empty slots stay as null, so an index
    // means the same in both vectors. The view must be rebuilt after actions changes, or it may
    // point to destroyed objects.
    ownActions = true;
    actionsInUse.clear();
    for (const auto& action : actions) actionsInUse.push_back(action.get());
}

void ActionList::UseSharedActions(const std::vector<Action*>& shared) {
    // Copies the pointers, not the actions, so their owner must outlive this list's use of them.
    ownActions = false;
    actionsInUse = shared;
}

const std::vector<Action*>& ActionList::GetActions() const {
    // A change is noticed here by size alone. An action swapped for another leaves the size equal,
    // which is why Interact, Skip and Resume rebuild the view without this test.
    if (ownActions && actionsInUse.size() != actions.size()) const_cast<ActionList*>(this)->UseOwnActions();
    return actionsInUse;
}

ParameterList& ActionList::GetParameters() { return sharedParameters ? *sharedParameters : parameters; }

ParameterList* ActionList::ParametersForActions() { return useParameters ? &GetParameters() : nullptr; }

// ---- starting ----

void ActionList::Interact() { Interact(0, true); }

void ActionList::RunFromIndex(int index) { Interact(index, true); }

void ActionList::Interact(int index, bool addToSkipQueue) {
    if (!gameObject().activeInHierarchy()) {
        KelvDebug::LogWarning("Cannot run the ActionList '" + GetName() + "' because its scene object is disabled.",
                              this);
        return;
    }
    if (ownActions) UseOwnActions();
    const int count = static_cast<int>(actionsInUse.size());
    // Kill also raises the end event and tells the manager, even though this start did not
    // register the list.
    if (count == 0 || index < 0 || index >= count) {
        Kill();
        return;
    }
    // Nothing is reset until the delay has passed. With triggerTime 2, Interact(0, true) begins
    // after two seconds, while Interact(3, true) begins at once.
    if (index == 0 && triggerTime > 0) {
        StartRoutine(DelayedStart(addToSkipQueue));
        return;
    }
    ResetList();
    ResetSkips();
    BeginActionList(index, addToSkipQueue);
}

engine::Routine ActionList::DelayedStart(bool addToSkipQueue) {
    co_await engine::WaitSeconds{triggerTime};
    // This stops the present routine too, but nothing below suspends, so it still runs to its end.
    // The action routine started by BeginActionList comes after the stop and is not affected. A
    // co_await added below would not be resumed.
    ResetList();
    ResetSkips();
    BeginActionList(0, addToSkipQueue);
}

void ActionList::WarnNoRegistry(const char* registry) {
    KelvDebug::LogWarning("Cannot run " + GetName() + " because no " + registry + " was found.", this);
}

bool ActionList::HasRegistry() {
    if (ViriZeredoz::actionListManager()) return true;
    WarnNoRegistry("ActionListManager");
    return false;
}

void ActionList::BeginActionList(int index, bool addToSkipQueue) {
    // Drops a pause request left from an earlier run, which would otherwise halt this one after
    // its first action.
    pauseWhenActionFinishes = false;
    ActionListManager* manager = ViriZeredoz::actionListManager();
    if (!manager) {
        WarnNoRegistry("ActionListManager");
        return;
    }
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnBeginActionList(this, nullptr, index, isSkipping);
    // The list must be registered before its first action starts, because a chain of instant
    // actions may run through before ProcessAction returns.
    manager->AddToList(this, addToSkipQueue, index);
    ProcessAction(index);
}

void ActionList::Skip() { Skip(0); }

void ActionList::Skip(int index) {
    // The loop guard in ProcessActionEnd counts skipped actions from here, so each skip starts
    // with a full allowance.
    skipIteractions = 0;
    // Background lists are not skipped; they start as in a normal run, without joining the skip
    // queue.
    if (actionListType == ActionListType::RunInBackground) {
        Interact(index, false);
        return;
    }
    if (ownActions) UseOwnActions();
    // Unlike Interact, a bad index leaves the list alone instead of killing it. The isSkipping
    // test must precede ResetList, which clears that flag.
    if (index < 0 || index >= static_cast<int>(actionsInUse.size()) || isSkipping) return;
    // A list that may not be skipped runs live from its first action, whatever index was asked
    // for.
    if (!isSkippable) {
        Interact();
        return;
    }
    ResetList();
    ActionListManager* manager = ViriZeredoz::actionListManager();
    // When the manager refuses, the last results are kept, so EndAction can send checks down the
    // branches the live run took.
    if (!manager || manager->CanResetSkipVars(this)) ResetSkips();
    // Set after ResetList, which clears it, and before BeginActionList, which passes it to the
    // begin event and starts the first action.
    isSkipping = true;
    BeginActionList(index, false);
}

// ---- running ----

void ActionList::ProcessAction(int index) {
    const int count = static_cast<int>(actionsInUse.size());
    // Passes over disabled actions: with 2 and 3 disabled, a call with 2 runs 4. An empty slot
    // stops the search, and the test below then ends this branch.
    while (index >= 0 && index < count && actionsInUse[static_cast<std::size_t>(index)] &&
           !actionsInUse[static_cast<std::size_t>(index)]->isEnabled) {
        ++index;
    }
    // Reached by Continue after the last action, for instance index 5 in a list of five, and by a
    // jump to a negative index.
    if (index < 0 || index >= count || !actionsInUse[static_cast<std::size_t>(index)]) {
        CheckEndCutscene();
        return;
    }
    StartRoutine(RunAction(actionsInUse[static_cast<std::size_t>(index)], index));
}

bool ActionList::RunsInRealTime() const {
    // Only a runtime copy that pauses gameplay and leaves the pause menus frozen qualifies; scaled
    // waits would not advance for it while the game stands still.
    if (!IsRuntimeCopy() || actionListType != ActionListType::PauseGameplay || unfreezePauseMenus) return false;
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus && menus->ArePauseMenusOn();
}

void ActionList::PrintActionComment(const Action& action) const {
    if (PrintActionCommentsInConsole()) action.PrintComment(const_cast<ActionList*>(this));
}

engine::Routine ActionList::RunAction(Action* action, int index) {
    action->AssignParentList(this);
    // Parameter values are assigned before each run or skip, so a change made by an earlier action
    // is seen by this one.
    action->AssignValues(ParametersForActions());
    if (isSkipping) {
        ++skipIteractions;
        // Skipping does not suspend, so a chain of skipped actions nests one call inside the next.
        // This is why ProcessActionEnd limits their number.
        action->Skip();
        PrintActionComment(*action);
    } else {
        if (auto* starter = dynamic_cast<ListStartingAction*>(action)) starter->SetCallerSkippable(IsSkippable());
        if (isChangingScene) {
            KelvDebug::Log("Cannot begin " + ActionText(*action, index) + " in list " + GetName() +
                               " while changing scene, will resume once loading is complete.",
                           this);
            while (isChangingScene) co_await engine::NextFrame{};
        }
        bool start = dynamic_cast<BranchingAction*>(action) == nullptr;
        // One turn is one complete run of the action; a second turn happens only when a scene
        // change interrupted it. Branching actions go straight to EndAction.
        while (start) {
            start = false;
            action->isRunning = false;
            float wait = action->Run();
            PrintActionComment(*action);
            // A first result of 0 finishes the action at once, whatever isRunning says. On later
            // calls isRunning decides: a result of 0.5 with the flag set means Run is called again
            // after half a second.
            if (engine::Mathf::Approximately(wait, 0)) break;
            while (action->isRunning) {
                // Read again on each turn, because a pause menu can open or close while the action
                // is running.
                const bool realTime = RunsInRealTime();
                if (isChangingScene) {
                    KelvDebug::Log("Cannot continue " + ActionText(*action, index) + " in list " + GetName() +
                                       " while changing scene, will resume once loading is complete.",
                                   this);
                    while (isChangingScene) co_await engine::NextFrame{};
                    // The interrupted action starts over.
                    start = true;
                    break;
                }
                // A negative wait means once per frame. In game time the action is also held for
                // as long as the time scale is 0.
                if (wait < 0) {
                    co_await engine::EndOfFrame{};
                    while (!realTime && engine::Time::timeScale() <= 0) co_await engine::EndOfFrame{};
                } else if (realTime) {
                    // A wait of 0 still yields a frame, so an action that keeps running never spins.
                    co_await engine::WaitRealtime{wait};
                } else {
                    co_await engine::WaitSeconds{wait};
                }
                if (!action->isRunning) {
                    // Ended from outside meanwhile.
                    ResetList();
                    break;
                }
                wait = action->Run();
            }
        }
    }
    EndAction(action, index);
}

void ActionList::EndAction(Action* action, int index) {
    const std::vector<Action*>& list = GetActions();
    if (auto* branching = dynamic_cast<BranchingAction*>(action)) {
        // Cleared before the endings are followed, otherwise the branching action itself would
        // count as running and hold the list open.
        action->isRunning = false;
        // All endings are collected before the first is followed, so actions run by one branch
        // cannot alter the choice of the others.
        const std::vector<ActionEnd> ends = branching->Ends(list, isSkipping);
        // No branch to follow: this one ends here, and the list with it when nothing else runs.
        if (ends.empty()) CheckEndCutscene();
        for (const ActionEnd& end : ends) {
            // Each ending overwrites the one before, so lastResult holds the last branch once the
            // loop is done.
            action->SetLastResult(end);
            ProcessActionEnd(end, index, false);
        }
        return;
    }
    // Must precede ProcessActionEnd, whose end and pause checks count any action with this flag as
    // running.
    action->isRunning = false;
    ActionEnd end = action->End(list);
    if (isSkipping && IsCheck(action) && action->lastResult.skipAction != ActionEnd::kRunMarker) {
        // Skipping repeats the branch the live run took.
        end = action->lastResult;
    } else {
        action->SetLastResult(end);
    }
    // True for a check at index 3 whose ending jumps to 3. Other jumps backwards are followed at
    // once.
    const bool delay = IsCheck(action) && end.resultAction == ResultAction::Skip && end.skipAction == index;
    ProcessActionEnd(end, index, delay);
}

void ActionList::ProcessActionEnd(const ActionEnd& end, int index, bool delay) {
    // With 10 actions the limit is 30, so the ending of the 31st skipped action closes the list.
    // Live runs are not limited, since they may loop on purpose.
    if (isSkipping && skipIteractions > 3 * static_cast<int>(actionsInUse.size())) {
        KelvDebug::LogWarning("Looping ActionList '" + GetName() +
                                  "' detected while skipping - ending prematurely to avoid a StackOverflow exception.",
                              this);
        CheckEndCutscene();
        return;
    }
    // The next action is held back and this index is noted. With parallel branches the last one to
    // finish completes the pause, so endings at 2 and 5 leave both in resumeIndices.
    if (pauseWhenActionFinishes) {
        resumeIndices.push_back(index);
        if (!AreActionsRunning()) FinishPause();
        return;
    }
    // A list started from here joins the skip queue only when this one cannot be skipped itself.
    const bool addToSkipQueue = !IsSkippable();
    switch (end.resultAction) {
        case ResultAction::Continue: ProcessAction(index + 1); break;
        case ResultAction::Stop: CheckEndCutscene(); break;
        case ResultAction::Skip:
            if (delay) {
                StartRoutine(DelayedSkip(end.skipAction));
            } else {
                ProcessAction(end.skipAction);
            }
            break;
        case ResultAction::RunCutscene:
            // A scene list follows the scene link even for actions that come from an asset.
            if (ActionListAsset* asset = end.LinkedAssetIn(!IsRuntimeCopy())) {
                if (isSkipping) {
                    DodEduz::SkipActionListAsset(asset);
                } else {
                    DodEduz::RunActionListAssetFromIndex(asset, 0, addToSkipQueue);
                }
                // The hand-over ends this branch only; the list stays alive while a parallel
                // branch still has a running action.
                CheckEndCutscene();
            } else if (Cutscene* cutscene = end.linkedCutscene.Get()) {
                if (cutscene != this) {
                    if (isSkipping) {
                        cutscene->Skip(0);
                    } else {
                        cutscene->Interact(0, addToSkipQueue);
                    }
                    // As with an asset, the other list runs on its own and this one does not wait
                    // for it.
                    CheckEndCutscene();
                } else if (triggerTime > 0) {
                    // The link leads back to this list. Kill stops all its routines, so the
                    // delayed start has to be created afterwards.
                    Kill();
                    StartRoutine(DelayedStart(addToSkipQueue));
                } else {
                    // Without a delay the same run goes on from the first action, with no reset
                    // and no new registration.
                    ProcessAction(0);
                }
            } else {
                // A hand-over without a target ends the branch just as Stop does.
                CheckEndCutscene();
            }
            break;
    }
    // After the branch above ran its following actions: a pause asked for meanwhile is dropped.
    pauseWhenActionFinishes = false;
}

engine::Routine ActionList::DelayedSkip(int index) {
    co_await engine::WaitSeconds{kSelfSkipDelay};
    ProcessAction(index);
}

void ActionList::CheckEndCutscene() {
    // A list that a load or restart ended meanwhile (its own action loaded or restarted the
    // game) is already put away.
    if (!isActiveAndEnabled() || IsBeingDestroyed() || !gameObject().activeInHierarchy()) return;
    // This is a first test only; the list ends after a second one at the end of the frame.
    if (!AreActionsRunning()) StartRoutine(EndAtEndOfFrame());
}

engine::Routine ActionList::EndAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Several branches may have queued this check in the same frame. The first to call Kill stops
    // the remaining ones.
    if (!AreActionsRunning()) Kill();
}

void ActionList::Kill() {
    // Routines stop first, so no action goes on while the end event is handled. The event comes
    // before EndList, when the manager has not yet been told, and isSkipping still shows how the
    // run ended.
    StopAllRoutines();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnEndActionList(this, nullptr, isSkipping);
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->EndList(this);
}

// ---- pausing and resuming ----

void ActionList::Pause() {
    // Actions that are running are not interrupted. Each finishes first and then adds its index in
    // ProcessActionEnd, so old indices must be gone by now.
    resumeIndices.clear();
    pauseWhenActionFinishes = true;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnPauseActionList(this);
}

void ActionList::FinishPause() {
    // The indices go to the manager before the end check, which leads to Kill and the removal of
    // the list.
    if (ActionListManager* manager = ViriZeredoz::actionListManager())
        manager->AssignResumeIndices(this, resumeIndices);
    CheckEndCutscene();
}

void ActionList::AddResumeToManager(int startIndex) {
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->AddToList(this, true, startIndex);
}

void ActionList::Resume(int startIndex, const std::vector<int>& indices, const std::string& parameterData,
                        bool rerunPreviousAction) {
    resumeIndices = indices;
    // Without a recorded position the list ends its old run and starts again from the first
    // action.
    if (resumeIndices.empty()) {
        Kill();
        Interact();
        return;
    }
    if (ownActions) UseOwnActions();
    ResetList();
    ResetSkips();
    // Restored before any action starts, because RunAction hands the parameters to the action
    // first.
    SetParameterData(parameterData);
    pauseWhenActionFinishes = false;
    if (!HasRegistry()) return;
    AddResumeToManager(startIndex);
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnResumeActionList(this);
    // A copy, because actions started in the loop may finish or pause at once and change
    // resumeIndices during it.
    const std::vector<int> toResume = resumeIndices;
    for (int index : toResume) {
        // Indices that do not fit the present list are passed over, and the others still resume.
        if (index < 0 || index >= static_cast<int>(actionsInUse.size())) continue;
        Action* action = actionsInUse[static_cast<std::size_t>(index)];
        if (!action) continue;
        // For index 2, a rerun starts action 2 over, while the other way asks only for its ending
        // and, on Continue, goes on with 3.
        if (rerunPreviousAction) {
            StartRoutine(RunAction(action, index));
        } else {
            EndAction(action, index);
        }
    }
}

// ---- state ----

bool ActionList::AreActionsRunning() const {
    // Looks at the flags of the actions, not at routines, so a list waiting in DelayedStart or
    // DelayedSkip does not count as running.
    for (const Action* action : GetActions()) {
        if (action && action->isRunning) return true;
    }
    return false;
}

void ActionList::ResetList() {
    isSkipping = false;
    StopAllRoutines();
    for (Action* action : GetActions()) {
        if (action) action->Reset(this);
    }
}

void ActionList::ResetSkips() {
    for (Action* action : GetActions()) {
        // With this marker EndAction finds no earlier branch to repeat, so a skipped check decides
        // anew.
        if (action) action->lastResult = ActionEnd(ActionEnd::kRunMarker);
    }
}

bool ActionList::IsSkippable() const { return isSkippable && actionListType == ActionListType::PauseGameplay; }

ActionParameter* ActionList::GetParameter(int ID) { return GetParameter(GetParameters(), ID); }

ActionParameter* ActionList::GetParameter(const std::string& label) { return GetParameter(GetParameters(), label); }

ActionParameter* ActionList::GetParameter(ParameterList& list, int ID) {
    // The first match wins when IDs repeat. The pointer leads into the vector and is lost when
    // parameters are added or removed.
    for (ActionParameter& parameter : list) {
        if (parameter.ID == ID) return &parameter;
    }
    return nullptr;
}

ActionParameter* ActionList::GetParameter(ParameterList& list, const std::string& label) {
    for (ActionParameter& parameter : list) {
        if (parameter.label == label) return &parameter;
    }
    return nullptr;
}

std::string ActionList::GetParameterData(ParameterDataUse use) {
    if (!useParameters) return {};
    std::string text;
    bool first = true;
    for (const ActionParameter& parameter : GetParameters()) {
        // Separators stand between values only, so three values a, b and c give
        // "a{PARAM_SEP}b{PARAM_SEP}c". No ID is written here, which makes the order of the
        // parameters part of the format.
        if (!first) text += parameterSeparator;
        first = false;
        text += parameter.GetSaveData(use);
    }
    return text;
}

void ActionList::SetParameterData(const std::string& text) {
    // Empty text leaves the present values as they are.
    if (!useParameters || text.empty()) return;
    const std::vector<std::string> pieces = engine::TextUtil::Split(text, parameterSeparator);
    ParameterList& list = GetParameters();
    // Values are matched by position. With three pieces and two parameters the third piece is
    // ignored; with fewer pieces the remaining parameters keep their values.
    const std::size_t n = std::min(pieces.size(), list.size());
    for (std::size_t i = 0; i < n; ++i) list[i].LoadData(pieces[i]);
}

void ActionList::TurnOn() {
    // The layer number is -1 until PrepareAtCreation has looked it up, and a negative one leaves
    // the object's layer unchanged.
    if (LayerHotspot >= 0) gameObject().SetLayer(LayerHotspot);
}

void ActionList::TurnOff() {
    if (LayerOff >= 0) gameObject().SetLayer(LayerOff);
}

void ActionList::Initialise() {
    actions.clear();
    if (ActionsManager* manager = ViriZeredoz::actionsManager()) {
        actions.push_back(manager->GetDefaultAction());
    } else {
        KelvDebug::LogError("Cannot create Action - no Actions Manager found.", this);
    }
    // Needed even when no default action was found: clearing the list destroyed the old actions,
    // and the view would still point to them.
    UseOwnActions();
}

}  // namespace Kelv
