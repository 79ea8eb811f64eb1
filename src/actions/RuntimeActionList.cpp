#include "actions/RuntimeActionList.h"

#include <string>

#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace Kelv {

namespace {
constexpr const char* kTemplateName = "RuntimeActionList";
}

RuntimeActionList::RuntimeActionList(const RuntimeActionList& other)
    : ActionList(other), assetSource(other.assetSource), resumeAddToSkipQueue(other.resumeAddToSkipQueue) {}

// ---- running assets ----

RuntimeActionList* RuntimeActionList::MakeCopy(ActionListAsset* asset) {
    if (!asset) return nullptr;
    ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager();
    const int count = registry ? registry->CountRunning(asset) : 0;
    std::string name = asset->GetName();
    if (count >= 1) name += " " + std::to_string(count);
    engine::InstantiateOptions options;
    options.name = engine::NamePolicy::Custom(std::move(name));
    std::string error;
    engine::GameObject* object = engine::Resources::Instantiate(kTemplateName, options, &error);
    if (!object) {
        KelvDebug::LogWarning("Cannot run the ActionList asset '" + asset->GetName() + "': " + error);
        return nullptr;
    }
    RuntimeActionList* copy = object->GetComponent<RuntimeActionList>();
    if (!copy) {
        KelvDebug::LogWarning("Cannot run the ActionList asset '" + asset->GetName() + "' because the template '" +
                              kTemplateName + "' has no RuntimeActionList component.");
        engine::Object::Destroy(object);
        return nullptr;
    }
    return copy;
}

RuntimeActionList* RuntimeActionList::RunAsset(ActionListAsset* asset, engine::Component* endConversation, int index,
                                               bool doSkip, bool addToSkipQueue) {
    if (!asset || !asset->HasActions()) return nullptr;
    RuntimeActionList* copy = MakeCopy(asset);
    if (!copy) return nullptr;
    copy->DownloadActions(asset, endConversation, index, doSkip, addToSkipQueue, false);
    return copy;
}

RuntimeActionList* RuntimeActionList::RunAsset(ActionListAsset* asset, int parameterID, int parameterValue) {
    if (asset && parameterID >= 0 && asset->useParameters && !asset->parameters.empty()) {
        if (ActionParameter* parameter = asset->GetParameter(parameterID)) {
            if (parameter->IsIntegerBased()) {
                // Written into the asset's own parameter, which the copy takes over (and keeps).
                parameter->intValue = parameterValue;
            } else {
                KelvDebug::LogWarning("Cannot update " + asset->GetName() + "'s parameter '" + parameter->label +
                                      "' because it's value is not integer-based.");
            }
        }
    }
    return RunAsset(asset, nullptr, 0, false, true);
}

RuntimeActionList* RuntimeActionList::RunAsset(ActionListAsset* asset, engine::GameObject* parameterValue) {
    if (asset && asset->useParameters && !asset->parameters.empty()) {
        ActionParameter& first = asset->parameters.front();
        if (first.parameterType == ParameterType::SceneObject) {
            first.SetValue(parameterValue);
        } else {
            KelvDebug::LogWarning("Cannot update " + asset->GetName() + "'s parameter '" + first.label +
                                  "' because it is not of the type 'Scene Object'.");
        }
    }
    return RunAsset(asset, nullptr, 0, false, true);
}

