#pragma once
// ActionListManager: the scene's registry of running scene lists (a scene service on the
// GameEngine object). From both registries (this one and the persistent ActionListAssetManager)
// it derives the game state (a running PauseGameplay list means Cutscene), the skip queue that
// skipping the cutscene fast-forwards, pausing and resuming, the autosave after cutscenes, the
// scene's on-variable-change list, and the registry save text.
//
// Operations that act on many entries first gather them and then act, visiting each entry once:
// ending, resetting and skipping add and remove entries meanwhile.

#include <string>
#include <unordered_set>
#include <vector>

#include <boost/describe/class.hpp>

#include "actions/ActiveList.h"
#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace Kelv {

class Action;
class ActionList;

class ActionListManager : public engine::Component {
public:
    bool ignoreNextConversationSkip = false;
    bool playCutsceneOnVarChange = false;
    bool saveAfterCutscene = false;
    int playerIDOnStartQueue = 0;
    bool noPlayerOnStartQueue = false;
    std::vector<ActiveListPtr> activeLists;

    // Empties the registry (scene start).
    void OnAwake();
    // The per-frame work, called by StateHandler: a pending autosave, the on-variable-change
    // list.
    void UpdateActionListManager();

    // ---- registration ----
    void AddToList(ActionList* list, bool addToSkipQueue, int startIndex);
    // Ends the first entry for the list; false when it has none.
    bool EndList(ActionList* list);
    // Resets the entry (not leaving the skip queue), then restores the game state, closes the
    // skip queue when gameplay is free and purges. For entries of either registry.
    void EndList(const ActiveListPtr& entry);
    // A running entry for the list in either registry.
    bool IsListRunning(const ActionList* list) const;

    // ---- game state ----
    // A scripted cutscene, or a running PauseGameplay list in either registry whose actions do
    // not contain actionToIgnore.
    bool IsGameplayBlocked(const Action* actionToIgnore = nullptr) const;
    bool IsGameplayBlockedAndUnfrozen() const;
    void SetCorrectGameState();
    void SetCorrectGameStateEnd();

    // ---- skipping ----
    bool IsInSkippableCutscene() const;
    // Some running entry of either registry is in the skip queue.
    bool HasSkipQueue() const;
    // Whether a list joins the skip queue (opening one when none exists).
    bool CanAddToSkipQueue(const ActionList* list, bool requested);
    // The list has no entry, or one neither running nor queued.
    bool CanResetSkipVars(const ActionList* list) const;
    // Skips the current cutscene (the player's skip input).
    void EndCutscene();
    // Closes the skip queue and backs up every variable; nothing while gameplay is blocked
    // unless ignoreBlockCheck.
    void ResetSkipVars(bool ignoreBlockCheck = false);
    void ResetSkippableData() { ResetSkipVars(false); }

    // ---- upkeep ----
    // Drops the entries no longer needed, from both registries; a dropped list that autosaves
    // saves now or, while gameplay is blocked, once it is free.
    void PurgeLists();
    void VariableChanged() { playCutsceneOnVarChange = true; }
    // Resets every entry of both registries (entries stay until purged).
    void KillAllLists();
    // KillAllLists through the registry.
    static void KillAll();
    void KillAllFromScene(const engine::Scene* scene);

    // ---- pausing ----
    void AssignResumeIndices(const ActionList* list, const std::vector<int>& indices);
    void Resume(ActionList* list, bool rerunPausedActions);

    // ---- saving ----
    std::string GetSaveData(const engine::Scene* subScene = nullptr);
    void LoadData(const std::string& text, const engine::Scene* subScene = nullptr);

    // ---- conversation overrides ----
    void SetConversationPoint(const Action* action);
    bool OverrideConversation();
    void OnEndConversation();
    bool IsOverrideConversationRunning() const;

    void OnDestroy() override { activeLists.clear(); }

    BOOST_DESCRIBE_CLASS(ActionListManager, (), (), (), ())

private:
    // The entries of one registry whose list blocked gameplay by its type when the entry was
    // first seen, found by looking only at entries added since the last look: starting lists
    // one after another then costs each start a constant amount, not a pass over every entry.
    // Entries taken out of the registry are noticed (the last one seen moved or went) and the
    // registry is looked over again.
    struct BlockingEntries {
        const std::vector<ActiveListPtr>* registry = nullptr;
        std::size_t seen = 0;
        ActiveListPtr lastSeen;
        std::vector<ActiveListPtr> entries;
        const std::vector<ActiveListPtr>& Update(const std::vector<ActiveListPtr>& current);
    };

    ActiveListPtr FindEntry(const ActionList* list) const;
    bool Contains(const ActiveListPtr& entry) const;
    void Autosave();
    // Drops unnecessary entries once the registries have grown enough since the last purge
    // (the full purge of AddToList, amortised).
    void PurgeListsWhenGrown();
    void NoteListed(const ActionList* list);

    mutable BlockingEntries sceneBlocking;
    mutable BlockingEntries assetBlocking;
    // Every list that may have an entry here (a superset, rebuilt as it grows): a list that is
    // not in it has none, so registering it needs no pass over the entries.
    std::unordered_set<const ActionList*> listed;
    std::size_t sizeAfterPurge = 0;
};

}  // namespace Kelv
