/*
 * Keeps what is known about one started list, so that it can be skipped, paused, saved and
 * resumed. Reset ends the run and first copies the parameter values out, since an asset copy is
 * destroyed there. What stays in the entry is what GetSaveData writes and LoadData reads back, and
 * Resume then passes it to the list. A scene list is found again by the constant ID of its object,
 * an asset by its name. A loaded asset entry has no list until Resume is given a copy.
 */
#include "actions/ActiveList.h"

#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ConstantIDLookup.h"
#include "actions/RuntimeActionList.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextUtil.h"
#include "engine/TypeRegistry.h"
#include "save/SaveText.h"

namespace Kelv {

ActiveList::ActiveList(ActionList* list, bool inSkipQueue_, int startIndex_)
    : actionList(list), startIndex(startIndex_), inSkipQueue(inSkipQueue_), isRunning(true) {
    if (list) {
        conversationOnEnd = list->conversation;
        // A scene list leaves actionListAsset null, and Skip and GetSaveData tell the two kinds of
        // entry apart by that pointer.
        if (auto* copy = dynamic_cast<RuntimeActionList*>(list)) actionListAsset = copy->assetSource;
    }
}

// The flag alone is not enough: an entry built for a null list has it set, but there is nothing
// that could run.
bool ActiveList::IsRunning() const { return actionList && isRunning; }

// A list paused at action 3 is not running, yet its resume index 3 keeps the entry necessary, so
// it can still be saved and resumed.
bool ActiveList::IsNecessary() const {
    return IsRunning() || isConversationOverride || inSkipQueue || !resumeIndices.empty();
}

// Leaves isRunning and inSkipQueue alone, so an entry in either state can stay necessary after
// this.
void ActiveList::ClearNecessity() {
    resumeIndices.clear();
    isConversationOverride = false;
}

// The flag is cleared before the list is touched, so anything that asks this entry during the
// reset already sees it as ended.
void ActiveList::Reset(bool removeFromSkipQueue) {
    isRunning = false;
    if (ActionList* list = actionList.Get()) {
        // Kept for resuming: an asset copy is destroyed here.
        parameterData = list->GetParameterData(ParameterDataUse::Keeping);
        // The names are noted while the parameters can still be read; GetSaveData warns from them
        // when the list is gone.
        unsaveableParameterObjects.clear();
        if (list->useParameters) {
            for (const ActionParameter& parameter : list->GetParameters()) {
                if (engine::GameObject* object = parameter.UnsaveableObject())
                    unsaveableParameterObjects.push_back(object->GetName());
            }
        }
        list->ResetList();
        // Comes last, because the values and names above are read from the copy. A scene list is
        // reset but keeps its object.
        if (auto* copy = dynamic_cast<RuntimeActionList*>(list)) copy->DestroySelf();
    }
    if (removeFromSkipQueue) inSkipQueue = false;
}

bool ActiveList::CanResetSkipVars() const { return !IsRunning() && !inSkipQueue; }

// The null test matters: without it, an entry that has no list would match a null argument.
bool ActiveList::IsFor(const ActionList* list) const { return list && actionList == list; }

bool ActiveList::IsFor(const ActionListAsset* asset) const { return asset && actionListAsset == asset; }

void ActiveList::Skip() {
    if (actionListAsset) {
        // Destroying the asset's copies resets this entry too, and the new copy's registration
        // replaces it: carry the entry's own settings over to the entry that survives.
        ActionListAsset* asset = actionListAsset;
        const int savedStart = startIndex;
        const bool savedQueue = inSkipQueue;
        const engine::Ref<engine::Component> savedConversation = conversationOnEnd;
        if (ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager()) registry->DestroyAssetList(asset);
        RuntimeActionList* copy = DodEduz::SkipActionListAsset(asset, savedStart, savedConversation.Get());
        // The registry may have dropped this entry by now, so the caller must hold a shared
        // pointer to it throughout the call.
        actionList = copy;
        ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager();
        if (!copy || !registry) return;
        // The surviving entry is found by its copy, not through this object, which may be a
        // different entry.
        for (const ActiveListPtr& entry : registry->activeLists) {
            if (!entry->IsFor(copy)) continue;
            entry->startIndex = savedStart;
            entry->inSkipQueue = savedQueue;
            entry->conversationOnEnd = savedConversation;
        }
        return;
    }
    if (ActionList* list = actionList.Get()) list->Skip(startIndex);
}

bool ActiveList::CanUnfreezePauseMenus() const {
    return actionListAsset && actionListAsset->unfreezePauseMenus &&
           actionListAsset->actionListType == ActionListType::PauseGameplay;
}

// Indices 4, -1 and 7 are stored as 4 and 7; earlier ones are dropped.
void ActiveList::SetResumeIndices(const std::vector<int>& indices) {
    resumeIndices.clear();
    for (int index : indices) {
        if (index >= 0) resumeIndices.push_back(index);
    }
}

// A scene list needs no copy and resumes in place. With neither a copy nor a list, nothing
// happens.
void ActiveList::Resume(RuntimeActionList* copy, bool rerunPausedActions) {
    if (copy) actionList = copy;
    if (ActionList* list = actionList.Get()) {
        // The list replaces this entry while resuming: hand it copies.
        const std::vector<int> indices = resumeIndices;
        const std::string data = parameterData;
        list->Resume(startIndex, indices, data, rerunPausedActions);
    }
}

// ---- saving ----

std::string ActiveList::GetSaveData(const engine::Scene* subScene) const {
    if (IsRunning()) return {};
    ActionList* list = actionList.Get();
    std::string id;
    if (actionListAsset) {
        id = SaveText::PrepareStringForSaving(actionListAsset->GetName());
    } else {
        if (!list) return {};
        // An ID of 0 means the object has none, and a later load could not find the list again.
        const int constantID = ConstantIDLookup::Of(&list->gameObject());
        if (constantID == 0) {
            KelvDebug::LogWarning(
                "Data for the ActionList '" + list->GetName() + "' was not saved because it has no Constant ID.", list);
            return {};
        }
        const engine::Scene* scene = list->gameObject().scene();
        // Without a sub-scene the active scene is meant. A list from another scene gives empty
        // text, so its entry is written only when its own scene is asked for.
        const engine::Scene* wanted = subScene ? subScene : &engine::SceneManager::GetActiveScene();
        if (!scene || scene->handle() != wanted->handle()) return {};
        id = engine::FormatInt(constantID);
    }

    std::string indices;
    // Indices 2 and 5 become "2]5"; the colon is already taken as the field separator.
    for (std::size_t i = 0; i < resumeIndices.size(); ++i) {
        if (i > 0) indices += "]";
        indices += engine::FormatInt(resumeIndices[i]);
    }
    std::string conversationText;
    if (engine::Component* conversation = conversationOnEnd.Get()) {
        const int conversationID = ConstantIDLookup::Of(&conversation->gameObject());
        // A conversation without an ID leaves its field empty, which loads as no conversation.
        if (conversationID != 0) conversationText = engine::FormatInt(conversationID);
    }
    // A paused copy is gone by the time it is saved: its values were kept in the entry.
    const std::string parameters = list ? list->GetParameterData() : parameterData;
    if (!list) {
        for (const std::string& name : unsaveableParameterObjects) {
            KelvDebug::LogWarning("Could not save parameter data for '" + name + "' as it has no Constant ID number.");
        }
    }
    // A scene list with constant ID 1204, paused at 2 and 5, started from 0, not queued and with
    // no conversation or parameters gives "1204:2]5:0:0:0::". The empty fields keep their
    // separators, because LoadData needs at least seven fields.
    return id + ":" + indices + ":" + engine::FormatInt(startIndex) + ":" + (inSkipQueue ? "1" : "0") + ":" +
           (isRunning ? "1" : "0") + ":" + conversationText + ":" + parameters;
}

bool ActiveList::LoadData(const std::string& text, const engine::Scene* subScene, bool isAssetEntry) {
    if (text.empty()) return false;
    std::vector<std::string> fields = engine::TextUtil::Split(text, ':');
    // Text that is too short is refused before anything changes. From here on the entry is
    // overwritten even if the result is false, so an entry that failed to load should not be used.
    if (fields.size() < 7) return false;
    // Parameter values are escaped, but be lenient with a stray separator in the last field.
    for (std::size_t i = 7; i < fields.size(); ++i) fields[6] += ":" + fields[i];

    const std::string name = SaveText::PrepareStringForLoading(fields[0]);
    resumeIndices.clear();
    if (!fields[1].empty()) {
        for (const std::string& piece : engine::TextUtil::Split(fields[1], ']')) {
            // Pieces that are not numbers or are negative are skipped, the same rule as in
            // SetResumeIndices.
            if (auto index = engine::ParseInt(piece); index && *index >= 0) resumeIndices.push_back(*index);
        }
    }
    startIndex = engine::ParseInt(fields[2]).value_or(0);
    inSkipQueue = engine::ParseInt(fields[3]).value_or(0) == 1;
    isRunning = engine::ParseInt(fields[4]).value_or(0) == 1;
    // Cleared first, so an ID that finds no object does not leave an earlier conversation in
    // place.
    conversationOnEnd.Reset();
    if (auto conversationID = engine::ParseInt(fields[5]); conversationID && *conversationID != 0) {
        if (engine::GameObject* object = ConstantIDLookup::Find(*conversationID, subScene)) {
            // The dialogue subsystem's conversation: the object's component that can be shown.
            for (engine::Component* component : object->GetAllComponents()) {
                // Action lists are registered with an "Interact" operation too, so a list on the
                // same object has to be ruled out. The first component that fits is taken.
                if (engine::TypeRegistry::HasMethod(*component, "Interact") && !dynamic_cast<ActionList*>(component)) {
                    conversationOnEnd = component;
                    break;
                }
            }
        }
    }
    parameterData = fields[6];

    if (isAssetEntry) {
        // The copy that was paused no longer exists, so only the asset is restored here.
        actionList.Reset();
        actionListAsset = engine::Resources::Load<ActionListAsset>(name);
        if (!actionListAsset) {
            KelvDebug::LogWarning("Could not restore data related to the ActionList asset '" + name +
                                  "' - to restore it correctly, the asset must be placed in a folder named Resources.");
            return false;
        }
        return true;
    }
    // A null asset marks this as a scene entry. An ID that does not parse or finds no object
    // leaves the list null, and the result is false.
    actionListAsset = nullptr;
    const auto constantID = engine::ParseInt(name);
    engine::GameObject* object = constantID ? ConstantIDLookup::Find(*constantID, subScene) : nullptr;
    actionList = object ? object->GetComponent<ActionList>() : nullptr;
    return static_cast<bool>(actionList);
}

// ---- conversations ----

engine::Component* ActiveList::GetConversationOnEnd() const { return conversationOnEnd.Get(); }

// Called by name, so this code needs no knowledge of the conversation's class; LoadData chose the
// component by the same name.
void ActiveList::RunConversation() {
    if (engine::Component* conversation = conversationOnEnd.Get())
        engine::TypeRegistry::Call(*conversation, "Interact");
}

std::string ActiveList::DebugLabel() const {
    if (ActionList* list = actionList.Get()) return list->GetName();
    return actionListAsset ? actionListAsset->GetName() : std::string();
}

}  // namespace Kelv
