/*
 * Runs the life of the action lists in a scene: a started list gets an entry in activeLists, the
 * entry decides the game state and its place in the skip queue, and ending it restores the state
 * and purges what is no longer needed. Questions about blocking, running and skipping look at the
 * scene registry first and then at the asset registry, when that manager exists. Starting and
 * purging are amortised through listed, sizeAfterPurge and the two BlockingEntries caches, so code
 * that puts an entry into activeLists must also call NoteListed. An autosave falling due while
 * gameplay is blocked waits in saveAfterCutscene for the per-frame update or a later purge.
 */
#include "actions/ActionListManager.h"

#include <algorithm>
#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/Cutscene.h"
#include "actions/RuntimeActionList.h"
#include "camera/MainCamera.h"
#include "core/DodEduz.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/TextUtil.h"
#include "input/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "motion/Player.h"
#include "save/SaveSystem.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

namespace {

// The entries of both registries, scene registry first, for walking without holding on.
template <class Visit>
bool AnyEntry(const ActionListManager& scene, Visit&& visit) {
    // A visitor that returns true stops the walk, and one that returns false for each entry
    // reaches them all. It must not add or remove entries, since that would invalidate the
    // iterators of these loops.
    for (const ActiveListPtr& entry : scene.activeLists) {
        if (visit(*entry)) return true;
    }
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        for (const ActiveListPtr& entry : assets->activeLists) {
            if (visit(*entry)) return true;
        }
    }
    return false;
}

// Copies the shared pointers, so the entries stay alive and the loop stays valid while the caller
// resets or starts lists. Entries added after the copy are not visited.
std::vector<ActiveListPtr> AllEntries(const ActionListManager& scene) {
    std::vector<ActiveListPtr> all = scene.activeLists;
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        all.insert(all.end(), assets->activeLists.begin(), assets->activeLists.end());
    }
    return all;
}

// Matches by pointer, so the same kind of action in another list does not count.
bool ListContains(const ActionList& list, const Action* action) {
    const std::vector<Action*>& actions = list.GetActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Tests only that the list exists and is skippable. The callers have established beforehand that
// gameplay is blocked.
bool IsSkippableBlocking(const ActiveList& entry) {
    const ActionList* list = entry.actionList.Get();
    return list && list->IsSkippable();
}

}  // namespace

void ActionListManager::OnAwake() { activeLists.clear(); }

void ActionListManager::UpdateActionListManager() {
    // PurgeLists sets this flag when a list that autosaves is dropped during a cutscene. It is
    // cleared before saving so that the save is made once.
    if (saveAfterCutscene && !IsGameplayBlocked()) {
        saveAfterCutscene = false;
        Autosave();
    }
    // The request stays pending through cutscenes and pauses until the state is Normal or
    // DialogOptions, so several variable changes in between start the list once.
    if (playCutsceneOnVarChange) {
        StateHandler* handler = ViriZeredoz::stateHandler();
        if (handler &&
            (handler->gameState() == GameState::Normal || handler->gameState() == GameState::DialogOptions)) {
            // Cleared before the list starts: a variable change made while it starts can then set
            // the flag again and ask for another run.
            playCutsceneOnVarChange = false;
            if (SceneSettings* settings = ViriZeredoz::sceneSettings()) {
                if (settings->actionListSource == ActionListSource::InScene) {
                    if (Cutscene* list = settings->cutsceneOnVarChange.Get()) list->Interact();
                } else if (settings->actionListAssetOnVarChange) {
                    settings->actionListAssetOnVarChange->Interact();
                }
            }
        }
    }
}

void ActionListManager::Autosave() {
    if (SaveSystem* saves = ViriZeredoz::saveSystem()) saves->SaveAutoSave();
}

// ---- registration ----

ActiveListPtr ActionListManager::FindEntry(const ActionList* list) const {
    for (const ActiveListPtr& entry : activeLists) {
        if (entry->IsFor(list)) return entry;
    }
    return nullptr;
}

bool ActionListManager::Contains(const ActiveListPtr& entry) const {
    return std::find(activeLists.begin(), activeLists.end(), entry) != activeLists.end();
}

