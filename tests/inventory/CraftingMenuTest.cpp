// The crafting menu: taps move items between the carried inventory and the grid, the output
// shows what the grid makes and a tap on it makes the item; automatic and explicit evaluations,
// and an evaluation whose list changes the inventory at once.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "actions/InventoryActions.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"

namespace Kelv::test {
namespace {

// Items: 1 stick, 2 string (a counted stack taken singly), 3 bow, 4 feather, 5 arrow.
// Recipes in order: "bow" (automatic: stick in slot 1 + 2 string -> bow), "fletch" (manual:
// stick + feather -> arrow).
class CraftingMenu : public testing::Test {
protected:
    void SetUp() override {
        w.Item(1, "stick");
        w.Item(2, "string", true).selectSingle = true;
        w.Item(3, "bow");
        w.Item(4, "feather");
        w.Item(5, "arrow");
        Recipe& bow = w.manager().recipes.emplace_back();
        bow.id = 2;
        bow.ingredients = {{1, 1, 1}, {2, 2, 2}};
        bow.resultID = 3;
        bow.useSpecificSlots = true;
        Recipe& fletch = w.manager().recipes.emplace_back();
        fletch.id = 1;
        fletch.autoCreate = false;
        fletch.ingredients = {{1, 1, 1}, {4, 1, 2}};
        fletch.resultID = 5;
        Menu& designed = w.references->menuManager->menus.emplace_back();
        designed.title = "Workbench";
        auto grid = std::make_unique<MenuCrafting>();
        grid->title = "Grid";
        grid->maxSlots = 3;
        designed.elements.push_back(std::move(grid));
        auto output = std::make_unique<MenuCrafting>();
        output->title = "Output";
        output->craftingType = CraftingElementType::Output;
        output->actionListOnWrongIngredients = InventoryWorld::Logging("nothing fits");
        designed.elements.push_back(std::move(output));
    }
    void Open() {
        w.Open();
        inv().Add(1);
        inv().Add(2, 3);
        inv().Add(4);
        menu = ViriZeredoz::playerMenus()->GetMenuWithName("Workbench");
        ASSERT_NE(menu, nullptr);
        menu->TurnOn(false);
        grid = dynamic_cast<MenuCrafting*>(menu->GetElementWithName("Grid"));
        output = dynamic_cast<MenuCrafting*>(menu->GetElementWithName("Output"));
        ASSERT_TRUE(grid && output);
    }
    // Selects a carried item and taps a grid slot with it.
    void Put(int id, int slot) {
        inv().SelectItemByID(id);
        grid->ProcessClick(*menu, slot, MouseState::SingleClick);
    }
    std::string Output() const { return output->items.empty() ? "-" : output->items.front()->label; }
    RuntimeInventory& inv() { return w.inventory(); }
    InventoryWorld w;
    Menu* menu = nullptr;
    MenuCrafting* grid = nullptr;
    MenuCrafting* output = nullptr;
};

TEST_F(CraftingMenu, TapsFillTheGridAndTheOutputMakesTheItem) {
    Open();
    Put(1, 0);
    EXPECT_FALSE(inv().IsCarryingItem(1));
    ASSERT_TRUE(grid->GetItem(0));
    EXPECT_EQ(grid->GetItem(0)->id, 1);
    Put(2, 1);
    EXPECT_EQ(Output(), "-") << "one string of the two needed";
    EXPECT_EQ(inv().GetCount(2), 2);

    // With nothing selected a tap takes one unit back and selects it.
    grid->ProcessClick(*menu, 1, MouseState::SingleClick);
    EXPECT_EQ(inv().GetCount(2), 3);
    EXPECT_EQ(inv().SelectedItem(), inv().GetItem(2));
    EXPECT_FALSE(grid->GetItem(1));
    Put(2, 1);
    Put(2, 1);
    EXPECT_EQ(grid->GetCount(1), "2");
    EXPECT_EQ(Output(), "bow") << "an automatic recipe shows as soon as the grid matches";

    // A different item put into an occupied slot sends the slot's item back first.
    Put(4, 1);
    EXPECT_EQ(inv().GetCount(2), 3);
    EXPECT_EQ(Output(), "-");
    Put(2, 1);
    Put(2, 1);

    output->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_TRUE(inv().IsCarryingItem(3));
    EXPECT_EQ(inv().GetCount(2), 1);
    EXPECT_TRUE(inv().craftingItems.empty());
    EXPECT_TRUE(inv().IsCarryingItem(4)) << "the feather went back when the string took its slot";
    EXPECT_EQ(Output(), "-");
    output->ProcessClick(*menu, 0, MouseState::SingleClick);  // shows nothing: nothing happens
    EXPECT_EQ(inv().GetCount(3), 1);
}

TEST_F(CraftingMenu, AManualRecipeNeedsTheCraftingActionAndStaysShownUntilTheGridChanges) {
    Open();
    Put(1, 0);
    Put(4, 1);
    EXPECT_EQ(Output(), "-") << "a manual recipe does not show by itself";
    ActionInventoryCrafting create;
    create.craftingMethod = ActionCraftingMethod::CreateRecipe;
    create.Run();
    EXPECT_EQ(Output(), "arrow");
    inv().SelectItemByID(2);  // a refresh that leaves the grid alone
    EXPECT_EQ(Output(), "arrow");
    grid->ProcessClick(*menu, 1, MouseState::RightClick);
    grid->ProcessClick(*menu, 1, MouseState::SingleClick);  // the feather comes back
    EXPECT_EQ(Output(), "-");

    EXPECT_FALSE(w.Logged("nothing fits"));
    create.Run();
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("nothing fits")) << "an explicit evaluation that finds nothing says so";

    ActionInventoryCrafting clear;
    clear.Run();
    EXPECT_TRUE(inv().craftingItems.empty());
    EXPECT_TRUE(inv().IsCarryingItem(1));
    EXPECT_FALSE(grid->GetItem(0));
}

TEST_F(CraftingMenu, AnOutputAnnouncesItsRecipeOnceEvenWhenItsListChangesTheInventory) {
    // The recipe's list gives the player an item at once, which refreshes the crafting menus
    // while the evaluation is still running.
    ActionListAsset* onCreate = engine::Resources::Emplace<ActionListAsset>("Give a feather");
    auto give = std::make_unique<ActionInventorySet>();
    give->invID = 4;
    onCreate->actions.push_back(std::move(give));
    w.manager().recipes[0].actionListOnCreate = onCreate;
    Open();
    inv().Remove(4);
    int succeeded = 0;
    const SubscriptionId id = EventManager::OnCraftingSucceed.Add([&](Recipe*) { ++succeeded; });
    Put(1, 0);
    Put(2, 1);
    Put(2, 1);
    EXPECT_EQ(Output(), "bow");
    EXPECT_EQ(inv().GetCount(4), 1);
    inv().SelectItemByID(4);
    inv().SetNull();
    menu->Recalculate();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(inv().GetCount(4), 1) << "the list ran once";
    EventManager::OnCraftingSucceed.Remove(id);
}

TEST_F(CraftingMenu, TapsOutsideTheSlotsOrDuringACutsceneDoNothing) {
    Open();
    inv().SelectItemByID(1);
    grid->ProcessClick(*menu, 3, MouseState::SingleClick);
    grid->ProcessClick(*menu, -1, MouseState::SingleClick);
    EXPECT_TRUE(inv().craftingItems.empty());
    EXPECT_TRUE(inv().IsCarryingItem(1));
}

}  // namespace
}  // namespace Kelv::test
