/*
 * Passes requests on to the menus and the inventory, which are looked up through ViriZeredoz on
 * each call and tested for null, so callers need no test of their own.
 */
#include "menus/MenuElementServices.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "inventory/RuntimeInventory.h"
#include "menus/PlayerMenus.h"

namespace Kelv::MenuElementServices {

void OpenDocumentMenus(const Document& /*document*/) {
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->OpenDocumentMenus();
}

void RefreshDialogueOptions() {
    KelvDebug::NotAvailableYet("Refreshing the dialogue-option menus (PlayerMenus.RefreshDialogueOptions)");
}

bool IsCarryingItem(int itemID) {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    return inventory && inventory->IsCarryingItem(itemID);
}

}  // namespace Kelv::MenuElementServices
