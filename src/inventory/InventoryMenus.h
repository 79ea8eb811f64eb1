#pragma once
// What the inventory asks of the menus: that every inventory box rebuilds its list after a
// change. Until the menus carry inventory boxes this says once in the log that it is not
// available yet.

namespace Kelv {

class InventoryMenus {
public:
    static void ResetInventoryBoxes();
};

}  // namespace Kelv
