// Containers: entries and their IDs, categories, placing items, and their save records.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "inventory/Container.h"
#include "save/RememberContainer.h"

namespace Kelv::test {
namespace {

// Each entry as item x count #id.
std::string Entries(const Container& c) {
    std::string out;
    for (const ContainerItem& e : c.items) {
        if (!out.empty()) out += " ";
        out += std::to_string(e.linkedID) + "x" + std::to_string(e.count) + "#" + std::to_string(e.id);
    }
    return out;
}

class Containers : public testing::Test {
protected:
    void SetUp() override {
        w.Item(1, "key").binID = 0;
        w.Item(2, "coin", true).binID = 1;
        w.manager().bins = {{"tools", 0}, {"money", 1}};
        w.Open();
        box = engine::GameObject::Create("Box")->AddComponent<Container>();
    }
    InventoryWorld w;
    Container* box = nullptr;
};

// Add's result tells whether the entries were left without a match, not whether anything failed:
// false when an entry of the item already exists, true both for a new entry and for the unknown
// item 9, which adds nothing. Coins show that only the first matching entry changes: 1 + 4 gives
// 5, while the entry with ID 3 keeps its 3.
TEST_F(Containers, AddAndRemoveWorkOnTheFirstEntryAndNewEntriesTakeTheSmallestFreeID) {
    box->items = {{2, 1, 0}, {1, 1, 1}, {2, 3, 3}};
    EXPECT_FALSE(box->Add(2, 4));  // counted: added to the first coin entry
    EXPECT_FALSE(box->Add(1, 4));  // no count: unchanged
    EXPECT_TRUE(box->Add(9, 1));   // unknown: nothing added
    EXPECT_EQ(Entries(*box), "2x5#0 1x1#1 2x3#3");

    box->Remove(1, 1);
    EXPECT_TRUE(box->Add(1, 1));
    EXPECT_EQ(Entries(*box), "2x5#0 2x3#3 1x1#1") << "ID 1 is free again";
    // IDs 0, 3 and 1 are taken here, so the next free one is 2; the gap is filled before anything
    // above 3 is used.
    box->items.emplace_back(2, 1, box->GetIDArray());
    EXPECT_EQ(box->items.back().id, 2);

    // Taking 1 leaves 4 in the first coin entry, and taking 9 then drops that entry whole. The
    // shortfall of 5 is not taken from the other coin entries, which keep 3 and 1. GetCount
    // likewise reads 3, the first entry's count, not the sum of 4.
    box->Remove(2, 1);
    box->Remove(2, 9);  // more than the entry holds: removed
    EXPECT_EQ(Entries(*box), "2x3#3 1x1#1 2x1#2");
    EXPECT_EQ(box->GetCount(2), 3);
    box->RemoveAll();
    EXPECT_EQ(box->GetCount(2), 0);
}

TEST_F(Containers, CategoriesFilterAtCreationAndRefuseItemsLater) {
    box->limitToCategory = true;
    // Category 1 is money, so the key of category 0 is filtered out and the coin stays.
    box->categoryIDs = {1};
    box->items = {{1, 1, 0}, {2, 2, 1}, {7, 1, 2}};
    box->RemoveWrongItems();
    EXPECT_EQ(Entries(*box), "2x2#1 7x1#2") << "an undefined item cannot be judged and stays";
    EXPECT_FALSE(box->Add(1, 1));
    EXPECT_EQ(box->InsertAt(*w.manager().GetItem(1), 0), nullptr);

    box->categoryIDs.clear();  // no category listed: nothing may come in, nothing is filtered
    box->RemoveWrongItems();
    EXPECT_EQ(box->items.size(), 2u);
    EXPECT_FALSE(box->Add(1, 1));
    EXPECT_EQ(box->items.size(), 2u);
}

TEST_F(Containers, InsertAtMergesWithTheSameItemAndAppendsOutsideTheEntries) {
    InvItem& coin = *w.manager().GetItem(2);
    coin.count = 6;
    box->items = {{2, 4, 0}, {1, 1, 1}};
    // Merging raises the count from 4 to 5 but also gives the entry a new ID: 0 and 1 are in use,
    // so it becomes 2.
    box->InsertAt(coin, 0, 1);
    EXPECT_EQ(Entries(*box), "2x5#2 1x1#1");
    // Index 1 holds the key, so the coins go in front of it as an entry of their own and take ID
    // 0, freed by the merge.
    box->InsertAt(coin, 1, 0);  // count below 1: the whole stack
    EXPECT_EQ(Entries(*box), "2x5#2 2x6#0 1x1#1");
    box->InsertAt(coin, 9, 1);
    box->InsertAt(coin, -1, 1);
    EXPECT_EQ(Entries(*box), "2x5#2 2x6#0 1x1#1 2x1#3 2x1#4");
}

TEST_F(Containers, OpeningMakesTheContainerTheOpenOne) {
    Container* other = engine::GameObject::Create("Drawer")->AddComponent<Container>();
    box->Interact();
    other->Interact();
    EXPECT_EQ(ViriZeredoz::playerInput()->activeContainer.Get(), other);
}

TEST_F(Containers, TheRecordRestoresEntriesWithTheirIDs) {
    auto* remember = box->gameObject().AddComponent<RememberContainer>();
    box->items = {{2, 4, 3}, {1, 1, 0}};
    const std::string saved = remember->SaveData();
    box->items.clear();
    // The container holds something else before loading, so the expected entries appear only if
    // the record replaces the contents instead of adding to them.
    box->Add(1, 1);
    remember->LoadData(saved);
    EXPECT_EQ(Entries(*box), "2x4#3 1x1#0");

    box->items.clear();
    remember->LoadData(remember->SaveData());
    EXPECT_TRUE(box->items.empty());
}

}  // namespace
}  // namespace Kelv::test
