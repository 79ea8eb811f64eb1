// The inventory box: which entries it shows, what a slot's count says, and what taps do, for
// carried items and for a container's contents.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "inventory/Container.h"
#include "menus/Menu.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"

namespace Kelv::test {
namespace {

// Each entry as its item ID ("-" for an empty entry).
std::string Entries(const MenuInventoryBox& box) {
    std::string out;
    for (const InvItemPtr& item : box.items) {
        if (!out.empty()) out += " ";
        // An empty entry still prints, so a padded box can be told from an empty one: no entries
        // give "", a single empty entry gives "-".
        out += item ? std::to_string(item->id) : "-";
    }
    return out;
}

// Items 1..5; 2 is a counted stack that is selected singly, 5 sits in category 1.
class InventoryBox : public testing::Test {
protected:
    void SetUp() override {
        // The records are complete before Open runs, and Open is kept apart from SetUp so that a
        // test can still change settings first. The record list counts from 0, so items[1] is item
        // 2.
        for (int id = 1; id <= 5; ++id) w.Item(id, "item " + std::to_string(id), id == 2);
        w.manager().items[1].selectSingle = true;
        w.manager().items[4].binID = 1;
        w.manager().items[0].useActionList = InventoryWorld::Logging("item 1 used");
    }
    void Open() {
        w.Open();
        // The slots now read 1x1 2x3 3x1 4x1 5x1. Slot n holds item n + 1, and the tap tests rely
        // on that.
        for (int id = 1; id <= 5; ++id) w.inventory().Add(id, id == 2 ? 3 : 1);
    }
    RuntimeInventory& inv() { return w.inventory(); }
    InventoryWorld w;
    MenuInventoryBox box;
};

TEST_F(InventoryBox, EntriesFillWholePagesLeaveTheGridOutAndFilterCategories) {
    Open();
    box.maxSlots = 4;
    box.limitMaxScroll = false;
    box.ResetItems();
    // Five entries on pages of four need two pages, so three empty entries make up the eight.
    EXPECT_EQ(Entries(box), "1 2 3 4 5 - - -");
    box.limitMaxScroll = true;
    inv().TransferLocalToCrafting(inv().GetItem(3), 0);
    box.ResetItems();
    EXPECT_EQ(Entries(box), "1 2 4 5");
    box.limitToCategory = true;
    box.categoryIDs = {1};
    box.ResetItems();
    // One match stays one entry although a page holds four, because limitMaxScroll is on by now.
    EXPECT_EQ(Entries(box), "5");

    MenuInventoryBox last;
    last.inventoryBoxType = Kelv_InventoryBoxType::DisplayLastSelected;
    inv().SelectItemByID(4);
    // Clearing the selection keeps the memory of the last selected item, and this box type shows
    // that item.
    inv().SetNull();
    last.ResetItems();
    EXPECT_EQ(Entries(last), "4");
    inv().Remove(4);
    last.ResetItems();
    EXPECT_EQ(Entries(last), "") << "only while it is still carried";
}

// The selected unit of a singly selected stack is left out: 3 carried less 1 in hand shows 2. Item
// 1 has no count and slot 9 lies past the five entries, so both give empty text.
TEST_F(InventoryBox, ACountShowsWithoutTheUnitInHand) {
    Open();
    box.ResetItems();
    EXPECT_EQ(box.GetCount(1), "3");
    EXPECT_EQ(box.GetCount(0), "");
    EXPECT_EQ(box.GetCount(9), "");
    inv().SelectItemByID(2);
    EXPECT_EQ(box.GetCount(1), "2");
}

TEST_F(InventoryBox, TapsUseCombineAndDeselectAndEmptySlotsOnlyDeselect) {
    Open();
    box.maxSlots = 8;
    box.ResetItems();
    const auto tap = [&](int slot, MouseState state = MouseState::SingleClick) {
        box.HandleDefaultClick(state, slot, Kelv_InteractionMethod::ContextSensitive);
    };
    tap(0);  // a use list: it runs
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("item 1 used"));
    tap(2);  // none: it is selected
    EXPECT_EQ(inv().SelectedItem(), inv().GetItem(3));
    // The log is created after item 3 was selected, so its first line comes from the next tap. The
    // selected item is named before the tapped one.
    EventLog events;
    tap(3);
    ASSERT_FALSE(events.lines.empty());
    EXPECT_EQ(events.lines.front(), "combine item 3 item 4");
    // Combining can change the selection, so item 3 is selected afresh. A right click on another
    // item then deselects where a single click would combine.
    inv().SelectItemByID(3);
    tap(3, MouseState::RightClick);
    EXPECT_FALSE(inv().SelectedItem());

