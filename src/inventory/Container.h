#pragma once
// Container: a component that stores inventory items in a room apart from the player's
// inventory (a drawer, a box). Opening it (Interact) makes it the open container of the player
// input; the OnContainer menus then show its entries.
//
// - Entries (ContainerItem) are in display order; each has an ID of its own, unique within the
//   container: a new entry takes the smallest non-negative integer no other entry uses.
// - With limitToCategory only items of categoryIDs may be added or placed (an empty list
//   refuses every item). At creation entries of other categories are removed; entries whose
//   item the inventory settings do not define are kept (they cannot be judged).
// - Add and Remove work on the first entry of an item. Every change ends with a refresh of
//   the inventory boxes. Nothing here logs.
// - Add returns false when it added to an existing entry or refused the item, true when it
//   made a new entry or the item is unknown (nothing added); callers do not rely on it.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class InvItem;

class ContainerItem {
public:
    int linkedID = 0;
    int count = 1;
    int id = 0;

    ContainerItem() = default;
    ContainerItem(int linkedID_, int count_, int id_) : linkedID(linkedID_), count(count_), id(id_) {}
    // A new entry whose ID is the smallest one `existingIDs` (sorted ascending) does not use.
    ContainerItem(int linkedID_, int count_, const std::vector<int>& existingIDs);

    // The item's record in the inventory settings, or null.
    InvItem* GetLinkedInventoryItem() const;

    bool operator==(const ContainerItem&) const = default;
    BOOST_DESCRIBE_CLASS(ContainerItem, (), (linkedID, count, id), (), ())
};

class Container : public engine::Component {
public:
    std::vector<ContainerItem> items;
    bool limitToCategory = false;
    std::vector<int> categoryIDs;

    void Awake() override;

    // Makes this the open container.
    void Interact();
    bool Add(int _id, int amount);
    void Remove(int _id, int amount);
    void RemoveAll();
    int GetCount(int _id) const;
    // Places `item` at entry `_index` (see the .cpp); the new entry, or null when refused.
    ContainerItem* InsertAt(const InvItem& item, int _index, int count = 0);
    // Every entry's ID, sorted ascending.
    std::vector<int> GetIDArray() const;
    // Whether the categories allow an item of that category.
    bool AllowsCategory(int binID) const;
    // Drops the entries of items outside the allowed categories.
    void RemoveWrongItems();

    BOOST_DESCRIBE_CLASS(Container, (), (items, limitToCategory, categoryIDs), (), ())
};

}  // namespace Kelv
