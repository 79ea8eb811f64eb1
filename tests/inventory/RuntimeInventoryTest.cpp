// The runtime inventory: slots, adding and removing, selection, using and combining, crafting,
// and the save text of the carried items.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "save/MainData.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Items 1 key (no count), 2 coin (counted), 3 match (counted, separate slots), 4 note.
void Standard(InventoryWorld& w) {
    // The third argument makes an item counted and the fourth spreads its units over separate
    // slots. Tests call this before Open.
    w.Item(1, "key");
    w.Item(2, "coin", true);
    w.Item(3, "match", true, true);
    w.Item(4, "note");
}

TEST(RuntimeInventory, StartItemsFillTheSlotsAndTheirRecords) {
    InventoryWorld w;
    w.Item(1, "key").carryOnStart = true;
    // The reference returned by Item serves for one field only, so the next line reaches the same
    // record through back().
    w.Item(2, "coin", true).count = 0;  // counted with nothing to carry: passed over
    w.manager().items.back().carryOnStart = true;
    w.Item(3, "match", true, true).carryOnStart = true;
    w.manager().items[2].count = 2;
    w.manager().items[0].count = 7;  // an item without a count carries one
    w.Open();

    // The two matches take a slot each, and the coin leaves no gap because it never gets a slot.
    EXPECT_EQ(w.Slots(), "1x1 3x1 3x1");
    // The correction from 7 to 1 is written to the manager's record too, not only to the carried
    // copy.
    EXPECT_EQ(w.manager().items[0].count, 1);
    const auto& slots = w.inventory().localItems();
    EXPECT_NE(slots[1], slots[2]) << "start items get a copy per unit";
}

// One call covers three ways of adding: coins pile up in one slot (2 + 3 = 5), a second key
// changes nothing, and three matches take three slots of one unit.
TEST(RuntimeInventory, AddStacksCountsSpreadsSeparateSlotsAndRefusesNonPositiveAmounts) {
    InventoryWorld w;
    Standard(w);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    EventLog events;

    inv.Add(2, 2);
    inv.Add(2, 3);
    inv.Add(1);
    inv.Add(1);  // no count: nothing more
    inv.Add(3, 3);
    EXPECT_EQ(w.Slots(), "2x5 1x1 3x1 3x1 3x1");
    const auto& slots = inv.localItems();
    // The slots are compared as pointers. A change made through one of these three slots therefore
    // shows in the other two, unlike with start items.
    EXPECT_EQ(slots[2], slots[4]) << "the slots of one addition hold one object";
    // The count is that of the slot's object, not a sum over the slots, so three carried matches
    // still give 1.
    EXPECT_EQ(inv.GetCount(3), 1);
    // This counts occupied slots: one for the coins, one for the key and three for the matches.
    // The units would come to 9.
    EXPECT_EQ(inv.GetNumberOfItemsCarried(), 5);

    // The log is emptied so that only the refused additions could write to it. Item 2 is already
    // carried and item 4 is not, so neither an existing stack nor a new slot may be touched.
    events.lines.clear();
    for (int amount : {0, -2}) {
        inv.Add(2, amount);
        inv.Add(4, amount);
    }
    EXPECT_EQ(w.Slots(), "2x5 1x1 3x1 3x1 3x1");
    EXPECT_TRUE(events.lines.empty());

    inv.Add(99);
    EXPECT_TRUE(w.Logged("Cannot add inventory with ID=99, because it cannot be found in the Inventory Manager."));
}

TEST(RuntimeInventory, SlotsKeepTheirPlacesOnlyWhenItemsMayBeReordered) {
    for (bool reorder : {false, true}) {
        SCOPED_TRACE(reorder);
        InventoryWorld w;
        Standard(w);
        // The setting is made before Open, and each pass has its own world, so no slots carry over
        // from the other mode.
        w.settings->canReorderItems = reorder;
        w.Open();
        RuntimeInventory& inv = w.inventory();
        inv.Add(1);
        inv.Add(2);
        inv.Add(4);
        inv.Remove(2);
        EXPECT_EQ(w.Slots(), reorder ? "1x1 - 4x1" : "1x1 4x1");
        inv.Add(3);  // fills the free slot
        EXPECT_EQ(w.Slots(), reorder ? "1x1 3x1 4x1" : "1x1 4x1 3x1");
        inv.Remove(4);
        // With reordering on, item 3 sits in the middle slot. Item 4 has to go first for that slot
        // to become the last one and be trimmed.
        inv.Remove(3);
        EXPECT_EQ(w.Slots(), "1x1") << "empty slots at the end are trimmed";
    }
}