    // Beyond the entries: with reordering off only a deselect.
    inv().SelectItemByID(1);
    // Slot 7 is on the page of eight but past the five entries. Item 1 is put down without moving,
    // as the slot text shows.
    tap(7);
    EXPECT_FALSE(inv().SelectedItem());
    EXPECT_EQ(w.Slots(), "1x1 2x3 3x1 4x1 5x1");
    tap(40);
    EXPECT_FALSE(inv().SelectedItem());
}

TEST_F(InventoryBox, WithReorderingATapOnAnEmptySlotMovesTheSelectedItemThere) {
    w.settings->canReorderItems = true;
    Open();
    box.maxSlots = 8;
    box.ResetItems();
    inv().SelectItemByID(1);
    box.HandleDefaultClick(MouseState::SingleClick, 6, Kelv_InteractionMethod::ContextSensitive);
    // Slots count from 0. Item 1 leaves slot 0 empty, and an empty slot 5 is added so that it can
    // land in slot 6.
    EXPECT_EQ(w.Slots(), "- 2x3 3x1 4x1 5x1 - 1x1");
    EXPECT_FALSE(inv().SelectedItem());
}

TEST_F(InventoryBox, AContainerBoxLinesUpWithTheEntriesAndTakesOnlyWhatThePlayerGets) {
    Open();
    Container* chest = engine::GameObject::Create("Chest")->AddComponent<Container>();
    // Each entry starts with the linked item ID and the count. The fixture defines no item 9.
    chest->items = {{9, 1, 0}, {2, 4, 1}, {1, 1, 2}};
    box.inventoryBoxType = Kelv_InventoryBoxType::Container;
    box.overrideContainer = chest;
    box.ResetItems();
    // The placeholder keeps box slots and chest entries on the same index. Without it, a tap on
    // slot 1 would reach the wrong chest entry.
    EXPECT_EQ(Entries(box), "- 2 1") << "the undefined item keeps its place";

    box.ClickContainer(MouseState::SingleClick, 0);  // undefined: refused, kept
    box.ClickContainer(MouseState::SingleClick, 2);  // the player has the key already: refused
    EXPECT_EQ(chest->items.size(), 3u);
    box.ClickContainer(MouseState::SingleClick, 1);  // one unit of a singly selected stack
    // One unit moves, so the chest goes from 4 to 3 and the player from 3 to 4. The unit taken is
    // selected, which turns the next tap into a deposit.
    EXPECT_EQ(chest->GetCount(2), 3);
    EXPECT_EQ(inv().GetCount(2), 4);
    EXPECT_EQ(inv().SelectedItem(), inv().GetItem(2));

    // The selected item goes in at the tapped entry, one unit at a time.
    box.ClickContainer(MouseState::SingleClick, 1);
    EXPECT_EQ(chest->GetCount(2), 4);
    EXPECT_EQ(inv().GetCount(2), 3);
    inv().SelectItemByID(4);
    box.ClickContainer(MouseState::SingleClick, 0);
    EXPECT_EQ(chest->items[0].linkedID, 4);
    EXPECT_FALSE(inv().IsCarryingItem(4));
}

TEST(ContainerMenus, OpeningAContainerShowsItsMenuAndClosingTheMenuClosesIt) {
    InventoryWorld w;
    w.Item(1, "key");
    w.Item(2, "coin", true);
    Menu& designed = w.references->menuManager->menus.emplace_back();
    designed.title = "Chest";
    designed.appearType = AppearType::OnContainer;
    auto box = std::make_unique<MenuInventoryBox>();
    box->inventoryBoxType = Kelv_InventoryBoxType::Container;
    designed.elements.push_back(std::move(box));
    w.Open();
    Container* chest = engine::GameObject::Create("Chest")->AddComponent<Container>();
    chest->items = {{1, 1, 0}};
    Container* drawer = engine::GameObject::Create("Drawer")->AddComponent<Container>();
    drawer->items = {{2, 5, 0}};

    Menu* menu = ViriZeredoz::playerMenus()->GetMenuWithName("Chest");
    ASSERT_NE(menu, nullptr);
    // Frames pass with no container open, which proves that the menu stays off until one is
    // opened.
    w.driver().Run(2);
    EXPECT_FALSE(menu->IsOn());
    chest->Interact();
    w.driver().Run(2);
    EXPECT_TRUE(menu->IsOn());
    auto* shown = dynamic_cast<MenuInventoryBox*>(menu->elements.front().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Entries(*shown), "1");
    drawer->Interact();  // another container: the open menu shows its entries
    // No frame is run after the drawer opens, so the entries have to be refreshed within Interact
    // itself.
    EXPECT_EQ(Entries(*shown), "2");

    menu->TurnOff(false);
    EXPECT_EQ(ViriZeredoz::playerInput()->activeContainer.Get(), nullptr);
}

}  // namespace
}  // namespace Kelv::test
