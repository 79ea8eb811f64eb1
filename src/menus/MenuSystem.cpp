/*
 * Updates the pause menu's save button when that menu is enabled, and leaves the menu untouched if
 * the button or PlayerMenus is absent.
 */
#include "menus/MenuSystem.h"

#include "core/ViriZeredoz.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

void MenuSystem::OnMenuEnable(Menu& menu) {
    if (menu.title != "Pause") return;
    MenuElement* saveButton = menu.GetElementWithName("SaveButton");
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!saveButton || !menus) return;
    saveButton->SetVisible(!menus->IsSavingLocked());
    // Recalculated last, so the layout takes in the new visibility.
    menu.Recalculate();
}

}  // namespace Kelv
