/*
 * Copies in a cycle's choices and maps open-list slots back to them: with three choices, slot 3
 * gives index 2.
 */
#include "menus/MenuDrop.h"

namespace Kelv {

void MenuDrop::SetOptions(const std::vector<std::string>& choices, int selected) {
    options.resize(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (options[i] != choices[i]) options[i] = choices[i];
    }
    value = selected;
}

int MenuDrop::ChoiceAtSlot(int slot) const {
    if (!isOpen || slot < 1 || slot > static_cast<int>(options.size())) return -1;
    return slot - 1;
}

}  // namespace Kelv
