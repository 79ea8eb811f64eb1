#include "inventory/InventoryMenus.h"

#include "core/KelvDebug.h"

namespace Kelv {

void InventoryMenus::ResetInventoryBoxes() {
    KelvDebug::NotAvailableYet("Refreshing the inventory boxes (PlayerMenus.ResetInventoryBoxes)");
}

}  // namespace Kelv
