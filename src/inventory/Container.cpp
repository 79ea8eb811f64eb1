/*
 * Edits a list of item entries by item ID or by position and then has the menus rebuild. An entry
 * holds just the ID of its item, so the record is looked up in the inventory manager whenever its
 * category or carry rule is needed. Add looks for an existing entry before it considers
 * categories, while InsertAt tests the category first and merges only with the entry at the given
 * position, so one item can fill several entries.
 */
#include "inventory/Container.h"

#include <algorithm>

#include "core/ViriZeredoz.h"
#include "input/PlayerInput.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMenus.h"

namespace Kelv {

namespace {

// Counts up while the IDs match: 0, 1, 3 gives 2, and an empty list gives 0. A repeated ID does no
// harm, but the ascending order matters: 1, 0 would give 1, which is taken.
int NewEntryID(const std::vector<int>& sortedIDs) {
    int candidate = 0;
    for (int id : sortedIDs) {
        if (id == candidate) ++candidate;
    }
    return candidate;
}

}  // namespace

ContainerItem::ContainerItem(int linkedID_, int count_, const std::vector<int>& existingIDs)
    : linkedID(linkedID_), count(count_), id(NewEntryID(existingIDs)) {}

InvItem* ContainerItem::GetLinkedInventoryItem() const {
    InventoryManager* manager = ViriZeredoz::inventoryManager();
    return manager ? manager->GetItem(linkedID) : nullptr;
}

void Container::Awake() { RemoveWrongItems(); }

void Container::RemoveWrongItems() {
    // An empty category list removes nothing here, although AllowsCategory then refuses new items.
    if (!limitToCategory || categoryIDs.empty()) return;
    std::erase_if(items, [this](const ContainerItem& entry) {
        const InvItem* item = entry.GetLinkedInventoryItem();
        return item && !AllowsCategory(item->binID);
    });
}

bool Container::AllowsCategory(int binID) const {
    return !limitToCategory || std::find(categoryIDs.begin(), categoryIDs.end(), binID) != categoryIDs.end();
}

void Container::Interact() {
    if (PlayerInput* input = ViriZeredoz::playerInput()) input->activeContainer = this;
    // A container box already on screen switches to this container's entries.
    InventoryMenus::ResetInventoryBoxes();
}

bool Container::Add(int _id, int amount) {
    for (ContainerItem& entry : items) {
        if (entry.linkedID != _id) continue;
        // An item that cannot be carried in multiples keeps its count, whatever the amount.
        if (ViriZeredoz::inventoryManager() && ViriZeredoz::inventoryManager()->CanCarryMultiple(_id))
            entry.count += amount;
        InventoryMenus::ResetInventoryBoxes();
        return false;
    }
    InventoryManager* manager = ViriZeredoz::inventoryManager();
    const InvItem* item = manager ? manager->GetItem(_id) : nullptr;
    if (!item) {
        InventoryMenus::ResetInventoryBoxes();
        return true;
    }
    // Reached only for a known item that has no entry yet. A refusal changes nothing, so it skips
    // the refresh.
    if (!AllowsCategory(item->binID)) return false;
    items.emplace_back(_id, item->canCarryMultiple ? amount : 1, GetIDArray());
    InventoryMenus::ResetInventoryBoxes();
    return true;
}

void Container::Remove(int _id, int amount) {
    const auto entry =
        std::find_if(items.begin(), items.end(), [_id](const ContainerItem& e) { return e.linkedID == _id; });
    if (entry != items.end()) {
        // An entry already below 1 is dropped whatever the amount. From a count of 5, removing 2
        // leaves 3 and removing 9 drops the entry; the excess of 4 is not taken from a later entry
        // of the same item.
        const bool hadCount = entry->count >= 1;
        if (hadCount) entry->count -= amount;
        if (!hadCount || entry->count <= 0) items.erase(entry);
    }
    InventoryMenus::ResetInventoryBoxes();
}

void Container::RemoveAll() {
    items.clear();
    InventoryMenus::ResetInventoryBoxes();
}

// Reads the first entry of the item, the same one Add and Remove work on, and does not sum over
// several entries.
int Container::GetCount(int _id) const {
    for (const ContainerItem& entry : items) {
        if (entry.linkedID == _id) return entry.count;
    }
    return 0;
}

std::vector<int> Container::GetIDArray() const {
    std::vector<int> ids;
    ids.reserve(items.size());
    for (const ContainerItem& entry : items) ids.push_back(entry.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The new entry holds `count` units (the item's whole count when below 1). Within the entries,
// one holding the same item is merged into it (counts added, the new entry's ID kept); else
// the new entry goes in before `_index`. At or past the end, or at a negative index, it is
// appended.
ContainerItem* Container::InsertAt(const InvItem& item, int _index, int count) {
    if (limitToCategory && !AllowsCategory(item.binID)) return nullptr;
    // The ID is chosen while an entry about to be merged is still in the list, so it differs from
    // that one too: with 0 and 1 in use the new entry gets 2.
    ContainerItem entry(item.id, count >= 1 ? count : item.count, GetIDArray());
    ContainerItem* placed = nullptr;
    if (_index >= 0 && static_cast<std::size_t>(_index) < items.size()) {
        ContainerItem& there = items[static_cast<std::size_t>(_index)];
        if (there.linkedID == item.id) {
            entry.count += there.count;
            there = entry;
            placed = &there;
        } else {
            placed = &*items.insert(items.begin() + _index, entry);
        }
    } else {
        items.push_back(entry);
        placed = &items.back();
    }
    InventoryMenus::ResetInventoryBoxes();
    // The pointer leads into items and holds only until the vector is next changed.
    return placed;
}

}  // namespace Kelv