void RuntimeActionList::DownloadActions(ActionListAsset* asset, engine::Component* endConversation, int index,
                                        bool doSkip, bool addToSkipQueue, bool dontRun) {
    if (!asset) return;
    // Nothing of an earlier run may go on with the actions replaced below.
    StopAllRoutines();
    assetSource = asset;
    useParameters = asset->useParameters;
    UseSharedParameters(nullptr);
    parameters.clear();
    if (useParameters) {
        for (const ActionParameter& parameter : asset->parameters) parameters.emplace_back(parameter, true);
    }
    unfreezePauseMenus = asset->unfreezePauseMenus;
    actionListType = asset->actionListType;
    isSkippable = actionListType == ActionListType::PauseGameplay && asset->isSkippable;
    conversation = endConversation;
    resumeAddToSkipQueue = addToSkipQueue;
    // The copy was enabled before it knew its asset.
    if (isActiveAndEnabled() && HoldsDuringSceneChange()) ListenToSceneChanges();

    const std::vector<Action*>& source = asset->GetActions();
    actions.clear();
    if (asset->canRunMultipleInstances) {
        // Private copies, so that overlapping copies of the asset keep their own run state;
        // references between the asset's actions are pointed at the copies.
        for (Action* original : source) {
            std::unique_ptr<Action> copy = original ? original->Clone() : nullptr;
            if (copy) {
                copy->isRunning = false;
                copy->lastResult = doSkip ? original->lastResult : ActionEnd(ActionEnd::kRunMarker);
            }
            actions.push_back(std::move(copy));
        }
        UseOwnActions();
        const ActionMap map(source, GetActions());
        for (Action* copy : GetActions()) {
            if (copy) copy->RemapActions(map);
        }
    } else {
        UseSharedActions(source);
    }
    if (!useParameters) {
        for (Action* action : GetActions()) {
            if (action) action->AssignValues(nullptr);
        }
    }

    if (!dontRun) {
        if (doSkip) {
            Skip(index);
        } else {
            Interact(index, addToSkipQueue);
        }
    }
    // Starting may already have ended the copy; its object lives until the end of the frame.
    if (asset->canSurviveSceneChanges && !asset->IsSkippable() && !gameObject().IsBeingDestroyed()) {
        engine::DontDestroyOnLoad(gameObject());
    }
}

void RuntimeActionList::DestroySelf() { engine::Object::Destroy(&gameObject()); }

// ---- registration ----

bool RuntimeActionList::HasRegistry() {
    if (ViriZeredoz::actionListAssetManager()) return true;
    WarnNoRegistry("ActionListAssetManager");
    // Nothing would ever end this copy.
    DestroySelf();
    return false;
}

void RuntimeActionList::BeginActionList(int index, bool addToSkipQueue) {
    pauseWhenActionFinishes = false;
    ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager();
    if (!registry) {
        WarnNoRegistry("ActionListAssetManager");
        DestroySelf();
        return;
    }
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnBeginActionList(this, assetSource, index, isSkipping);
    }
    registry->AddToList(this, assetSource, addToSkipQueue, index, isSkipping);
    ProcessAction(index);
}

void RuntimeActionList::Kill() {
    StopAllRoutines();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnEndActionList(this, assetSource, isSkipping);
    ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager();
    // A copy without an entry (killed before it registered, or replaced by a newer copy of a
    // single-instance asset) would otherwise never be destroyed.
    if (!registry || !registry->EndAssetList(this)) {
        ResetList();
        DestroySelf();
    }
}

void RuntimeActionList::FinishPause() {
    if (ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager()) {
        registry->AssignResumeIndices(assetSource, resumeIndices);
    }
    CheckEndCutscene();
}

void RuntimeActionList::AddResumeToManager(int startIndex) {
    if (ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager()) {
        registry->AddToList(this, assetSource, resumeAddToSkipQueue, startIndex, false);
    }
}

// ---- scene changes ----

bool RuntimeActionList::HoldsDuringSceneChange() const {
    return assetSource && assetSource->canSurviveSceneChanges && !assetSource->IsSkippable();
}

// Only a copy that holds during scene changes listens to them: most copies (a sound on a tap)
// run for a frame or two, and two subscriptions each would be most of what they allocate.
void RuntimeActionList::OnEnable() {
    if (HoldsDuringSceneChange()) ListenToSceneChanges();
}

void RuntimeActionList::OnDisable() {
    if (!listening) return;
    listening = false;
    EventManager::OnBeforeChangeScene.Remove(this, &RuntimeActionList::OnBeforeChangeScene);
    EventManager::OnAfterChangeScene.Remove(this, &RuntimeActionList::OnAfterChangeScene);
}

void RuntimeActionList::ListenToSceneChanges() {
    if (listening) return;
    listening = true;
    EventManager::OnBeforeChangeScene.Add(this, &RuntimeActionList::OnBeforeChangeScene);
    EventManager::OnAfterChangeScene.Add(this, &RuntimeActionList::OnAfterChangeScene);
}

void RuntimeActionList::OnBeforeChangeScene() {
    if (HoldsDuringSceneChange()) isChangingScene = true;
}

// Every scene change ends with this event (a plain change raises it with No), so a held copy
// never waits for ever.
void RuntimeActionList::OnAfterChangeScene(LoadingGame /*loadingGame*/) { isChangingScene = false; }

}  // namespace Kelv