// Keeps listed a superset of the lists registered here. Pointers of dropped lists pile up until
// the set passes twice the entry count plus 64, then it is rebuilt: with 10 entries that happens
// above 84. The new list is inserted after the rebuild because its entry may not be in activeLists
// yet, as in LoadData.
void ActionListManager::NoteListed(const ActionList* list) {
    if (listed.size() > 2 * activeLists.size() + 64) {
        listed.clear();
        for (const ActiveListPtr& entry : activeLists) {
            if (const ActionList* l = entry->actionList.Get()) listed.insert(l);
        }
    }
    if (list) listed.insert(list);
}

// Registers a list that is starting, replacing an entry it already has here. The old entry goes
// first, so its own place in the skip queue cannot influence the decision for the new one.
void ActionListManager::AddToList(ActionList* list, bool addToSkipQueue, int startIndex) {
    if (!list) return;
    // A list missing from listed has no entry here, which spares the pass over activeLists. A list
    // that is found may still have none, and then nothing is erased.
    if (listed.count(list))
        std::erase_if(activeLists, [list](const ActiveListPtr& entry) { return entry->IsFor(list); });
    // Must come before the push, because CanAddToSkipQueue asks whether a queue exists among the
    // entries already registered.
    const bool inQueue = CanAddToSkipQueue(list, addToSkipQueue);
    activeLists.push_back(std::make_shared<ActiveList>(list, inQueue, startIndex));
    NoteListed(list);
    // While pause menus are on, a background list, or a runtime list that does not unfreeze them,
    // leaves the game state as it is. Other lists have it worked out again with the new entry
    // counted.
    const bool stayPaused =
        PauseMenusOn() && (list->actionListType == ActionListType::RunInBackground ||
                              (dynamic_cast<RuntimeActionList*>(list) && !list->unfreezePauseMenus));
    if (!stayPaused) SetCorrectGameState();
    PurgeListsWhenGrown();
}

// Purges once both registries together hold at least twice what the last purge left, plus 16. If
// 10 entries remained, the next purge comes at 36; before the first purge the limit is 16. The
// doubling keeps the average cost of a start constant.
void ActionListManager::PurgeListsWhenGrown() {
    std::size_t size = activeLists.size();
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) size += assets->activeLists.size();
    if (size < 2 * sizeAfterPurge + 16) return;
    PurgeLists();
}

// Searches the scene registry only. An entry of the asset registry has to be ended through the
// overload that takes the entry.
bool ActionListManager::EndList(ActionList* list) {
    ActiveListPtr entry = FindEntry(list);
    if (!entry) return false;
    EndList(entry);
    return true;
}

void ActionListManager::EndList(const ActiveListPtr& entryRef) {
    if (!entryRef) return;
    // Held here: resetting can remove the entry from its registry.
    const ActiveListPtr entry = entryRef;
    entry->Reset(false);
    // A conversation follows the list, so the skip queue is closed before it starts. The state is
    // not restored and nothing is purged on this path.
    if (entry->GetConversationOnEnd()) {
        ResetSkippableData();
        entry->RunConversation();
        return;
    }
    // An asset list that paused gameplay over open pause menus without unfreezing them leaves the
    // game state untouched. Only the skip queue, outside a cutscene, and the purge are dealt with.
    if (entry->actionListAsset && entry->actionListAsset->actionListType == ActionListType::PauseGameplay &&
        !entry->actionListAsset->unfreezePauseMenus && PauseMenusOn()) {
        StateHandler* handler = ViriZeredoz::stateHandler();
        if (!handler || handler->gameState() != GameState::Cutscene) ResetSkippableData();
        PurgeLists();
        return;
    }
    SetCorrectGameStateEnd();
}

bool ActionListManager::IsListRunning(const ActionList* list) const {
    if (!list) return false;
    return AnyEntry(*this, [list](const ActiveList& entry) { return entry.IsFor(list) && entry.IsRunning(); });
}

// ---- game state ----

const std::vector<ActiveListPtr>& ActionListManager::BlockingEntries::Update(
    const std::vector<ActiveListPtr>& current) {
    // Entries are appended at the end, so a removal among those already seen either shortens the
    // registry below seen or shifts another entry into position seen - 1. With A, B, C seen,
    // removing A and adding D gives B, C, D: the third is no longer C, and the scan starts again.
    const bool removed = registry != &current || seen > current.size() || (seen > 0 && current[seen - 1] != lastSeen);
    if (removed) {
        registry = &current;
        seen = 0;
        entries.clear();
    }
    for (; seen < current.size(); ++seen) {
        const ActionList* list = current[seen]->actionList.Get();
        if (list && list->actionListType == ActionListType::PauseGameplay) entries.push_back(current[seen]);
    }
    // Holding the shared pointer keeps the entry's address from being reused, so a new entry can
    // never pass for the last one seen.
    lastSeen = seen > 0 ? current[seen - 1] : nullptr;
    return entries;
}

