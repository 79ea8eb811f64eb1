#pragma once
// The settings that the inventory reads: how items are selected, used and combined. Part of the
// settings asset (SettingsManager derives from it), so a game sets them in its SettingsManager
// resource like any other setting. The rules derived from them live in RuntimeInventory.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace Kelv {

enum class SelectInteractions : int {
    ClickingMenu = 0,
    CyclingMenuAndClickingHotspot = 1,
    CyclingCursorAndClickingHotspot = 2
};
BOOST_DESCRIBE_ENUM(SelectInteractions, ClickingMenu, CyclingMenuAndClickingHotspot, CyclingCursorAndClickingHotspot)
enum class InventoryInteractions : int { Multiple = 0, Single = 1 };
BOOST_DESCRIBE_ENUM(InventoryInteractions, Multiple, Single)
// How a box shows the selected item.
enum class SelectInventoryDisplay : int { NoChange = 0, ShowSelectedGraphic = 1, ShowHoverGraphic = 2, HideFromMenu = 3 };
BOOST_DESCRIBE_ENUM(SelectInventoryDisplay, NoChange, ShowSelectedGraphic, ShowHoverGraphic, HideFromMenu)

struct InventorySettings {
    SelectInteractions selectInteractions = SelectInteractions::ClickingMenu;
    bool cycleInventoryCursors = true;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    // Slots keep their places: a removed item leaves an empty slot.
    bool canReorderItems = false;
    // Dropping a dragged item on itself examines it.
    bool inventoryDropLook = false;
    // Deselect the item after a handled, or an unhandled, combination.
    bool inventoryDisableDefined = true;
    bool inventoryDisableUnhandled = true;
    bool reverseInventoryCombinations = false;
    bool allowInventoryInteractionsDuringConversations = false;
    bool selectInvWithUnhandled = false;
    int selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int giveInvWithIconID = 0;
    // Highlight strength per second.
    float inventoryPulseSpeed = 1;
    bool autoCycleWhenInteract = false;
    SelectInventoryDisplay selectInventoryDisplay = SelectInventoryDisplay::NoChange;
    // A pointed-at slot shows the item's active picture.
    bool activeWhenHover = false;
    // Interaction menus show only the icons that the hotspot or item offers.
    bool autoHideInteractionIcons = true;
    // Under ChooseInteractionThenHotspot, mark the icon the hotspot (or item) under the pointer
    // would use by default.
    bool allowDefaultinteractions = false;
    bool allowDefaultInventoryInteractions = false;

    BOOST_DESCRIBE_CLASS(InventorySettings, (),
                         (selectInteractions, cycleInventoryCursors, inventoryInteractions, canReorderItems,
                          inventoryDropLook, inventoryDisableDefined, inventoryDisableUnhandled,
                          reverseInventoryCombinations, allowInventoryInteractionsDuringConversations,
                          selectInvWithUnhandled, selectInvWithIconID, giveInvWithUnhandled, giveInvWithIconID,
                          inventoryPulseSpeed, autoCycleWhenInteract, selectInventoryDisplay, activeWhenHover,
                          autoHideInteractionIcons, allowDefaultinteractions, allowDefaultInventoryInteractions),
                         (), ())
};

}  // namespace Kelv
