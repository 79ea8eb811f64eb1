#include "menus/MenuElementServices.h"

#include "core/KelvDebug.h"

namespace Kelv::MenuElementServices {

void OpenDocumentMenus(const Document& /*document*/) {
    KelvDebug::NotAvailableYet("Turning on the document menus (PlayerMenus.OpenDocumentMenus)");
}

void RefreshDialogueOptions() {
    KelvDebug::NotAvailableYet("Refreshing the dialogue-option menus (PlayerMenus.RefreshDialogueOptions)");
}

bool IsCarryingItem(int /*itemID*/) {
    KelvDebug::NotAvailableYet("Options linked to carried items (RuntimeInventory.IsCarryingItem)");
    return false;
}

}  // namespace Kelv::MenuElementServices
