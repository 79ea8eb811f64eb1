/*
 * Tracks asset copies through shared entries, looked up by asset or by copy. AddToList registers a
 * copy; ending one goes through the scene's ActionListManager when there is one, and PurgeLists
 * drops entries that are no longer necessary. A stopped entry that stays registered carries the
 * data from which Resume sets up a new copy. Operations on all entries of an asset that may change
 * the registry on the way walk a snapshot from EntriesFor, not activeLists itself.
 */
#include "actions/ActionListAssetManager.h"

#include <algorithm>
#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListManager.h"
#include "actions/RuntimeActionList.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/TextUtil.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

namespace {

// False for a null action and also when the entry's list no longer exists, so EndAssetList does
// not spare such an entry.
bool ListContains(const ActiveList& entry, const Action* action) {
    const ActionList* list = entry.actionList.Get();
    if (!list || !action) return false;
    const std::vector<Action*>& actions = list->GetActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

}  // namespace

// The result shares ownership: an entry erased from activeLists while a caller loops over the
// snapshot stays valid until the snapshot goes.
std::vector<ActiveListPtr> ActionListAssetManager::EntriesFor(const ActionListAsset* asset) const {
    std::vector<ActiveListPtr> found;
    for (const ActiveListPtr& entry : activeLists) {
        if (entry->IsFor(asset)) found.push_back(entry);
    }
    return found;
}

bool ActionListAssetManager::Contains(const ActiveListPtr& entry) const {
    return std::find(activeLists.begin(), activeLists.end(), entry) != activeLists.end();
}

void ActionListAssetManager::AddToList(RuntimeActionList* copy, ActionListAsset* asset, bool addToSkipQueue,
                                       int startIndex, bool removeMultipleInstances) {
    if (!copy || !asset) return;
    if (!asset->canRunMultipleInstances || removeMultipleInstances) {
        const std::vector<ActiveListPtr> earlier = EntriesFor(asset);
        if (asset->canRunMultipleInstances && removeMultipleInstances) {
            for (const ActiveListPtr& entry : earlier) {
                // The copy being registered may already have an entry from an earlier start.
                // Resetting that one would destroy the copy itself, so it is spared here and only
                // erased below.
                if (!entry->IsFor(copy)) entry->Reset(true);
            }
        }
        // Also removes an old entry of this same copy, so a restart does not leave two.
        std::erase_if(activeLists, [asset](const ActiveListPtr& entry) { return entry->IsFor(asset); });
    }
    ActionListManager* scene = ViriZeredoz::actionListManager();
    const bool inQueue = scene ? scene->CanAddToSkipQueue(copy, addToSkipQueue) : false;
    auto entry = std::make_shared<ActiveList>(copy, inQueue, startIndex);
    entry->actionListAsset = asset;
    activeLists.push_back(std::move(entry));
    // With a pause menu on, a background copy, or one with unfreezePauseMenus false, must not
    // touch the game state. A PauseGameplay copy with unfreezePauseMenus true gives false here, so
    // the state is updated.
    const bool stayPaused =
        PauseMenusOn() && (copy->actionListType == ActionListType::RunInBackground || !copy->unfreezePauseMenus);
    if (scene) {
        if (!stayPaused) scene->SetCorrectGameState();
        scene->PurgeLists();
    } else {
        PurgeLists();
    }
}

bool ActionListAssetManager::IsListRunning(const ActionListAsset* asset) const {
    for (const ActiveListPtr& entry : activeLists) {
        if (entry->IsFor(asset) && entry->IsRunning()) return true;
    }
    return false;
}

int ActionListAssetManager::CountRunning(const ActionListAsset* asset) const {
    int count = 0;
    for (const ActiveListPtr& entry : activeLists) {
        if (entry->IsFor(asset) && entry->IsRunning()) ++count;
    }
    return count;
}

namespace {
// Takes a shared pointer that the caller must keep alive, since the entry may leave activeLists
// during the call.
void EndEntry(ActionListAssetManager& registry, const ActiveListPtr& entry) {
    if (ActionListManager* scene = ViriZeredoz::actionListManager()) {
        scene->EndList(entry);
    } else {
        entry->Reset(false);
        registry.PurgeLists();
    }
}
}  // namespace

int ActionListAssetManager::EndAssetList(const ActionListAsset* asset, const Action* action, bool forceEndAll) {
    if (!asset) return 0;
    int count = 0;
    // Each entry is visited once: one that stays in the registry after ending (still queued for
    // skipping) would otherwise be found and ended again without end.
    for (const ActiveListPtr& entry : EntriesFor(asset)) {
        // Ending an earlier entry of the snapshot may already have removed this one.
        if (!Contains(entry)) continue;
        if (action && ListContains(*entry, action)) continue;
        // Done before ending, because the purge keeps whatever still counts as necessary.
        entry->ClearNecessity();
        EndEntry(*this, entry);
        if (Contains(entry)) {
            KelvDebug::LogWarning("Ended asset " + asset->GetName() + ", but ActiveList data is retained.");
            continue;
        }
        ++count;
        // With three copies ending cleanly, several instances allowed and no forceEndAll, this
        // stops at a count of 1; with forceEndAll the result is 3. A retained entry skips this
        // line, so the next one is tried.
        if (asset->canRunMultipleInstances && !forceEndAll) break;
    }
    return count;
}

bool ActionListAssetManager::EndAssetList(const RuntimeActionList* copy) {
    if (!copy) return false;
    for (const ActiveListPtr& entry : activeLists) {
        if (!entry->IsFor(copy)) continue;
        // The loop variable refers to an element of activeLists, which ending may erase; this copy
        // keeps the entry alive. Returning right after avoids using the invalidated iterator.
        const ActiveListPtr held = entry;
        EndEntry(*this, held);
        return true;
    }
    return false;
}

void ActionListAssetManager::DestroyAssetList(const ActionListAsset* asset) {
    for (const ActiveListPtr& entry : EntriesFor(asset)) entry->Reset(true);
}

void ActionListAssetManager::AssignResumeIndices(const ActionListAsset* asset, const std::vector<int>& indices) {
    for (const ActiveListPtr& entry : activeLists) {
        if (entry->IsFor(asset)) entry->SetResumeIndices(indices);
    }
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(const ActionListAsset* asset) {
    std::vector<RuntimeActionList*> paused;
    for (const ActiveListPtr& entry : EntriesFor(asset)) {
        // Copies already stopped are left out, so the result names just those this call paused.
        if (!entry->IsRunning()) continue;
        if (auto* copy = dynamic_cast<RuntimeActionList*>(entry->actionList.Get())) {
            copy->Pause();
            paused.push_back(copy);
        }
    }
    return paused;
}

void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (!asset) return;
    // Only an asset limited to one instance is turned away while running; otherwise the running
    // copies are filtered out below and the stopped ones resumed.
    if (IsListRunning(asset) && !asset->canRunMultipleInstances) return;
    // Purging first keeps stale entries from being taken for resume data.
    PurgeLists();
    std::vector<ActiveListPtr> paused;
    for (const ActiveListPtr& entry : EntriesFor(asset)) {
        // A running copy has nothing to resume.
        if (!entry->IsRunning()) paused.push_back(entry);
    }
    if (paused.empty()) {
        KelvDebug::LogWarning("No resume data found for '" + asset->GetName() + "' - running from start.");
        asset->Interact();
        return;
    }
    for (const ActiveListPtr& entry : paused) {
        RuntimeActionList* copy = RuntimeActionList::MakeCopy(asset);
        if (!copy) return;
        // The new copy takes over the old entry's conversation, start index and place in the skip
        // queue.
        copy->DownloadActions(asset, entry->conversationOnEnd.Get(), entry->startIndex, false, entry->inSkipQueue,
                              true);
        if (entry->resumeIndices.empty()) {
            // Nothing was under way when it stopped: the copy starts over.
            copy->Interact();
        } else {
            entry->Resume(copy, rerunPausedActions);
        }
        // The resumed copy registered an entry of its own; this one has served.
        if (Contains(entry) && !entry->IsRunning()) {
            // Registering a copy of a single-instance asset erases the old entry, so this is
            // reached when several instances are allowed. Clearing both marks lets the purge at
            // the end remove it.
            entry->ClearNecessity();
            entry->inSkipQueue = false;
        }
        if (!asset->canRunMultipleInstances) break;
    }
    PurgeLists();
}

void ActionListAssetManager::PurgeLists() {
    std::erase_if(activeLists, [](const ActiveListPtr& entry) { return !entry->IsNecessary(); });
}

std::string ActionListAssetManager::GetSaveData() {
    // Purged first so that finished entries do not reach the save.
    PurgeLists();
    std::string text;
    for (std::size_t i = 0; i < activeLists.size(); ++i) {
        const std::string entryText = activeLists[i]->GetSaveData(nullptr);
        if (entryText.empty()) continue;
        text += entryText;
        if (i + 1 < activeLists.size()) text += "|";
    }
    return text;
}

void ActionListAssetManager::LoadData(const std::string& text) {
    // Cleared before the check for empty text, so loading an empty save still empties the
    // registry.
    activeLists.clear();
    if (text.empty()) return;
    for (const std::string& piece : engine::TextUtil::Split(text, '|')) {
        auto entry = std::make_shared<ActiveList>();
        // A piece that the entry cannot load is dropped and the rest still load.
        if (entry->LoadData(piece, nullptr, true)) activeLists.push_back(std::move(entry));
    }
}

}  // namespace Kelv
