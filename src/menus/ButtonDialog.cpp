/*
 * Gives a new conversation option an unused ID and tells whether an option is offered, asking the
 * menu services about its linked item.
 */
#include "menus/ButtonDialog.h"

#include "menus/MenuElementServices.h"

namespace Kelv {

ButtonDialog::ButtonDialog(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

ButtonDialog::ButtonDialog(int _ID, std::string _label, bool _isOn)
    : label(std::move(_label)), isOn(_isOn), conversationAction(ConversationAction::Stop), ID(_ID) {}

int ButtonDialog::FirstFreeID(const std::vector<int>& idArray) {
    int id = 1;
    for (int used : idArray) {
        // Sorted input {1, 2, 4} gives 3; an empty array gives 1.
        if (used == id) ++id;
    }
    return id;
}

bool ButtonDialog::CanShow() const {
    if (!isOn) return false;
    if (!linkToInventory) return true;
    return MenuElementServices::IsCarryingItem(linkedInventoryID);
}

}  // namespace Kelv
