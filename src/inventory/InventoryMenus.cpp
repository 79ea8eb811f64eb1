/*
 * Walks the menus and their elements, rebuilds the inventory boxes and crafting elements, and then
 * lays out the menus that held one. The generation number taken at the start tells whether the
 * menus were rebuilt during the walk, in which case it ends early.
 */
#include "inventory/InventoryMenus.h"

#include "core/ViriZeredoz.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

void InventoryMenus::ResetInventoryBoxes() {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!menus) return;
    // A crafting evaluation runs lists that may rebuild the menus: walk by index and stop then.
    const std::uint64_t generation = PlayerMenus::Generation();
    for (std::size_t m = 0; m < menus->menus.size() && PlayerMenus::Generation() == generation; ++m) {
        Menu& menu = *menus->menus[m];
        bool changed = false;
        for (std::size_t e = 0; e < menu.elements.size() && PlayerMenus::Generation() == generation; ++e) {
            MenuElement* element = menu.elements[e].get();
            if (auto* box = dynamic_cast<MenuInventoryBox*>(element)) {
                box->ResetItems();
                changed = true;
            } else if (auto* crafting = dynamic_cast<MenuCrafting*>(element)) {
                crafting->PopulateList();
                crafting->RecalculateSize();
                changed = true;
            }
        }
        // Layout runs once per menu, after its elements have their new entries, and is left out
        // for canvas menus and for menus where nothing was rebuilt.
        if (changed && PlayerMenus::Generation() == generation && !menu.IsCanvasMenu()) menu.Recalculate();
    }
}

}  // namespace Kelv
