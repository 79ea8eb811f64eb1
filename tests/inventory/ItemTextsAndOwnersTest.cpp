// What items say (translated labels, property labels), what an interaction nothing handles
// runs, and the items other characters carry, kept with the saved game.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "actions/InventoryActions.h"
#include "input/CursorManager.h"
#include "menus/MenuLabel.h"
#include "save/SaveSystem.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {
namespace {

TEST(ItemTexts, LabelsFollowTheLanguageAndPropertyLabelsShowTheChosenItemsValue) {
    InventoryWorld w;
    w.references->speechManager->languages = {"English", "German"};
    w.references->speechManager->languageIsRightToLeft = {false, false};
    // Language 0 is the original, so translationText starts at language 1: its entry 0 is the
    // German text.
    w.references->speechManager->lines = {{.lineID = 12, .text = "key", .translationText = {"Schluessel"}}};
    InvItem& key = w.Item(1, "key");
    // The line ID ties the item to that translation. In language 0 the alternative label wins over
    // "key", while in language 1 the line's translation wins over both.
    key.lineID = 12;
    key.altLabel = "brass key";
    InvVar weight;
    weight.id = 3;
    weight.type = VariableType::Integer;
    weight.val = 7;
    key.vars = {weight};
    w.Open();
    w.inventory().Add(1);
    const InvItemPtr carried = w.inventory().GetItem(1);
    EXPECT_EQ(carried->GetLabel(0), "brass key");
    EXPECT_EQ(carried->GetLabel(1), "Schluessel");

    MenuLabel label;
    label.labelType = Kelv_LabelType::InventoryProperty;
    label.itemPropertyID = 3;
    // PreDisplay works out the text and GetLabel returns it, so every change below needs another
    // PreDisplay before the label is read.
    label.PreDisplay(0, 0, false);
    EXPECT_EQ(label.GetLabel(0, 0), "") << "nothing selected";
    w.inventory().SelectItemByID(1);
    label.PreDisplay(0, 0, false);
    EXPECT_EQ(label.GetLabel(0, 0), "7");
    // The value is changed on the carried item, found by property ID 3 and not by position, and
    // the label reads it afresh.
    w.inventory().GetItem(1)->GetProperty(3)->val = 9;
    label.PreDisplay(0, 0, false);
    EXPECT_EQ(label.GetLabel(0, 0), "9") << "a changed value shows";
    label.itemPropertyID = 4;
    label.PreDisplay(0, 0, false);
    EXPECT_EQ(label.GetLabel(0, 0), "") << "no such property";
}

TEST(ItemTexts, AnInteractionNothingHandlesRunsTheCursorSettingsList) {
    InventoryWorld w;
    w.Item(1, "key");
    CursorManager& cursors = *w.references->cursorManager;
    cursors.cursorIcons = {{1, "Use"}, {2, "Look"}};
    cursors.unhandledInteractions = {{2, InventoryWorld::Logging("nothing to see")}};
    w.Open();
    w.inventory().Add(1);
    // The key has no interactions, so icon 2 is unhandled. The same call is made twice with only
    // the setting changed in between, which shows that it is read at each interaction.
    w.inventory().RunInteraction(w.inventory().GetItem(1), 2);
    w.driver().Run(1);
    EXPECT_FALSE(w.Logged("nothing to see")) << "only when unhandled icons are allowed";
    cursors.allowUnhandledIcons = true;
    w.inventory().RunInteraction(w.inventory().GetItem(1), 2);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("nothing to see"));
}

TEST(OtherCharacters, KeepTheirOwnItemsAndTheSavedGameKeepsThem) {
    InventoryWorld w;
    w.settings->playerSwitching = PlayerSwitching::Allow;
    w.Item(1, "coin", true);
    w.Item(2, "key");
    w.Open();
    RuntimeInventory& inv = w.inventory();
    inv.Add(1, 3, false, 5);
    inv.Add(2, 1, false, 5);
    // One coin of the three is taken, leaving 2, the count the check below is given. The last
    // argument of these calls is the character's ID; leaving it out means the current player, who
    // has no coins.
    inv.Remove(1, 1, true, 5);
    EXPECT_EQ(inv.GetCount(1, 5), 2);
    EXPECT_EQ(inv.GetCount(2, 5), 1);
    EXPECT_FALSE(inv.IsCarryingItem(1)) << "not the player's own";

    ActionInventoryCheck check;
    check.invID = 1;
    check.setPlayer = true;
    check.playerID = 5;
    check.doCount = true;
    check.intValue = 2;
    EXPECT_TRUE(check.CheckCondition());

    SaveSystem* save = ViriZeredoz::saveSystem();
    save->SaveGame(1);
    // The save gets frames to finish before the items change, or the change could end up in it.
    w.driver().Run(5);
    // Removing the key gives the load something to restore, from 0 back to 1. The coins were not
    // touched and must still be 2, not 4, so loading replaces the character's items instead of
    // adding to them.
    inv.Remove(2, 1, false, 5);
    EXPECT_EQ(inv.GetCount(2, 5), 0);
    save->LoadGame(1);
    w.driver().Run(10);
    EXPECT_EQ(inv.GetCount(2, 5), 1);
    EXPECT_EQ(inv.GetCount(1, 5), 2);
}

}  // namespace
}  // namespace Kelv::test
