// Using the selected item on a hotspot: its inventory button, else the unhandled lists.

#include <gtest/gtest.h>

#include "InventoryWorld.h"
#include "actions/Interaction.h"
#include "input/PlayerInteraction.h"

namespace Kelv::test {
namespace {

// Each call adds its own list to the object, so the logged text shows which button was chosen. For
// a use button the item ID plays no part, and 0 is passed.
Button ForItem(int invID, engine::GameObject& on, const std::string& text) {
    auto* list = on.AddComponent<Interaction>();
    list->actionListType = ActionListType::RunInBackground;
    auto comment = std::make_unique<ActionComment>();
    comment->commentText = text;
    list->actions.push_back(std::move(comment));
    Button b;
    b.invID = invID;
    b.interaction = engine::Ref<Interaction>(list);
    return b;
}

TEST(ItemOnHotspot, ATapWithAnItemSelectedRunsThatItemsButtonOrItsUnhandledList) {
    InventoryWorld w([](engine::Scene& scene) {
        Hotspot* door = InputWorld::MakeHotspot(scene, "Door", 360, 640, 200, 300);
        door->provideUseInteraction = true;
        door->useButtons = {ForItem(0, door->gameObject(), "the door is locked")};
        door->provideInvInteraction = true;
        door->invButtons = {ForItem(1, door->gameObject(), "the key turns")};
    });
    w.Item(1, "key");
    w.Item(2, "coin");
    // This is an index, not an ID: position 1 is the coin, whose ID is 2. It is reached once both
    // records exist, so no reference is held while the list grows.
    w.manager().items[1].unhandledActionList = InventoryWorld::Logging("the coin does not fit");
    w.Open();
    w.inventory().Add(1);
    w.inventory().Add(2);

    w.inventory().SelectItemByID(1);
    w.driver().Tap(360, 640);
    w.driver().Run(2);
    EXPECT_TRUE(w.Logged("the key turns"));
    EXPECT_FALSE(w.Logged("the door is locked"));

    w.driver().Run(10);  // past the pause between clicks
    // The door has no inventory button for item 2, so the coin's own unhandled list runs. The
    // door's use button must stay out of it: with an item selected, a tap does not fall back to
    // the plain use interaction.
    w.inventory().SelectItemByID(2);
    w.driver().Tap(360, 640);
    w.driver().Run(2);
    EXPECT_TRUE(w.Logged("the coin does not fit"));
    EXPECT_FALSE(w.Logged("the door is locked"));
}

}  // namespace
}  // namespace Kelv::test
