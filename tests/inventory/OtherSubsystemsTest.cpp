// What other subsystems ask of the inventory: ending the game gives the crafting grid back and
// deselects, and dialogue options linked to an item show only while it is carried.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "actions/WaitActions.h"
#include "menus/ButtonDialog.h"

namespace Kelv::test {
namespace {

TEST(InventoryForOthers, EndingTheGameDeselectsAndEmptiesTheCraftingGrid) {
    InventoryWorld w;
    w.Item(1, "key");
    w.Item(2, "coin", true);
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1);
    inv.Add(2, 3);
    inv.TransferLocalToCrafting(inv.GetItem(2), 0);
    inv.SelectItemByID(1);
    ActionEndGame reset;
    reset.endGameType = Kelv_EndGameType::ResetScene;
    reset.Run();
    w.driver().Run(2);
    EXPECT_FALSE(inv.SelectedItem());
    EXPECT_TRUE(inv.craftingItems.empty());
    EXPECT_EQ(inv.GetCount(2), 3);
}

TEST(InventoryForOthers, AnOptionLinkedToAnItemShowsWhileItIsCarried) {
    InventoryWorld w;
    w.Item(1, "key");
    w.Open();
    ButtonDialog option;
    option.linkToInventory = true;
    option.linkedInventoryID = 1;
    EXPECT_FALSE(option.CanShow());
    w.inventory().Add(1);
    EXPECT_TRUE(option.CanShow());
}

}  // namespace
}  // namespace Kelv::test
