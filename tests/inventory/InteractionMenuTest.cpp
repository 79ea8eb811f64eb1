// Interaction menus: opened for a hotspot or an item they show only the icons it offers, a tap
// on an icon runs that interaction, re-opening for something else waits for the closing fade;
// the hotspot label, items offered for a hotspot and collected documents in boxes.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "actions/Interaction.h"
#include "input/CursorManager.h"
#include "input/PlayerInteraction.h"
#include "menus/Document.h"
#include "menus/Menu.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv::test {
namespace {

// Each call adds a further Interaction component, so one object can hold several lists, and the
// object owns them. The logged text is what tells a test which list ran.
Interaction* Logging(engine::GameObject& on, const std::string& text) {
    auto* list = on.AddComponent<Interaction>();
    list->actionListType = ActionListType::RunInBackground;
    auto comment = std::make_unique<ActionComment>();
    comment->commentText = text;
    list->actions.push_back(std::move(comment));
    return list;
}

// The button only refers to the list, which stays with its game object. Use buttons are told apart
// by iconID and inventory buttons by invID, so the one that does not apply keeps a filler value: 0
// for the item of a use button, -1 for the icon of an inventory button.
Button ButtonOf(Interaction* list, int iconID, int invID = 0) {
    Button b;
    b.interaction = engine::Ref<Interaction>(list);
    b.iconID = iconID;
    b.invID = invID;
    return b;
}

// A door at (200, 300) that can be used (icon 1), pushed (icon 3, disabled) and opened with the
// key (item 1); a lamp at (500, 300) that can be looked at (icon 2). The "Verbs" menu holds one
// icon element per icon and a box of the items the hotspot takes.
class InteractionMenus : public testing::Test {
protected:
    // The lambda stores into door and lamp, which are declared after w and so are set to nullptr
    // once w has been constructed. What it stores lasts only if it runs later than that, so tests
    // read the two pointers after Open().
    InteractionMenus()
        : w([this](engine::Scene& scene) {
              door = InventoryWorld::MakeHotspot(scene, "Door", 200, 300);
              door->hotspotName = "door";
              door->provideUseInteraction = true;
              door->provideInvInteraction = true;
              Button push = ButtonOf(Logging(door->gameObject(), "door pushed"), 3);
              push.isDisabled = true;
              door->useButtons = {ButtonOf(Logging(door->gameObject(), "door used"), 1), push};
              door->invButtons = {ButtonOf(Logging(door->gameObject(), "key in the door"), -1, 1)};
              lamp = InventoryWorld::MakeHotspot(scene, "Lamp", 500, 300);
              lamp->provideUseInteraction = true;
              lamp->useButtons = {ButtonOf(Logging(lamp->gameObject(), "lamp looked at"), 2)};
          }) {
        w.settings->interactionMethod = Kelv_InteractionMethod::ChooseHotspotThenInteraction;
        w.settings->inventoryInteractions = InventoryInteractions::Multiple;
        w.references->cursorManager->cursorIcons = {{1, "Use"}, {2, "Look"}, {3, "Push"}};
        InvItem& key = w.Item(1, "key");
        // The key's record is completed before the coin is added, because adding an item may move
        // the list and leave the reference dangling.
        key.interactions = {{InventoryWorld::Logging("key looked at"), {2, "Look"}}};
        w.Item(2, "coin");
        Menu& designed = w.references->menuManager->menus.emplace_back();
        designed.title = "Verbs";
        designed.appearType = AppearType::OnInteraction;
        // The titles "Icon 1" to "Icon 3" are the names by which Shown() and the simulated clicks
        // find these elements, so title and icon ID have to stay in step.
        for (int icon = 1; icon <= 3; ++icon) {
            auto element = std::make_unique<MenuInteraction>();
            element->title = "Icon " + std::to_string(icon);
            element->iconID = icon;
            designed.elements.push_back(std::move(element));
        }
        auto box = std::make_unique<MenuInventoryBox>();
        box->title = "Takes";
        box->inventoryBoxType = Kelv_InventoryBoxType::HotspotBased;
        designed.elements.push_back(std::move(box));
    }
    // Changes to the designed menus belong before this call, since the running menu is looked up
    // here. A failed assertion leaves only this helper, not the test that called it.
    void Open() {
        w.Open();
        menu = ViriZeredoz::playerMenus()->GetMenuWithName("Verbs");
        ASSERT_NE(menu, nullptr);
    }
    // The name must exist in the menu, because the result is dereferenced without a check.
    MenuElement& Element(const std::string& name) { return *menu->GetElementWithName(name); }
    // Which icon elements show, as their icon IDs.
    std::string Shown() {
        // The digits come in icon order: a menu showing Use and Push but not Look gives "13", and
        // one showing no icon gives an empty text.
        std::string out;
        for (int icon = 1; icon <= 3; ++icon) {
            if (Element("Icon " + std::to_string(icon)).IsVisible()) out += std::to_string(icon);
        }
        return out;
    }
    PlayerMenus& menus() { return *ViriZeredoz::playerMenus(); }
    InventoryWorld w;
    Hotspot* door = nullptr;
    Hotspot* lamp = nullptr;
    Menu* menu = nullptr;
};

TEST_F(InteractionMenus, ATapOnAHotspotOpensItsMenuWithTheIconsItOffersAndATapOnAnIconRunsIt) {
    Open();
    // The tap takes effect while frames run, so each tap or click is followed by Run before
    // anything is checked.
    w.driver().Tap(200, 300);
    w.driver().Run(1);
    EXPECT_TRUE(menu->IsOn());
    EXPECT_TRUE(menus().IsInteractionMenuOn());
    EXPECT_EQ(menu->TargetHotspot(), door);
    EXPECT_EQ(Shown(), "1") << "the disabled push is not offered";
    EXPECT_FALSE(Element("Takes").IsVisible()) << "the player carries nothing the door takes";

    menus().SimulateClick("Verbs", "Icon 1", 0);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("door used"));
    EXPECT_FALSE(menu->IsEnabled()) << "choosing an icon closes the menu";