TEST(RuntimeInventory, RemoveByIDTakesAmountsOrWholeStacks) {
    struct Row {
        int carried;
        int amount;
        bool setAmount;
        const char* slots;
    };
    // The flag decides whether the amount counts. With it, 5 - 2 leaves 3, 2 - 2 drops the slot,
    // and 0 takes nothing. Without it, the 2 is ignored and the whole stack goes.
    const Row rows[] = {{5, 2, true, "1x1 2x3"}, {2, 2, true, "1x1"}, {5, 2, false, "1x1"}, {5, 0, true, "1x1 2x5"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slots);
        InventoryWorld w;
        Standard(w);
        w.Open();
        w.inventory().Add(1);
        w.inventory().Add(2, row.carried);
        w.inventory().Remove(2, row.amount, row.setAmount);
        EXPECT_EQ(w.Slots(), row.slots);
    }
}

TEST(RuntimeInventory, SubscribersMayChangeTheSlotsWhileAnItemIsRemoved) {
    InventoryWorld w;
    Standard(w);
    w.settings->canReorderItems = true;
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(3, 3);
    inv.Add(1);
    // The first remove event empties the whole inventory under the walk.
    bool once = true;
    const SubscriptionId id = EventManager::OnInventoryRemove.Add([&](InvItem*, int) {
        if (!once) return;
        // The flag is cleared before RemoveAll, so that remove events raised from inside that call
        // return at once instead of starting it again.
        once = false;
        inv.RemoveAll();
    });
    // Three units in three slots are asked for, but the slots are gone after the first. The walk
    // must not hold on to positions or a length taken before the event.
    inv.Remove(3, 3, true);
    // The subscriber refers to local variables of this test, so it has to be taken off before they
    // go out of scope.
    EventManager::OnInventoryRemove.Remove(id);
    EXPECT_EQ(w.Slots(), "");
}

TEST(RuntimeInventory, RemovingAnItemClearsItsSelectionAndTheSelectionStaysValid) {
    InventoryWorld w;
    Standard(w);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(2, 4);
    inv.SelectItemByID(2);
    // The pointer is kept so that the stack can still be examined and passed to Remove once the
    // selection is gone.
    const InvItemPtr coin = inv.SelectedItem();
    EventLog events;

    inv.Remove(coin, 3);  // lowers the count, no event
    EXPECT_EQ(coin->count, 1);
    inv.Add(2, 4);
    // By item, an amount of 0 means the whole stack. By ID with the amount set, 0 takes nothing,
    // so the two forms are not interchangeable.
    inv.Remove(coin, 0);  // the whole stack
    EXPECT_FALSE(inv.SelectedItem());
    // The order matters: the deselection is reported before the coins are added again. The first
    // removal, from 4 to 1, has no remove line of its own.
    EXPECT_EQ(events.lines, (Strings{"deselect coin", "add coin 4", "remove coin 1"}));
    // The last selected item outlives its slot and is not reselected once gone.
    ASSERT_TRUE(inv.LastSelectedItem());
    EXPECT_EQ(inv.LastSelectedItem()->label, "coin");
    // The remembered item is still readable but no longer carried, so the call leaves the
    // selection empty.
    inv.ReselectLastItem();
    EXPECT_FALSE(inv.SelectedItem());
}

