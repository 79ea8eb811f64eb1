#pragma once
// ActionListAssetManager: the registry of running asset copies (RuntimeActionLists), a persistent
// service on the PersistentEngine object, so copies stay registered across scene changes. The
// game state and skip rules it follows are the scene registry's (ActionListManager).

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "actions/ActiveList.h"
#include "engine/Component.h"

namespace Kelv {

class Action;
class ActionListAsset;
class RuntimeActionList;

class ActionListAssetManager : public engine::Component {
public:
    std::vector<ActiveListPtr> activeLists;

    // Empties the registry (start of the persistent services).
    void OnAwake() { activeLists.clear(); }

    // Registers a copy. Without multiple instances (or with removeMultipleInstances) the
    // asset's earlier entries are dropped first (reset when the asset can run several).
    void AddToList(RuntimeActionList* copy, ActionListAsset* asset, bool addToSkipQueue, int startIndex,
                   bool removeMultipleInstances);
    bool IsListRunning(const ActionListAsset* asset) const;
    // The asset's registered copies that are running.
    int CountRunning(const ActionListAsset* asset) const;
    // Ends the asset's entries whose list does not contain `action` (each at most once; only one
    // when the asset can run several instances and not forceEndAll). Returns how many ended.
    int EndAssetList(const ActionListAsset* asset, const Action* action = nullptr, bool forceEndAll = false);
    // Ends the first entry for the copy; false when it has none.
    bool EndAssetList(const RuntimeActionList* copy);
    // Resets every entry of the asset (their copies are destroyed).
    void DestroyAssetList(const ActionListAsset* asset);
    void AssignResumeIndices(const ActionListAsset* asset, const std::vector<int>& indices);
    // Pauses every running copy of the asset; returns them.
    std::vector<RuntimeActionList*> Pause(const ActionListAsset* asset);
    // Resumes the asset's stopped entries (a running copy has nothing to resume) in new copies,
    // only the first unless the asset can run several instances; without any, warns and runs
    // the asset from its start.
    void Resume(ActionListAsset* asset, bool rerunPausedActions);
    void PurgeLists();

    std::string GetSaveData();
    void LoadData(const std::string& text);

    void OnDestroy() override { activeLists.clear(); }

    BOOST_DESCRIBE_CLASS(ActionListAssetManager, (), (), (), ())

private:
    std::vector<ActiveListPtr> EntriesFor(const ActionListAsset* asset) const;
    bool Contains(const ActiveListPtr& entry) const;
};

}  // namespace Kelv
