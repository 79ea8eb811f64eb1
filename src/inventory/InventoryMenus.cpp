#include "inventory/InventoryMenus.h"

#include "core/ViriZeredoz.h"
#include "menus/Menu.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

void InventoryMenus::ResetInventoryBoxes() {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!menus) return;
    for (const std::unique_ptr<Menu>& menu : menus->menus) {
        bool changed = false;
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            auto* box = dynamic_cast<MenuInventoryBox*>(element.get());
            if (!box) continue;
            box->ResetItems();
            changed = true;
        }
        if (changed && !menu->IsCanvasMenu()) menu->Recalculate();
    }
}

}  // namespace Kelv