TEST(RuntimeInventory, RemoveAllAndByCategoryPassOverEmptyLeadingSlots) {
    InventoryWorld w;
    Standard(w);
    // Records 0 and 3 are the key and the note, which puts two items with a match between them
    // into category 5.
    w.manager().items[0].binID = 5;
    w.manager().items[3].binID = 5;
    w.settings->canReorderItems = true;
    w.Open();
    RuntimeInventory& inv = w.inventory();
    for (int id : {2, 1, 3, 4}) inv.Add(id);
    inv.Remove(2);
    ASSERT_EQ(w.Slots(), "- 1x1 3x1 4x1");
    inv.RemoveAllInCategory(5);
    // The key's slot stays as a gap because the match follows it, while the note's slot was last
    // and is trimmed.
    EXPECT_EQ(w.Slots(), "- - 3x1");
    inv.RemoveAll();
    EXPECT_EQ(w.Slots(), "");
}

TEST(RuntimeInventory, ReplacePutsTheNewItemInTheOldOnesSlot) {
    InventoryWorld w;
    Standard(w);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1);
    inv.Add(4);
    // The arguments are the new ID, the old ID and the amount: three coins take over slot 0 from
    // the key, and the note keeps its place.
    inv.Replace(2, 1, 3);
    EXPECT_EQ(w.Slots(), "2x3 4x1");
    inv.Replace(4, 2, 1);  // already carried: nothing at all
    EXPECT_EQ(w.Slots(), "2x3 4x1");
    // Item 9 is not carried, so there is no slot to take over and the key goes to the end.
    inv.Replace(1, 9, 1);  // nothing to replace: added
    EXPECT_EQ(w.Slots(), "2x3 4x1 1x1");
}

TEST(RuntimeInventory, SelectingTogglesButSelectingByIDDoesNot) {
    InventoryWorld w;
    Standard(w);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1);
    const InvItemPtr key = inv.GetItem(1);
    inv.SelectItem(key);
    // The second call with the same item puts it down again. Code that must end with the item
    // selected needs the ID form.
    inv.SelectItem(key);
    EXPECT_FALSE(inv.SelectedItem());
    inv.SelectItemByID(1);
    inv.SelectItemByID(1);
    EXPECT_EQ(inv.SelectedItem(), key);

    // A failed selection also drops the present one: the key was selected before this call and is
    // not afterwards.
    inv.SelectItemByID(4);
    EXPECT_FALSE(inv.SelectedItem());
    EXPECT_TRUE(w.Logged("Want to select inventory item note but player is not carrying it."));
    inv.SelectItemByID(77);  // no such item: named by its ID
    EXPECT_TRUE(w.Logged("Want to select inventory item with ID=77 but player is not carrying it."));
}

TEST(RuntimeInventory, UseAndLookRunTheItemsListsButNotInTheCraftingGrid) {
    InventoryWorld w;
    Standard(w);
    w.manager().items[0].useActionList = InventoryWorld::Logging("the key turns");
    w.manager().items[0].lookActionList = InventoryWorld::Logging("a brass key");
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1);
    inv.Add(4);
    inv.SelectItemByID(1);
    inv.Use(inv.GetItem(1));
    inv.Look(inv.GetItem(1));
    // The lists are started by Use and Look, and their log lines are looked for once a frame has
    // run.
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("the key turns"));
    EXPECT_TRUE(w.Logged("a brass key"));
    EXPECT_FALSE(inv.SelectedItem()) << "a use list deselects";

    inv.Use(inv.GetItem(4));  // no use list: selects it
    EXPECT_EQ(inv.SelectedItem(), inv.GetItem(4));

    // The log still holds the lines of the first use, which would make the check below fail, so it
    // is emptied first.
    w.driver().ClearLog();
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    // The key has left the carried slots, so it has to be fetched from the grid. The same Use call
    // now starts no list.
    inv.Use(inv.GetCraftingItem(1));
    w.driver().Run(1);
    EXPECT_FALSE(w.Logged("the key turns"));
}

class Combining : public testing::Test {
protected:
    void SetUp() override {
        // The hook combines with the line; the line names nothing.
        w.Item(1, "hook");
        w.Item(2, "line");
        w.Item(3, "stone");
        InvItem& hook = w.manager().items[0];
        // IDs and lists are paired by position: the stone is at 0 with no list, the line at 1 with
        // the fishing rod list. Reordering one list alone would break the pairs.
        hook.combineID = {3, 2};
        hook.combineActionList = {nullptr, InventoryWorld::Logging("a fishing rod")};
        hook.unhandledCombineActionList = InventoryWorld::Logging("the hook won't");
        w.manager().unhandledCombine = InventoryWorld::Logging("nothing happens");
        w.Open();
        for (int id : {1, 2, 3}) w.inventory().Add(id);
    }
    InvItemPtr Get(int id) { return w.inventory().GetItem(id); }
    InventoryWorld w;
};

