/*
 * Checks the inventory settings and the containers for repeated IDs, references to undefined items
 * or categories, and values out of range, and reports each finding to the Checker with the path of
 * the field. CheckManager tests a manager against its own lists. CheckContainer, ItemExists and
 * CategoryExists instead take the first InventoryManager among the Checker's assets, and without
 * one their reference checks report nothing. Both routes end in ItemIn and CategoryIn, so the
 * messages are the same.
 */
#include "inventory/InventoryRules.h"

#include <set>
#include <string>

#include "engine/loader/Checker.h"
#include "inventory/Container.h"
#include "inventory/InventoryManager.h"

namespace Kelv {

namespace {

// Builds the path of a field: "items", 2 and "binID" give items[2].binID. Calls can be nested,
// with the inner path as the member, as in items[2].combineID[0].
std::string At(std::string_view list, std::size_t index, std::string_view member = {}) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    if (!member.empty()) path += "." + std::string(member);
    return path;
}

// Reports the second and later entries that repeat an ID.
template <class List>
void UniqueIDs(engine::loader::Checker& check, const List& list, std::string_view listName, std::string_view what) {
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The insert fails when the ID is already in the set: for 3, 5, 3 only index 2 is
        // reported. Look-ups by ID stop at the first match, so a later entry with the same ID
        // could not be reached through them.
        if (seen.insert(list[i].id).second) continue;
        check.Problem(At(listName, i, "id"), "the " + std::string(what) + " ID " + std::to_string(list[i].id) +
                                                 " is used twice (expected an ID unique among the " +
                                                 std::string(listName) + ")");
    }
}

// Null when the Checker has no such asset; the callers then skip their check instead of reporting
// a problem.
const InventoryManager* GameInventory(engine::loader::Checker& check) {
    const auto managers = check.Assets<InventoryManager>();
    return managers.empty() ? nullptr : managers.front();
}

void ItemIn(const InventoryManager& manager, engine::loader::Checker& check, const std::string& field, int itemID) {
    if (manager.GetItem(itemID)) return;
    check.Problem(field, "no inventory item has the ID " + std::to_string(itemID) +
                             " (expected an ID of the InventoryManager's items)");
}

void CategoryIn(const InventoryManager& manager, engine::loader::Checker& check, const std::string& field,
                int categoryID) {
    // Searched directly because GetCategory is not const and the manager is const here.
    for (const InvBin& bin : manager.bins) {
        if (bin.id == categoryID) return;
    }
    check.Problem(field, "no item category has the ID " + std::to_string(categoryID) +
                             " (expected an ID of the InventoryManager's bins)");
}

void CheckItem(const InventoryManager& manager, const InvItem& item, std::size_t index,
               engine::loader::Checker& check) {
    // A binID of -1 means uncategorised and is accepted. Without any bins the other values are not
    // checked either.
    if (item.binID != -1 && !manager.bins.empty()) CategoryIn(manager, check, At("items", index, "binID"), item.binID);
    // The count matters here only for an item that can be carried in multiples and is carried from
    // the start; other items pass with whatever count they have.
    if (item.canCarryMultiple && item.carryOnStart && item.count < 1) {
        check.Problem(At("items", index, "count"),
                      "an item carried on start with a count needs at least 1, got " + std::to_string(item.count));
    }
    for (std::size_t c = 0; c < item.combineID.size(); ++c) {
        ItemIn(manager, check, At("items", index, At("combineID", c)), item.combineID[c]);
    }
    // The two lists are paired by position, as CombineListAt reads them: with three IDs and two
    // lists, the third combination would have no list.
    if (item.combineActionList.size() != item.combineID.size()) {
        check.Problem(At("items", index, "combineActionList"), "has " + std::to_string(item.combineActionList.size()) +
                                                                   " entries (expected one per combineID, " +
                                                                   std::to_string(item.combineID.size()) + ")");
    }
}

void CheckRecipe(const InventoryManager& manager, const Recipe& recipe, std::size_t index,
                 engine::loader::Checker& check) {
    // The result has to be a defined item just like the ingredients.
    ItemIn(manager, check, At("recipes", index, "resultID"), recipe.resultID);
    if (recipe.ingredients.empty()) {
        check.Problem(At("recipes", index, "ingredients"), "is empty (expected at least one ingredient)");
    }
    for (std::size_t i = 0; i < recipe.ingredients.size(); ++i) {
        const Ingredient& ingredient = recipe.ingredients[i];
        const std::string path = At("recipes", index, At("ingredients", i));
        ItemIn(manager, check, path + ".itemID", ingredient.itemID);
        // slotNumber is tested only when the recipe ties ingredients to slots; otherwise a value
        // of 0 passes. The upper end is not tested against a grid size.
        if (recipe.useSpecificSlots && ingredient.slotNumber < 1) {
            check.Problem(path + ".slotNumber",
                          "expected a grid slot counted from 1, got " + std::to_string(ingredient.slotNumber));
        }
    }
}

}  // namespace

// Repeated IDs are looked for before the items and recipes are checked one by one, because those
// checks resolve references by ID. A reference to a repeated ID still counts as found.
void InventoryRules::CheckManager(const InventoryManager& manager, engine::loader::Checker& check) {
    UniqueIDs(check, manager.items, "items", "item");
    UniqueIDs(check, manager.bins, "bins", "category");
    UniqueIDs(check, manager.recipes, "recipes", "recipe");
    for (std::size_t i = 0; i < manager.items.size(); ++i) CheckItem(manager, manager.items[i], i, check);
    for (std::size_t i = 0; i < manager.recipes.size(); ++i) CheckRecipe(manager, manager.recipes[i], i, check);
}

void InventoryRules::CheckContainer(const Container& container, engine::loader::Checker& check) {
    std::set<int> seen;
    for (std::size_t i = 0; i < container.items.size(); ++i) {
        const ContainerItem& entry = container.items[i];
        ItemExists(check, At("items", i, "linkedID"), entry.linkedID);
        // This is the entry's own ID, not the item's: two entries may link to the same item, as
        // InsertAt can produce, as long as their IDs differ.
        if (!seen.insert(entry.id).second) {
            check.Problem(At("items", i, "id"), "the entry ID " + std::to_string(entry.id) +
                                                    " is used twice (expected an ID unique within the container)");
        }
    }
    // The categories are checked even when limitToCategory is off. Unlike an item's binID, a -1
    // here is looked up like any other ID, and with no bins defined each listed category is
    // reported.
    for (std::size_t i = 0; i < container.categoryIDs.size(); ++i) {
        CategoryExists(check, At("categoryIDs", i), container.categoryIDs[i]);
    }
}

// For callers that hold only an item ID and the name of its field; CheckContainer uses it for
// linkedID.
void InventoryRules::ItemExists(engine::loader::Checker& check, std::string_view field, int itemID) {
    if (const InventoryManager* manager = GameInventory(check)) ItemIn(*manager, check, std::string(field), itemID);
}

void InventoryRules::CategoryExists(engine::loader::Checker& check, std::string_view field, int categoryID) {
    if (const InventoryManager* manager = GameInventory(check)) {
        CategoryIn(*manager, check, std::string(field), categoryID);
    }
}

}  // namespace Kelv