    // These frames separate one tap from the next; a tap following too closely on the last would
    // fall into the pause between clicks.
    w.driver().Run(10);
    w.driver().Tap(500, 300);
    w.driver().Run(1);
    EXPECT_EQ(Shown(), "2");
    w.driver().Run(10);
    // A tap on empty ground closes the lamp's menu without choosing anything, which is why the
    // lamp's list must not have run.
    w.driver().Tap(700, 1100);  // nothing there
    w.driver().Run(1);
    EXPECT_FALSE(menu->IsEnabled());
    EXPECT_FALSE(w.Logged("lamp looked at"));
}

TEST_F(InteractionMenus, WithoutAutoHideEveryIconKeepsItsVisibility) {
    // The lamp offers only icon 2, so with hiding on the result would be "2"; with it off, icons 1
    // and 3 stay visible as well.
    w.settings->autoHideInteractionIcons = false;
    Open();
    menus().EnableInteractionMenus(lamp);
    EXPECT_EQ(Shown(), "123");
}

TEST_F(InteractionMenus, ReopeningForAnotherHotspotClosesFirstAndRefillsOnceTheFadeEnded) {
    // Without a fade time the closing phase could not be observed. The 20 frames below let the
    // menu finish opening for the door before the lamp is requested.
    w.references->menuManager->menus.front().fadeSpeed = 0.2f;
    Open();
    menus().EnableInteractionMenus(door);
    w.driver().Run(20);
    ASSERT_TRUE(menu->IsOn());
    menus().EnableInteractionMenus(lamp);
    // One frame after the request the menu is still fading out, and its icons must not change
    // while the player can see them. The 40 frames that follow outlast the fade, after which the
    // menu opens for the lamp without a second request.
    w.driver().Run(1);
    EXPECT_TRUE(menu->IsFadingOut());
    EXPECT_EQ(Shown(), "1") << "still the door's until the fade ends";
    w.driver().Run(40);
    EXPECT_TRUE(menu->IsOn());
    EXPECT_EQ(menu->TargetHotspot(), lamp);
    EXPECT_EQ(Shown(), "2");
}

TEST_F(InteractionMenus, AnItemsMenuRunsTheItemsInteractionAndTheBoxUsesItemsOnTheHotspot) {
    Open();
    w.inventory().Add(1);
    w.inventory().Add(2);
    // Given an item instead of a hotspot, the menu takes its icons from the item's own
    // interactions. The key has one, for icon 2.
    menus().EnableInteractionMenus(w.inventory().GetItem(1));
    EXPECT_EQ(Shown(), "2");
    menus().SimulateClick("Verbs", "Icon 2", 0);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("key looked at"));
    EXPECT_FALSE(menu->IsEnabled());

    menus().EnableInteractionMenus(door);
    // Casting to a reference throws if the element is of another type, so the test stops there.
    // The size is asserted before front() is used, as front() on an empty list is undefined.
    auto& takes = dynamic_cast<MenuInventoryBox&>(Element("Takes"));
    ASSERT_TRUE(takes.IsVisible());
    ASSERT_EQ(takes.items.size(), 1u) << "only the key, which the door takes";
    EXPECT_EQ(takes.items.front()->id, 1);
    // Slot 0 is the key, the single item left after the coin was filtered out. The click uses it
    // on the door the menu was opened for, with no item selected beforehand.
    menus().SimulateClick("Verbs", "Takes", 0);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("key in the door"));
    EXPECT_FALSE(menu->IsEnabled());
}

