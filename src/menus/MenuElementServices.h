#pragma once
// What documents, conversations and the menu elements ask of subsystems that may not be there
// yet (the menus' document and dialogue-option refresh, the inventory's carried items). Where a
// subsystem is missing, the call says once per run in the log "<what> is not available yet" and
// does the neutral thing; callers are written as they will stay.

namespace Kelv {

class Document;

namespace MenuElementServices {

// Turns on every menu that appears while a document is read.
void OpenDocumentMenus(const Document& document);
// The dialogue-option menus refill their slots (an option was switched, renamed or chosen).
void RefreshDialogueOptions();
// Whether the player carries the item; false while there is no inventory.
bool IsCarryingItem(int itemID);

}  // namespace MenuElementServices

}  // namespace Kelv
