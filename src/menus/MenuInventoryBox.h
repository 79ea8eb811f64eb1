#pragma once
// MenuInventoryBox: a menu element that shows inventory items in slots (the inventory bar) and
// turns taps on them into selecting, using, examining and combining items, or into moving
// items between the player and an open container.
//
// - Entries (items) are rebuilt from the runtime inventory when the menu turns on and whenever
//   the inventory changes (InventoryMenus::ResetInventoryBoxes); slot s shows entry offset + s.
//   An empty entry (null) is an empty slot.
// - A Container box's entries stay index-aligned with the container's, so a tap on slot s acts
//   on container entry offset + s; an entry whose item the inventory does not define shows as
//   an empty placeholder and cannot be taken.
// - Every click checks its entry index before reading it: a tap on an empty slot or beyond the
//   entries does nothing, except that in a Default box it deselects (and, with reordering on,
//   first moves the selected item there).
// - Taking an item out of a container removes the entry only once the player got the item.
// - Decided: Default, CustomScript and Container boxes always show maxSlots slots (empty ones
//   drawn empty) so a bar keeps its size; DisplaySelected and DisplayLastSelected show one.
// - A HotspotBased box offers the carried items that its menu's hotspot (else the selected
//   hotspot) has an inventory interaction for, with limitToDefinedInteractions; all carried
//   items without it.
// - A CollectedDocuments box shows the collected documents (picture and title); a tap opens
//   the tapped one with autoOpenDocument.
// - Steady frames allocate nothing: the slot texts are members, rewritten only when they change.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Ref.h"
#include "inventory/InvItem.h"
#include "menus/MenuElement.h"
#include "menus/MenuEnums.h"

namespace engine {
class Texture;
}

namespace Kelv {

class Container;
class Document;
class ContainerItem;
enum class Kelv_InteractionMethod : int;

enum class Kelv_InventoryBoxType : int {
    Default = 0,
    HotspotBased = 1,
    CustomScript = 2,
    DisplaySelected = 3,
    DisplayLastSelected = 4,
    Container = 5,
    CollectedDocuments = 6
};
BOOST_DESCRIBE_ENUM(Kelv_InventoryBoxType, Default, HotspotBased, CustomScript, DisplaySelected, DisplayLastSelected,
                    Container, CollectedDocuments)
class MenuInventoryBox : public MenuElement {
public:
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    Kelv_InventoryBoxType inventoryBoxType = Kelv_InventoryBoxType::Default;
    int maxSlots = 10;
    bool limitToCategory = false;
    bool limitToDefinedInteractions = true;
    // Older data: one category, read when categoryIDs is empty.
    int categoryID = -1;
    std::vector<int> categoryIDs;
    // Taps select items instead of running their interactions (Default and Container boxes).
    bool preventInteractions = false;
    // Without it the entries are filled up to whole pages with empty ones.
    bool limitMaxScroll = true;
    bool selectItemsAfterTaking = true;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    engine::Ref<Container> overrideContainer;
    bool autoOpenDocument = true;

    // ---- runtime ----
    InvItemList items;
    // A CollectedDocuments box: the documents shown (items then holds one empty entry each).
    std::vector<int> documentIDs;

    MenuInventoryBox() { title = "Inventory"; }
    KELV_MENU_ELEMENT(MenuInventoryBox)

    void Initialise(Menu& menu) override;
    void OnMenuTurnOn(Menu& menu) override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    bool CanBeShifted(Kelv_ShiftInventory shiftType) const override;
    void Shift(Kelv_ShiftInventory shiftType, int amount) override;
    void RecalculateSize() override;

    // Rebuilds the entries from the inventory (or the container).
    void ResetItems();
    // The entries for the box; doLimit applies the category filter where the type uses it.
    void GetItemList(bool doLimit);
    // The category filter on `list`: the number of entries it removed at or before
    // `reverseItemIndex`.
    int LimitByCategory(InvItemList& list, int reverseItemIndex) const;
    void AddExtraNulls(InvItemList& list) const;
    // The entry at offset + slot, or null when out of range or empty.
    InvItemPtr GetItem(int slot) const;
    // The first entry holding that item, minus offset; -1 for none.
    int GetItemSlot(int itemID) const;
    // The count text of a slot: empty for an empty slot or a count of 1 or less; the selected
    // item that is selected singly shows one unit fewer (the one in hand).
    std::string GetCount(int slot) const;
    bool ItemIsSelected(const InvItem* item) const;
    const engine::Texture* GetTexture(const InvItem& item, bool isActive) const;
    void HandleDefaultClick(MouseState mouseState, int slot, Kelv_InteractionMethod method);
    void ClickContainer(MouseState mouseState, int slot);
    // The container a Container box shows now: overrideContainer, else the open one.
    Container* ShownContainer() const;

    BOOST_DESCRIBE_CLASS(MenuInventoryBox, (MenuElement),
                         (anchor, inventoryBoxType, maxSlots, limitToCategory, limitToDefinedInteractions, categoryID,
                          categoryIDs, preventInteractions, limitMaxScroll, selectItemsAfterTaking, displayType,
                          overrideContainer, autoOpenDocument),
                         (), ())

private:
    bool PreventsInteractions() const;
    // The document an entry of a CollectedDocuments box shows, or null.
    Document* DocumentAt(int slot) const;
    // Entries of container entry items, reused between rebuilds.
    InvItemList containerEntries;
    std::vector<std::string> countTexts;
    std::vector<std::string> labelTexts;
};

// Registers the element kind. Idempotent.
void RegisterMenuInventoryBox();

}  // namespace Kelv
