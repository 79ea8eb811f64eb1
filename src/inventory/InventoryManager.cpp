/*
 * Finds items, categories and recipes by a linear search over the settings lists. The pointers
 * returned lead into those vectors, so they hold only while the list is not resized or reordered.
 */
#include "inventory/InventoryManager.h"

namespace Kelv {

namespace {

// The return type follows the constness of the list, so both GetItem overloads can share this
// search.
template <class List>
auto FirstWithID(List& list, int id) -> decltype(&list.front()) {
    for (auto& entry : list) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace

InvItem* InventoryManager::GetItem(int id) { return FirstWithID(items, id); }
const InvItem* InventoryManager::GetItem(int id) const { return FirstWithID(items, id); }

// Gives the raw label, with no altLabel, translation or token replacement, unlike
// InvItem::GetLabel.
std::string InventoryManager::GetLabel(int id) const {
    const InvItem* item = GetItem(id);
    return item ? item->label : std::string();
}

bool InventoryManager::CanCarryMultiple(int id) const {
    const InvItem* item = GetItem(id);
    return item && item->canCarryMultiple;
}

InvBin* InventoryManager::GetCategory(int categoryID) { return FirstWithID(bins, categoryID); }

std::vector<InvItem*> InventoryManager::GetItemsInCategory(int categoryID) {
    std::vector<InvItem*> out;
    for (InvItem& item : items) {
        // Compares the record's own binID: one left at -1 is not listed under the first category,
        // although its carried copy is placed there.
        if (item.binID == categoryID) out.push_back(&item);
    }
    return out;
}

Recipe* InventoryManager::GetRecipe(int id) { return FirstWithID(recipes, id); }

}  // namespace Kelv