TEST_F(InteractionMenus, UnderContextSensitiveAnIconOnlyWarns) {
    Open();
    menus().EnableInteractionMenus(door);
    // The method changes only after the menu has opened, so the warning shows that the setting is
    // read at the moment of the click.
    w.settings->interactionMethod = Kelv_InteractionMethod::ContextSensitive;
    menus().SimulateClick("Verbs", "Icon 1", 0);
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("This element is not compatible with the Context-Sensitive interaction method."));
    EXPECT_FALSE(w.Logged("door used"));
}

TEST_F(InteractionMenus, AnIconTheHotspotDoesNotOfferRunsTheCursorSettingsUnhandledList) {
    CursorManager& cursors = *w.references->cursorManager;
    cursors.allowUnhandledIcons = true;
    cursors.unhandledInteractions = {{3, InventoryWorld::Logging("it will not move")}};
    Open();
    // The interaction is called directly because the menu would not show these icons. A disabled
    // button counts as not offered, so icon 3 goes to the unhandled list instead of the button's
    // own. Icon 2 has neither a button on the door nor an unhandled list, and the call must simply
    // pass.
    ViriZeredoz::playerInteraction()->UseHotspot(door, 3);  // push is disabled on the door
    ViriZeredoz::playerInteraction()->UseHotspot(door, 2);  // no unhandled list for looking
    w.driver().Run(1);
    EXPECT_TRUE(w.Logged("it will not move"));
    EXPECT_FALSE(w.Logged("door pushed"));
}

TEST_F(InteractionMenus, TheHotspotLabelNamesTheHotspotAndTheSelectedItem) {
    Menu& shows = w.references->menuManager->menus.emplace_back();
    shows.title = "Label";
    shows.appearType = AppearType::OnHotspot;
    auto label = std::make_unique<MenuLabel>();
    label->title = "Text";
    label->labelType = Kelv_LabelType::Hotspot;
    shows.elements.push_back(std::move(label));
    Open();
    Menu* labelMenu = menus().GetMenuWithName("Label");
    w.driver().Tap(200, 300);
    w.driver().Run(2);
    EXPECT_EQ(ViriZeredoz::playerInteraction()->interactionLabel, "door");
    EXPECT_TRUE(labelMenu->IsOn());
    EXPECT_EQ(labelMenu->GetElementWithName("Text")->GetLabel(0, 0), "door");
    // No second tap is made: the door is still the current hotspot, and selecting the key changes
    // the label within one frame.
    w.inventory().Add(1);
    w.inventory().SelectItemByID(1);
    w.driver().Run(1);
    EXPECT_EQ(ViriZeredoz::playerInteraction()->interactionLabel, "Use key on door");
}

TEST(CollectedDocumentBoxes, ShowTheCollectedDocumentsAndATapOpensOne) {
    InventoryWorld w;
    // This reference is not used after the map is added, because growing the list may move the
    // letter.
    Document& letter = w.manager().documents.emplace_back();
    letter.ID = 4;
    letter.title = "Letter";
    Document& map = w.manager().documents.emplace_back();
    map.ID = 7;
    map.title = "Map";
    w.Open();
    RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
    // Only the second document is collected, so slot 0 must show the map with ID 7. A box listing
    // all defined documents would show the letter there instead.
    documents->AddToCollection(w.manager().documents[1]);
    MenuInventoryBox box;
    box.inventoryBoxType = Kelv_InventoryBoxType::CollectedDocuments;
    // The box belongs to no running menu, so nothing else fills it; it has to be refilled by hand
    // after the collection changes.
    box.ResetItems();
    EXPECT_EQ(box.GetLabel(0, 0), "Map");
    EXPECT_EQ(box.GetLabel(1, 0), "");
    Menu holder;
    box.ProcessClick(holder, 1, MouseState::SingleClick);  // beyond the documents: nothing
    EXPECT_EQ(documents->ActiveDocument(), nullptr);
    box.ProcessClick(holder, 0, MouseState::SingleClick);
    ASSERT_NE(documents->ActiveDocument(), nullptr);
    EXPECT_EQ(documents->ActiveDocument()->ID, 7);
}

}  // namespace
}  // namespace Kelv::test
