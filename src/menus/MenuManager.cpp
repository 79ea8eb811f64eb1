/*
 * Finds a designed menu by exact title, giving the first match or null.
 */
#include "menus/MenuManager.h"

namespace Kelv {

const Menu* MenuManager::GetMenuWithName(std::string_view title) const {
    for (const Menu& menu : menus) {
        if (menu.title == title) return &menu;
    }
    return nullptr;
}

}  // namespace Kelv
