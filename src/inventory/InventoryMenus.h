#pragma once
// What the inventory asks of the menus: that every inventory box and crafting element rebuilds
// its entries after a change, and its menu lays itself out anew.

namespace Kelv {

class InventoryMenus {
public:
    static void ResetInventoryBoxes();
};

}  // namespace Kelv
