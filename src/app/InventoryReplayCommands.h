#pragma once
// Replay commands for the inventory:
//   expect carried ID COUNT           the carried count of item ID (0 when not carried; an item in
//                                     separate slots counts its first slot)
//   select item ID|none               selects the carried item ID, or deselects
//   expect item selected ID|none      the selected item
//   use item X Y | use item PATH      uses the selected item on the hotspot at a top-left screen
//                                     point, or on the hotspot object at PATH, as a tap would
//   combine items ID ID               combines two carried items, the first used on the second
//   expect interaction label TEXT     the label of what the player points at ("none" for empty)
//   expect crafted MENU ID|none       the item the menu's crafting output shows
// Idempotent.

namespace app {

void RegisterInventoryReplayCommands();

}  // namespace app
