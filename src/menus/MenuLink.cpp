/*
 * Lets a scene object stand in for a menu element by looking both up by name at the start and then
 * forwarding clicks and copying label text. The handles are resolved again at each use, so once
 * the element is gone the label is empty, the link counts as not visible and Interact does
 * nothing.
 */
#include "menus/MenuLink.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/media/Text.h"
#include "menus/Menu.h"
#include "options/Options.h"

namespace Kelv {

void MenuLink::Start() {
    // Both names are needed; with either one empty the handles stay unset and the link is idle.
    if (menuName.empty() || elementName.empty()) return;
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!menus) return;
    menu = MenuHandle(menus->GetMenuWithName(menuName));
    element = ElementHandle(menus->GetElementWithName(menuName, elementName));
}

void MenuLink::FixedUpdate() {
    if (!element.Get() || !setTextLabels) return;
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    const std::string label = GetLabel(Options::GetLanguage());
    // Written only on a difference, so a steady label leaves the Text component untouched.
    if (text->text != label) text->text = label;
}

void MenuLink::OnDestroy() {
    menu.Reset();
    element.Reset();
}

std::string MenuLink::GetLabel(int languageNumber) const {
    const MenuElement* found = element.Get();
    return found ? found->GetLabel(slot, languageNumber) : std::string();
}

bool MenuLink::IsVisible() const {
    const Menu* foundMenu = menu.Get();
    const MenuElement* found = element.Get();
    return foundMenu && found && foundMenu->IsVisible() && found->isVisible;
}

void MenuLink::Interact() {
    MenuElement* found = element.Get();
    if (!found) return;
    if (!found->isClickable) KelvDebug::Log("Cannot click on " + elementName);
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->SimulateClick(menuName, found, slot);
}

}  // namespace Kelv
