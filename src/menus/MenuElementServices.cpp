#include "menus/MenuElementServices.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "inventory/RuntimeInventory.h"

namespace Kelv::MenuElementServices {

void OpenDocumentMenus(const Document& /*document*/) {
    KelvDebug::NotAvailableYet("Turning on the document menus (PlayerMenus.OpenDocumentMenus)");
}

void RefreshDialogueOptions() {
    KelvDebug::NotAvailableYet("Refreshing the dialogue-option menus (PlayerMenus.RefreshDialogueOptions)");
}

bool IsCarryingItem(int itemID) {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    return inventory && inventory->IsCarryingItem(itemID);
}

}  // namespace Kelv::MenuElementServices