TEST_F(Combining, TheSelectionDecidesWhichItemHostsTheCombination) {
    EventLog events;
    // The line is the host and has no combinations. The hook's list for the line is not tried from
    // this side, since reverse combinations are off.
    w.inventory().Combine(Get(2), Get(1), false);  // nothing selected: the line hosts
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("the hook won't")) << "the other item's unhandled list";
    EXPECT_FALSE(w.Logged("a fishing rod"));

    w.driver().ClearLog();
    // The stone takes no part in the combination. It is selected only because having a selection
    // makes the second argument the host.
    w.inventory().SelectItemByID(3);
    events.lines.clear();
    w.inventory().Combine(Get(2), Get(1), false);  // selected: the hook hosts
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("a fishing rod"));
    // The event names the arguments in the order they were passed, even though the second one is
    // the host here.
    EXPECT_EQ(events.lines.front(), "combine line hook");
    EXPECT_FALSE(w.inventory().SelectedItem());
}

TEST_F(Combining, ReverseCombinationsAndUnhandledOnesSelectTheHost) {
    w.inventory().Combine(Get(2), Get(1), false);
    EXPECT_EQ(w.inventory().SelectedItem(), Get(2)) << "the tapped item ends up selected";

    // The unhandled attempt left the line selected. Without this reset the hook would host, and
    // the reverse setting would not be put to the test.
    w.inventory().SetNull();
    w.settings->reverseInventoryCombinations = true;
    w.inventory().Combine(Get(2), Get(1), false);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("a fishing rod"));

    // A position of combineID without a list is passed over; one past the end of the lists too.
    w.manager().items[0].combineActionList.pop_back();
    w.driver().ClearLog();
    w.inventory().SetNull();
    // The hook hosts and finds the stone at position 0, where the list is null. The stone has no
    // unhandled list of its own, so the manager's general one runs.
    w.inventory().Combine(Get(1), Get(3), false);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("nothing happens"));
}

// Sharing works both ways: an ID added to the record shows on the item already carried, and
// clearing through the carried item empties the record. Code that edits these lists on one item
// changes them for the item type as a whole.
TEST_F(Combining, CarriedCopiesShareTheRecordsLists) {
    w.manager().items[1].combineID.push_back(3);
    EXPECT_EQ(Get(2)->CombineIDs(), (std::vector<int>{3}));
    Get(1)->CombineIDs().clear();
    EXPECT_TRUE(w.manager().items[0].combineID.empty());
}

TEST(Crafting, MakingAnItemUsesUpOnlyWhatTheRecipeNeeds) {
    InventoryWorld w;
    w.Item(1, "flour", true).selectSingle = true;
    w.Item(2, "egg", true);
    w.Item(3, "cake");
    Recipe& cake = w.manager().recipes.emplace_back();
    cake.resultID = 3;
    // The first two numbers of an ingredient are the item ID and the amount: two flour and one
    // egg.
    cake.ingredients = {{1, 2, 1}, {2, 1, 1}};
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1, 6);
    inv.Add(2, 1);
    // Three flour in each of two slots, one egg in a third.
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    for (int i = 0; i < 3; ++i) inv.TransferLocalToCrafting(inv.GetItem(1), 1);
    inv.TransferLocalToCrafting(inv.GetItem(2), 2);
    ASSERT_EQ(inv.GetCraftingItemCount(1), 6);
    ASSERT_EQ(w.Slots(), "");

    const Recipe* found = inv.CalculateRecipe(true);
    ASSERT_EQ(found, &w.manager().recipes[0]);
    inv.PerformCrafting(*found, false);
    // Six flour less the two in the recipe leaves four, although no single slot matches that
    // amount. The egg is used up, and the cake goes to the carried slots, which were empty.
    EXPECT_EQ(inv.GetCraftingItemCount(1), 4);
    EXPECT_EQ(inv.GetCraftingItemCount(2), 0);
    EXPECT_EQ(w.Slots(), "3x1");
}