// Passing an action leaves out the lists that contain it, which lets that action ask whether
// anything besides its own list blocks gameplay. A scripted cutscene blocks whatever is passed.
bool ActionListManager::IsGameplayBlocked(const Action* actionToIgnore) const {
    if (StateHandler* handler = ViriZeredoz::stateHandler(); handler && handler->IsInScriptedCutscene()) return true;
    auto blocks = [actionToIgnore](const ActiveList& entry) {
        if (!entry.IsRunning()) return false;
        const ActionList* list = entry.actionList.Get();
        if (list->actionListType != ActionListType::PauseGameplay) return false;
        return !actionToIgnore || !ListContains(*list, actionToIgnore);
    };
    // The cache only narrows the candidates by list type. Whether each one is running is asked
    // afresh, as that changes without the registry changing.
    for (const ActiveListPtr& entry : sceneBlocking.Update(activeLists)) {
        if (blocks(*entry)) return true;
    }
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        for (const ActiveListPtr& entry : assetBlocking.Update(assets->activeLists)) {
            if (blocks(*entry)) return true;
        }
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    return AnyEntry(*this, [](const ActiveList& entry) { return entry.IsRunning() && entry.CanUnfreezePauseMenus(); });
}

// Derives the state in order of precedence: blocked gameplay gives Cutscene, then open pause menus
// give Paused, then a conversation gives DialogOptions, and otherwise Normal. A cutscene started
// from a pause menu is thus a Cutscene, and time runs again only if a running list may unfreeze
// the menus.
void ActionListManager::SetCorrectGameState() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (!handler) {
        KelvDebug::LogWarning("Could not set correct GameState!");
        return;
    }
    PlayerInput* input = ViriZeredoz::playerInput();
    if (IsGameplayBlocked()) {
        handler->gameState(GameState::Cutscene);
        if (IsGameplayBlockedAndUnfrozen()) {
            if (SceneSettings* settings = ViriZeredoz::sceneSettings())
                settings->UnpauseGame(input ? input->timeScale : 1.0f);
        }
    } else if (PauseMenusOn()) {
        handler->gameState(GameState::Paused);
        if (SceneSettings* settings = ViriZeredoz::sceneSettings()) settings->PauseGame();
    } else if (input && input->IsInConversation()) {
        handler->gameState(GameState::DialogOptions);
    } else {
        handler->gameState(GameState::Normal);
    }
}

// Counterpart of SetCorrectGameState for a list that has ended: it goes back to the last state
// that was not paused, unless the pause menus still hold the game. The purge runs even when there
// is no state handler.
void ActionListManager::SetCorrectGameStateEnd() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (!handler) {
        KelvDebug::LogWarning("Could not set correct GameState!");
    } else {
        if (PauseMenusOn() && !IsGameplayBlockedAndUnfrozen()) {
            if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->PauseGame(true);
        } else {
            handler->RestoreLastNonPausedState();
        }
        // Read after the state has been restored, so the queue stays open while another list keeps
        // the cutscene going. ResetSkipVars checks for blocked gameplay once more itself.
        if (handler->gameState() != GameState::Cutscene) ResetSkippableData();
    }
    PurgeLists();
}

// ---- skipping ----

bool ActionListManager::HasSkipQueue() const {
    return AnyEntry(*this, [](const ActiveList& entry) { return entry.IsRunning() && entry.inSkipQueue; });
}

bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked()) return false;
    if (HasSkipQueue()) return true;
    return AnyEntry(*this, [](const ActiveList& entry) { return entry.IsRunning() && IsSkippableBlocking(entry); });
}

