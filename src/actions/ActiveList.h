#pragma once
// ActiveList: one entry of a running-list registry (ActionListManager for scene lists,
// ActionListAssetManager for asset copies). Registries hold entries as shared objects, so an
// entry stays valid while ending, resetting and skipping add and remove entries around it.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace Kelv {

class ActionList;
class ActionListAsset;
class RuntimeActionList;

class ActiveList {
public:
    engine::Ref<ActionList> actionList;
    ActionListAsset* actionListAsset = nullptr;
    int startIndex = 0;
    bool inSkipQueue = false;
    bool isRunning = false;
    bool isConversationOverride = false;
    std::vector<int> resumeIndices;
    engine::Ref<engine::Component> conversationOnEnd;
    std::string parameterData;
    // Names of the scene objects in parameterData that could not be kept (no constant ID): a
    // save made after the copy is gone still warns about them.
    std::vector<std::string> unsaveableParameterObjects;

    // An empty entry, for loading.
    ActiveList() = default;
    // A running entry for the list (an asset copy also names its asset).
    ActiveList(ActionList* list, bool inSkipQueue, int startIndex);

    bool IsRunning() const;
    // Running, taken over by a conversation, in the skip queue or holding resume indices.
    bool IsNecessary() const;
    void ClearNecessity();
    // Not running any more; the list is reset, an asset copy's object destroyed (its parameter
    // values are kept in parameterData for saving and resuming).
    void Reset(bool removeFromSkipQueue);
    bool CanResetSkipVars() const;
    bool IsFor(const ActionList* list) const;
    bool IsFor(const ActionListAsset* asset) const;
    // Fast-forwards the entry's list from startIndex (an asset entry makes a new skipped copy).
    void Skip();
    // An asset entry whose asset unfreezes pause menus and blocks gameplay.
    bool CanUnfreezePauseMenus() const;
    // Keeps the indices that are not negative.
    void SetResumeIndices(const std::vector<int>& indices);
    // Attaches the copy when given, then resumes the list from the stored indices.
    void Resume(RuntimeActionList* copy, bool rerunPausedActions);

    // The saved form (seven fields joined by ":"); empty for a running entry or one that cannot
    // be saved.
    std::string GetSaveData(const engine::Scene* subScene) const;
    // Reads the saved form. An asset registry's entry names its asset in field 1, a scene
    // registry's the constant ID of its list's object; false when the entry cannot be restored.
    bool LoadData(const std::string& text, const engine::Scene* subScene, bool isAssetEntry);

    engine::Component* GetConversationOnEnd() const;
    // Shows the conversation (its "Interact" operation).
    void RunConversation();

    // The running list's name, for debug listings.
    std::string DebugLabel() const;
};

using ActiveListPtr = std::shared_ptr<ActiveList>;

}  // namespace Kelv