TEST(Crafting, MatchingStopsAtTheFirstManualRecipeAndRefusesExtraItems) {
    InventoryWorld w;
    w.Item(1, "a", true);
    w.Item(2, "b");
    w.Item(3, "c");
    Recipe& manual = w.manager().recipes.emplace_back();
    manual.autoCreate = false;
    manual.resultID = 3;
    manual.ingredients = {{1, 3, 1}, {2, 1, 1}};
    Recipe& automatic = w.manager().recipes.emplace_back();
    automatic.resultID = 3;
    automatic.ingredients = {{1, 2, 1}};
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1, 2);
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    // The two units in the grid would satisfy the second recipe, but with true the search ends at
    // the manual recipe before it. With false it goes on and finds the match.
    EXPECT_EQ(inv.CalculateRecipe(true), nullptr);
    EXPECT_EQ(inv.CalculateRecipe(false), &w.manager().recipes[1]);
    inv.Add(2);
    inv.TransferLocalToCrafting(inv.GetItem(2), 1);
    EXPECT_EQ(inv.CalculateRecipe(false), nullptr) << "2 of 3 for the first; b is extra for the second";
}

TEST(Crafting, TheGridGivesItemsBackOneAtATimeOrAll) {
    InventoryWorld w;
    w.Item(1, "a", true).selectSingle = true;
    w.Item(2, "b");
    w.Item(3, "c");
    w.Item(4, "d");
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1, 2);
    inv.Add(2);
    inv.TransferLocalToCrafting(inv.GetItem(1), 0);
    inv.TransferLocalToCrafting(inv.GetItem(2), 0);  // an occupied slot gives its item back first
    // The unit of item 1 goes back to its stack, 1 + 1 = 2, before item 2 takes the grid slot.
    EXPECT_EQ(w.Slots(), "1x2");
    inv.TransferLocalToCrafting(inv.GetItem(1), 1);
    inv.TransferLocalToCrafting(inv.GetItem(1), 1);
    // One of the two units in grid slot 1 comes back and ends up selected, and the other stays in
    // the grid.
    inv.TransferCraftingToLocal(1, false, false);
    EXPECT_EQ(w.Slots(), "1x1");
    EXPECT_EQ(inv.SelectedItem(), inv.GetItem(1));

    // Clearing the grid returns every other entry per pass.
    inv.RemoveRecipes();
    inv.Add(3);
    inv.Add(4);
    for (int id : {2, 1, 3, 4}) inv.TransferLocalToCrafting(inv.GetItem(id), id + 10);
    ASSERT_EQ(inv.craftingItems.size(), 4u);
    // One unit of item 1 was left among the carried slots. It is removed here so that the final
    // order shows only what the grid returns.
    inv.RemoveAll();
    inv.RemoveRecipes();
    // The grid held 2, 1, 3, 4. The first pass returns 2 and 3, the next returns 1, and the last
    // returns 4.
    EXPECT_EQ(w.Slots(), "2x1 3x1 1x1 4x1") << "a singly selectable item went in one unit";
}

TEST(RuntimeInventory, TheSaveTextRebuildsTheSlotsAndTheSelection) {
    InventoryWorld w;
    Standard(w);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(2, 4);
    inv.Add(3, 2);
    inv.Add(1);
    inv.SelectItemByID(1);
    const std::string text = inv.CreateInventoryData();
    // Each slot is written as ID:count in slot order, so the two matches appear twice. The
    // selection is not part of this text.
    EXPECT_EQ(text, "2:4|3:1|3:1|1:1");
    MainData main;
    // The main data carries the selection, so loading needs both it and the slot text.
    inv.SaveMainData(main);

    // Emptying the inventory first means that the slots and the selection found afterwards can
    // only come from the saved data.
    inv.RemoveAll();
    inv.LoadSaveData(main, text);
    EXPECT_EQ(w.Slots(), "2x4 3x1 3x1 1x1");
    ASSERT_TRUE(inv.SelectedItem());
    EXPECT_EQ(inv.SelectedItem()->id, 1);
}

}  // namespace
}  // namespace Kelv::test