// More than a query: when no queue is running it opens one and records the current player. A first
// skippable list is accepted even with requested false, while a second one joins only if requested
// is true. A list that is not skippable is refused before anything is recorded.
bool ActionListManager::CanAddToSkipQueue(const ActionList* list, bool requested) {
    if (!list || !list->IsSkippable()) return false;
    if (HasSkipQueue()) return requested;
    // This list opens a new skip queue.
    if (Player* player = ViriZeredoz::player()) {
        playerIDOnStartQueue = player->ID;
        noPlayerOnStartQueue = false;
    } else {
        noPlayerOnStartQueue = true;
    }
    return true;
}

// The first entry found for the list decides, and the scene registry is searched first. The result
// of AnyEntry is not needed, since the answer travels in the captured variables.
bool ActionListManager::CanResetSkipVars(const ActionList* list) const {
    bool found = false;
    bool resettable = true;
    AnyEntry(*this, [&](const ActiveList& entry) {
        if (!entry.IsFor(list)) return false;
        found = true;
        resettable = entry.CanResetSkipVars();
        return true;
    });
    return !found || resettable;
}

void ActionListManager::EndCutscene() {
    // Also guarantees that gameplay is blocked, which the sorting below does not test again.
    if (!IsInSkippableCutscene()) return;
    // Blacking out while skipping and stopping the scene's one-shot sounds come with the camera
    // and sound subsystems, putting back the player the queue started with with player switching.
    if (const SettingsManager* settings = ViriZeredoz::settingsManager();
        settings && settings->playerSwitching == PlayerSwitching::Allow && noPlayerOnStartQueue) {
        if (Player* player = ViriZeredoz::player()) engine::Object::Destroy(&player->gameObject());
    }

    std::vector<ActiveListPtr> queued;
    std::vector<ActiveListPtr> others;
    // Sorts before acting, because resetting and skipping change the registries and the queue
    // flags. With A queued, B skippable but not queued and C not skippable, A is skipped, B is
    // reset and C is left alone.
    for (const ActiveListPtr& entry : AllEntries(*this)) {
        if (entry->inSkipQueue) {
            queued.push_back(entry);
        } else if (IsSkippableBlocking(*entry)) {
            others.push_back(entry);
        }
    }
    // The lists outside the queue are stopped first, so they no longer run while the queued ones
    // are skipped.
    for (const ActiveListPtr& entry : others) entry->Reset(true);
    for (const ActiveListPtr& entry : queued) entry->Skip();
}

void ActionListManager::ResetSkipVars(bool ignoreBlockCheck) {
    if (!ignoreBlockCheck && IsGameplayBlocked()) return;
    ignoreNextConversationSkip = false;
    // Only flags change, so the lists are walked in place.
    AnyEntry(*this, [](ActiveList& entry) {
        entry.inSkipQueue = false;
        return false;
    });
    GlobalVariables::BackupAll();
    LocalVariables::BackupAllValues();
}

// ---- upkeep ----

void ActionListManager::PurgeLists() {
    bool autosave = false;
    std::erase_if(activeLists, [&autosave](const ActiveListPtr& entry) {
        if (entry->IsNecessary()) return false;
        if (const ActionList* list = entry->actionList.Get(); list && list->autosaveAfter) autosave = true;
        return true;
    });
    // The baseline for PurgeListsWhenGrown has to cover both registries, as the size it is
    // compared with does.
    sizeAfterPurge = activeLists.size();
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        assets->PurgeLists();
        sizeAfterPurge += assets->activeLists.size();
    }
    // A save still pending from an earlier purge is handled here too, so it is made or put off
    // together with a new one.
    if (autosave || saveAfterCutscene) {
        if (IsGameplayBlocked()) {
            saveAfterCutscene = true;
        } else {
            // Cleared before saving, because GetSaveData purges as well and a flag still set at
            // that point would ask for another save.
            saveAfterCutscene = false;
            Autosave();
        }
    }
}

void ActionListManager::KillAllLists() {
    for (const ActiveListPtr& entry : AllEntries(*this)) entry->Reset(true);
}

void ActionListManager::KillAll() {
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->KillAllLists();
}

// Covers the scene registry only. A null scene matches nothing, and the entries are gathered first
// because a reset can change activeLists.
void ActionListManager::KillAllFromScene(const engine::Scene* scene) {
    std::vector<ActiveListPtr> inScene;
    for (const ActiveListPtr& entry : activeLists) {
        const ActionList* list = entry->actionList.Get();
        if (list && scene && list->gameObject().scene() == scene) inScene.push_back(entry);
    }
    for (const ActiveListPtr& entry : inScene) entry->Reset(true);
}

// ---- pausing ----

void ActionListManager::AssignResumeIndices(const ActionList* list, const std::vector<int>& indices) {
    if (ActiveListPtr entry = FindEntry(list)) entry->SetResumeIndices(indices);
}

// A list running in either registry is left alone, but the entry to resume is looked for in the
// scene registry only.
void ActionListManager::Resume(ActionList* list, bool rerunPausedActions) {
    if (!list || IsListRunning(list)) return;
    if (ActiveListPtr entry = FindEntry(list)) entry->Resume(nullptr, rerunPausedActions);
}

// ---- saving ----

std::string ActionListManager::GetSaveData(const engine::Scene* subScene) {
    // Purging first keeps entries that are no longer needed out of the text. It can also trigger a
    // pending autosave.
    PurgeLists();
    std::string text;
    // Three entries give "a|b|c". The separator depends on the position, so it is written even
    // next to an entry whose text is empty.
    for (std::size_t i = 0; i < activeLists.size(); ++i) {
        if (i > 0) text += "|";
        text += activeLists[i]->GetSaveData(subScene);
    }
    return text;
}

// Without a sub-scene the text replaces the registry, and empty text leaves it empty. With one,
// the loaded entries are added to those present. A piece that does not load is passed over and the
// rest still go in.
void ActionListManager::LoadData(const std::string& text, const engine::Scene* subScene) {
    if (!subScene) activeLists.clear();
    if (text.empty()) return;
    for (const std::string& piece : engine::TextUtil::Split(text, '|')) {
        auto entry = std::make_shared<ActiveList>();
        if (!entry->LoadData(piece, subScene, false)) continue;
        // Needed for AddToList: a loaded list absent from listed would be taken as unregistered
        // and get a second entry when started.
        NoteListed(entry->actionList.Get());
        activeLists.push_back(std::move(entry));
    }
}

// ---- conversation overrides ----

void ActionListManager::SetConversationPoint(const Action* action) {
    if (!action) return;
    for (const ActiveListPtr& entry : AllEntries(*this)) {
        ActionList* list = entry->actionList.Get();
        if (!list) continue;
        const std::vector<Action*>& actions = list->GetActions();
        const auto it = std::find(actions.begin(), actions.end(), action);
        if (it == actions.end()) continue;
        entry->startIndex = static_cast<int>(it - actions.begin());
        entry->isConversationOverride = true;
        entry->Reset(true);
    }
}

// Restarts one marked entry per call and returns true; false means that none was marked. The mark
// is cleared before the start, so the same entry is not picked again by the next call.
bool ActionListManager::OverrideConversation() {
    for (const ActiveListPtr& entry : AllEntries(*this)) {
        if (!entry->isConversationOverride) continue;
        entry->isConversationOverride = false;
        if (ActionListAsset* asset = entry->actionListAsset) {
            entry->actionList = DodEduz::RunActionListAssetFromIndex(asset, entry->startIndex, true);
            // The entry now stands for a newly started list, which has to be in listed. If the
            // entry belongs to the asset registry, the extra pointer costs at most a needless
            // pass.
            NoteListed(entry->actionList.Get());
        } else if (ActionList* list = entry->actionList.Get()) {
            list->Interact(entry->startIndex, true);
        }
        return true;
    }
    return false;
}

// Ends the overrides that were not used. They are reset from a gathered copy first and then erased
// from both registries by their mark, without waiting for a purge.
void ActionListManager::OnEndConversation() {
    std::vector<ActiveListPtr> overrides;
    for (const ActiveListPtr& entry : AllEntries(*this)) {
        if (entry->isConversationOverride) overrides.push_back(entry);
    }
    for (const ActiveListPtr& entry : overrides) entry->Reset(true);
    std::erase_if(activeLists, [](const ActiveListPtr& entry) { return entry->isConversationOverride; });
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        std::erase_if(assets->activeLists, [](const ActiveListPtr& entry) { return entry->isConversationOverride; });
    }
}

// Marks left on entries count only while the player is in a conversation.
bool ActionListManager::IsOverrideConversationRunning() const {
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input || !input->IsInConversation()) return false;
    return AnyEntry(*this, [](const ActiveList& entry) { return entry.isConversationOverride; });
}

}  // namespace Kelv
