/*
 * Keeps the list of items the player carries, the one item selected from it, and the crafting
 * grid, and turns clicks on items into uses, looks, combinations and recipes. Slots are shared
 * pointers in _localItems, where a null is an empty slot; items put in the grid move to
 * craftingItems and come back through Add. Other characters' items exist only as save text, which
 * is parsed, changed and written back for each operation. Changes raise events whose subscribers
 * may alter the inventory, so methods hold their own pointer to an item and look its slot up again
 * afterwards.
 */
#include "inventory/RuntimeInventory.h"

#include <algorithm>

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "input/CursorManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMenus.h"
#include "menus/Menu.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"
#include "input/PlayerInteraction.h"
#include "motion/Player.h"
#include "save/MainData.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace {

// Without settings the answer is no, and lists are then kept free of gaps.
bool Reorderable() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && settings->canReorderItems;
}

// Both flags are needed. Such an item takes one slot per unit, each with a count of 1, instead of
// one slot with a growing count.
bool SeparateSlots(const InvItem& item) { return item.canCarryMultiple && item.useSeparateSlots; }

// Callers may pass an asset that was never set; null simply runs nothing.
void RunAsset(ActionListAsset* asset) {
    if (asset) DodEduz::RunActionListAsset(asset, -1, 0);
}

// With no player the result is -1, so IsOtherPlayer takes every ID from 0 up as another
// character's, while a negative ID still means the list on screen.
int CurrentPlayerID() {
    const Player* player = ViriZeredoz::player();
    return player ? player->ID : -1;
}

// Another character's own inventory is meant, not the one on screen.
bool IsOtherPlayer(int playerID) { return playerID >= 0 && playerID != CurrentPlayerID(); }

}  // namespace

// May be null, so callers test the result before reading items or recipes.
InventoryManager* RuntimeInventory::Manager() { return ViriZeredoz::inventoryManager(); }

// The type travels as an int and is cast back to InventoryEventType here. Subscribers run inside
// this call and may add or remove items, so slot indexes found before it can't be relied on after
// it.
void RuntimeInventory::RaiseChange(const InvItemPtr& item, int type, int amount) const {
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnChangeInventory(item.get(), static_cast<InventoryEventType>(type), amount);
}

// Passes raw pointers, so the caller must hold the items for the length of the call. Without a
// second item the subscriber receives a null combineItem.
void RuntimeInventory::RaiseUse(const InvItemPtr& item, int iconID, const InvItemPtr& combineItem) const {
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnUseInventory(item.get(), iconID, combineItem.get());
}

void RuntimeInventory::ResetSelectedCursor() const {
    KelvDebug::NotAvailableYet("Resetting the selected cursor (PlayerCursor.ResetSelectedCursor)");
}

// ---- start and saving ----

void RuntimeInventory::OnStart() {
    // Has to come before the lists are cleared: SetNull raises Deselect only for an item that is
    // still in _localItems.
    SetNull();
    hoverItem.reset();
    showHoverLabel = true;
    craftingItems.clear();
    _localItems.clear();
    // Without inventory settings the inventory stays empty; the start-up has reported them missing.
    InventoryManager* manager = Manager();
    if (!manager) return;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const Player* player = ViriZeredoz::player();
    for (InvItem& record : manager->items) {
        if (!record.carryOnStart) continue;
        // An item belongs to someone else only when players can switch, inventories are not shared
        // and the record names an owner other than the current player. With player 0 active and
        // carryOnStartID 2, the item goes into the save data of player 2.
        const bool otherOwner = settings && settings->playerSwitching == PlayerSwitching::Allow &&
                                !settings->shareInventory && record.carryOnStartNotDefault && player &&
                                record.carryOnStartID != player->ID;
        // A countable item that starts with none is left out, while an item without a count is
        // forced to 1. The record is a reference, so the count and recipeSlot set here change the
        // manager's own entry before it is copied.
        if (record.canCarryMultiple && record.count < 1) continue;
        if (!record.canCarryMultiple) record.count = 1;
        record.recipeSlot = -1;
        if (otherOwner) {
            Add(record.id, record.count, false, record.carryOnStartID, false);
            continue;
        }
        if (SeparateSlots(record)) {
            // A count of 3 becomes three slots, each with its own copy holding 1, so that later
            // changes to one unit leave the others alone.
            const int units = record.count;
            for (int i = 0; i < units; ++i) {
                InvItemPtr copy = InvItem::CarriedCopy(record, manager->FirstBinID());
                copy->count = 1;
                _localItems.push_back(std::move(copy));
            }
        } else {
            _localItems.push_back(InvItem::CarriedCopy(record, manager->FirstBinID()));
        }
    }
    // These lists are the general answers that Combine and others fall back on when an item has
    // none of its own.
    unhandledCombine = manager->unhandledCombine;
    unhandledHotspot = manager->unhandledHotspot;
    unhandledGive = manager->unhandledGive;
}

void RuntimeInventory::AfterLoad() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // During a loading scene, or in a scene without settings, the selection is left as it is.
    if (settings && settings->IsInLoadingScene()) return;
    if (!ViriZeredoz::sceneSettings()) return;
    SetNull();
    // SetNull leaves this pointer alone, so it needs its own reset; otherwise it would still hold
    // an item from before the load.
    lastSelectedItem.reset();
}

void RuntimeInventory::SaveMainData(MainData& mainData) const {
    // -1 stands for nothing selected, and LoadSaveData restores a selection only from 0 up. The
    // giving flag keeps its previous value when no item is selected, as it would not be read then.
    mainData.selectedInventoryID = selectedItem ? selectedItem->id : -1;
    if (selectedItem) mainData.isGivingItem = IsGivingItem();
}

std::string RuntimeInventory::CreateInventoryData() const {
    // Empty slots are not written, so positions are not preserved: item, gap, item comes back as
    // two neighbouring items.
    std::vector<std::pair<int, int>> entries;
    for (const InvItemPtr& item : _localItems) {
        if (item) entries.emplace_back(item->id, item->count);
    }
    return SaveSystem::CreateInventoryData(entries);
}

void RuntimeInventory::AssignInventory(const std::string& inventoryData) {
    _localItems.clear();
    for (const auto& [id, count] : SaveSystem::ParseInventoryData(inventoryData)) {
        // Uses the list overload, which raises no Add event, so a load is not announced as if the
        // player had just picked everything up. An entry with a count below 1 is dropped there.
        Add(id, count, _localItems, false, false);
    }
}

void RuntimeInventory::LoadSaveData(const MainData& mainData, const std::string& inventoryData) {
    // The list must be rebuilt first, because the saved selection is an ID that is looked up among
    // the carried items. AfterLoad then clears the old selection before the saved one is restored.
    AssignInventory(inventoryData);
    AfterLoad();
    if (mainData.selectedInventoryID >= 0 && IsCarryingItem(mainData.selectedInventoryID)) {
        SelectItemByID(mainData.selectedInventoryID, mainData.isGivingItem ? SelectItemMode::Give : SelectItemMode::Use);
    }
}

// ---- slots ----

void RuntimeInventory::ReorderItems(InvItemList& list) {
    // Gaps carry meaning only when slots keep their places; otherwise they are squeezed out before
    // anything is added.
    if (Reorderable()) return;
    std::erase(list, nullptr);
}

// Trims the end only: item, gap, item, gap becomes item, gap, item, and the inner gap stays.
void RuntimeInventory::RemoveEmptySlots(InvItemList& list) {
    while (!list.empty() && !list.back()) list.pop_back();
}

// Must run after a loop over the slots has finished, not within it, since erasing shifts the
// indexes of later items.
void RuntimeInventory::TidyAfterRemoval(InvItemList& list) {
    if (Reorderable()) {
        RemoveEmptySlots(list);
    } else {
        std::erase(list, nullptr);
    }
}

// Compares addresses, not IDs, so two entries of the same item are told apart and a copy from
// another list is not found. Null is refused first because it would otherwise match an empty slot.
int RuntimeInventory::SlotOf(const InvItem* item) const {
    if (!item) return -1;
    for (std::size_t i = 0; i < _localItems.size(); ++i) {
        if (_localItems[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

// ---- adding ----

void RuntimeInventory::Add(int id, int amount, bool selectAfter, int playerID, bool addToFront) {
    // Nothing is added and no event is raised for an amount below 1. A negative playerID means the
    // current player; another character's ID diverts the whole call to the save data.
    if (amount < 1) return;
    if (IsOtherPlayer(playerID)) {
        AddToOtherPlayer(id, amount, playerID, addToFront);
        return;
    }
    Add(id, amount, _localItems, selectAfter, addToFront);
    // The item is looked up after the insertion, because before it there may have been no entry to
    // report. The amount is the number asked for, not the new total.
    RaiseChange(GetItem(id), static_cast<int>(InventoryEventType::Add), amount);
}

// Works on whichever list it is given, the carried one or one rebuilt from save text, and raises
// no Add event itself.
InvItemList& RuntimeInventory::Add(int id, int amount, InvItemList& itemList, bool selectAfter, bool addToFront) {
    if (amount < 1) return itemList;
    ReorderItems(itemList);
    InvItemPtr existing;
    for (const InvItemPtr& item : itemList) {
        if (item && item->id == id) {
            existing = item;
            break;
        }
    }
    // An entry that doesn't spread over slots is reused: a stack of 2 given 3 more becomes 5. If
    // the item has no count, owning it already is enough and nothing is added.
    if (existing && !SeparateSlots(*existing)) {
        if (existing->canCarryMultiple) existing->count += amount;
        if (selectAfter) SelectItem(existing, SelectItemMode::Use);
        InventoryMenus::ResetInventoryBoxes();
        return itemList;
    }
    InventoryManager* manager = Manager();
    InvItem* record = manager ? manager->GetItem(id) : nullptr;
    // An ID unknown to the manager leaves the items unchanged apart from trailing empty slots, and
    // logs a warning.
    if (!record) {
        KelvDebug::LogWarning("Cannot add inventory with ID=" + engine::FormatInt(id) +
                              ", because it cannot be found in the Inventory Manager.");
        RemoveEmptySlots(itemList);
        InventoryMenus::ResetInventoryBoxes();
        return itemList;
    }
    InvItemPtr copy = InvItem::CarriedCopy(*record, manager->FirstBinID());
    copy->recipeSlot = -1;
    copy->count = copy->canCarryMultiple ? amount : 1;
    // Adding 3 of an item that uses separate slots gives slots = 3 and a count of 1; adding 3 of a
    // stacking item gives one slot with a count of 3.
    int slots = 1;
    if (SeparateSlots(*copy)) {
        slots = copy->count;
        copy->count = 1;
    }
    const bool reorder = Reorderable();
    const bool frontFree = !itemList.empty() && !itemList.front();
    const auto freeSlot = std::find(itemList.begin(), itemList.end(), nullptr);
    // Where the item lands depends on the gaps. With reorderable slots holding A, gap, B, adding C
    // normally fills the gap and gives A, C, B. With addToFront the occupied first slot pushes
    // everything back: C, A, gap, B. If the first slot is itself empty, addToFront fills it and
    // nothing moves.
    if (reorder && addToFront && !itemList.empty() && itemList.front()) {
        itemList.insert(itemList.begin(), slots, copy);
    } else if (reorder && freeSlot != itemList.end() && (!addToFront || frontFree)) {
        *freeSlot = copy;
        // Only the first slot needed goes into the gap and the rest go to the end; with one slot,
        // this inserts nothing. The gap is filled beforehand because the insertion may invalidate
        // freeSlot.
        itemList.insert(itemList.end(), slots - 1, copy);
    } else if (addToFront) {
        itemList.insert(itemList.begin(), slots, copy);
    } else {
        itemList.insert(itemList.end(), slots, copy);
    }
    if (selectAfter) SelectItem(copy, SelectItemMode::Use);
    InventoryMenus::ResetInventoryBoxes();
    return itemList;
}

// ---- removing ----

void RuntimeInventory::Remove(int id, int amount, bool setAmount, int playerID) {
    // Other characters are dealt with first, as their items are not in _localItems. An amount
    // below 1 removes nothing in either case.
    if (IsOtherPlayer(playerID)) {
        RemoveFromOtherPlayer(id, amount, setAmount, playerID);
        return;
    }
    if (amount < 1) return;
    Remove(id, amount, setAmount, _localItems);
    RaiseChange(GetItem(id), static_cast<int>(InventoryEventType::Remove), amount);
}

// Walks the slots from the front and counts down what is still to be removed. Slots are only
// emptied during the walk and tidied once at the end, so the indexes stay steady.
InvItemList& RuntimeInventory::Remove(int id, int amount, bool setAmount, InvItemList& itemList) {
    if (amount < 1) return itemList;
    int left = amount;
    for (std::size_t i = 0; i < itemList.size() && left > 0; ++i) {
        // A copy of the pointer, not a reference to the slot, keeps the item alive when the slot
        // is emptied or a subscriber changes the list.
        const InvItemPtr item = itemList[i];
        if (!item || item->id != id) continue;
        // Raised before the slot changes, so a subscriber still finds the item in place with its
        // old count.
        RaiseChange(item, static_cast<int>(InventoryEventType::Remove), left);
        // A subscriber may have changed the slots: work on this slot only if it still holds it.
        if (i >= itemList.size() || itemList[i] != item) continue;
        // Each slot holds one unit, so the walk goes on until enough are gone: removing 2 from
        // three such slots empties the first two.
        if (SeparateSlots(*item)) {
            itemList[i].reset();
            --left;
            continue;
        }
        // With setAmount a stack is reduced, and 5 less 2 leaves 3, while 2 less 2 empties the
        // slot. Without it the whole stack goes, whatever the amount.
        if (item->canCarryMultiple && setAmount) {
            const bool wasEmpty = item->count < 1;
            item->count -= amount;
            if (wasEmpty || item->count <= 0) itemList[i].reset();
        } else {
            itemList[i].reset();
        }
        // Outside separate slots only the first matching entry is touched, even if its stack held
        // less than the amount.
        break;
    }
    TidyAfterRemoval(itemList);
    InventoryMenus::ResetInventoryBoxes();
    return itemList;
}

void RuntimeInventory::Remove(const InvItemPtr& item, int amount) {
    // The item is found by address, so this removes exactly the entry passed in, not merely one
    // with the same ID.
    const int slot = SlotOf(item.get());
    if (slot < 0) return;
    // The argument may refer to selectedItem itself, which SetNull is about to reset; the local
    // pointer keeps the item alive.
    const InvItemPtr held = item;
    // Deselecting comes first, while the item is still carried, because SetNull raises Deselect
    // only then.
    if (selectedItem == held) SetNull();
    // An amount of 0 means the whole entry. From a stack of 5, an amount of 2 leaves 3 in the
    // slot, and 5 or more falls through to full removal.
    if (amount >= 1 && held->canCarryMultiple && held->count - amount > 0) {
        held->count -= amount;
        InventoryMenus::ResetInventoryBoxes();
        return;
    }
    // SetNull raised an event: find the slot again.
    const int now = SlotOf(held.get());
    if (now < 0) return;
    _localItems[static_cast<std::size_t>(now)].reset();
    TidyAfterRemoval(_localItems);
    RaiseChange(held, static_cast<int>(InventoryEventType::Remove), 1);
    InventoryMenus::ResetInventoryBoxes();
}

void RuntimeInventory::RemoveAll() {
    // Bounded by the slots carried at the start, so a subscriber that adds items back cannot
    // keep the walk going for ever; each pass removes one carried item.
    std::size_t passes = _localItems.size();
    while (passes-- > 0) {
        InvItemPtr item = FirstCarriedItem();
        if (!item) break;
        // The amount 0 takes the whole stack, so one pass is enough for each entry.
        Remove(item, 0);
    }
}

void RuntimeInventory::RemoveAllInCategory(int categoryID) {
    // Bounded in the same way as RemoveAll. The search starts again from the front on each pass,
    // since the previous removal may have moved the slots.
    std::size_t passes = _localItems.size();
    while (passes-- > 0) {
        InvItemPtr found;
        for (const InvItemPtr& item : _localItems) {
            if (item && item->binID == categoryID) {
                found = item;
                break;
            }
        }
        if (!found) break;
        Remove(found, 0);
    }
}

void RuntimeInventory::Replace(int addID, int removeID, int addAmount) {
    // If the new item is already carried nothing changes, and the item to be removed stays too.
    if (IsCarryingItem(addID)) return;
    const int slot = SlotOf(GetItem(removeID).get());
    // With nothing to replace, this becomes an ordinary Add.
    if (slot < 0) {
        Add(addID, addAmount, false, -1, false);
        return;
    }
    InventoryManager* manager = Manager();
    InvItem* record = manager ? manager->GetItem(addID) : nullptr;
    // An unknown new ID leaves the old item where it is, so a wrong ID doesn't cost the player an
    // item.
    if (!record) return;
    InvItemPtr copy = InvItem::CarriedCopy(*record, manager->FirstBinID());
    copy->count = copy->canCarryMultiple ? addAmount : 1;
    // Written straight into the old item's slot, so the order on screen doesn't change. The old
    // entry goes with its whole stack.
    _localItems[static_cast<std::size_t>(slot)] = std::move(copy);
    InventoryMenus::ResetInventoryBoxes();
}

// ---- queries ----

InvItemPtr RuntimeInventory::GetItem(int id) const {
    // The first match from the front wins, which matters for an item spread over separate slots.
    for (const InvItemPtr& item : _localItems) {
        if (item && item->id == id) return item;
    }
    return nullptr;
}

bool RuntimeInventory::IsCarryingItem(int id) const { return GetItem(id) != nullptr; }

bool RuntimeInventory::IsItemCarried(const InvItem* item) const { return SlotOf(item) >= 0; }

// ---- other characters ----

namespace {

// Must skip and write entries just as CreateInventoryData does, since both results are read back
// by ParseInventoryData.
std::string InventoryDataOf(const InvItemList& list) {
    std::vector<std::pair<int, int>> entries;
    for (const InvItemPtr& item : list) {
        if (item) entries.emplace_back(item->id, item->count);
    }
    return SaveSystem::CreateInventoryData(entries);
}

}  // namespace

// Builds working copies from the save text. They are not in _localItems, so IsItemCarried says no
// for them, and changes are lost unless the list is turned back into text.
InvItemList RuntimeInventory::OtherPlayerItems(const PlayerData& data) {
    InvItemList list;
    for (const auto& [id, count] : SaveSystem::ParseInventoryData(data.inventoryData)) {
        Add(id, count, list, false, false);
    }
    return list;
}

void RuntimeInventory::AddToOtherPlayer(int id, int amount, int playerID, bool addToFront) {
    SaveSystem* save = ViriZeredoz::saveSystem();
    if (!save || amount < 1) return;
    PlayerData& data = save->OtherPlayerData(playerID);
    // Reads the text into a list, changes the list and writes it back; the last step is what makes
    // the change last. Nothing is selected, because selection concerns the player on screen.
    InvItemList list = OtherPlayerItems(data);
    Add(id, amount, list, false, addToFront);
    data.inventoryData = InventoryDataOf(list);
}

void RuntimeInventory::RemoveFromOtherPlayer(int id, int amount, bool setAmount, int playerID) {
    SaveSystem* save = ViriZeredoz::saveSystem();
    if (!save || amount < 1) return;
    PlayerData& data = save->OtherPlayerData(playerID);
    InvItemList list = OtherPlayerItems(data);
    // The Remove events raised here name items of this temporary list, which is gone when the
    // method returns.
    Remove(id, amount, setAmount, list);
    data.inventoryData = InventoryDataOf(list);
}

int RuntimeInventory::GetCount(int id, int playerID) const {
    if (!IsOtherPlayer(playerID)) return GetCount(id);
    const SaveSystem* save = ViriZeredoz::saveSystem();
    // Uses the lookup that may find nothing, so asking for a count answers 0 for a character
    // without data.
    const PlayerData* data = save ? save->FindPlayerData(playerID) : nullptr;
    if (!data) return 0;
    for (const auto& [itemID, count] : SaveSystem::ParseInventoryData(data->inventoryData)) {
        if (itemID == id) return count;
    }
    return 0;
}

int RuntimeInventory::GetCount(int id) const {
    const InvItemPtr item = GetItem(id);
    return item ? item->count : 0;
}

// Counts occupied slots, not units: a stack of 5 adds 1, and empty slots add nothing.
int RuntimeInventory::GetNumberOfItemsCarried() const {
    return static_cast<int>(
        std::count_if(_localItems.begin(), _localItems.end(), [](const InvItemPtr& i) { return i != nullptr; }));
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategory(int categoryID) const {
    // A negative category means no filter.
    if (categoryID < 0) return GetNumberOfItemsCarried();
    return static_cast<int>(std::count_if(_localItems.begin(), _localItems.end(),
                                          [categoryID](const InvItemPtr& i) { return i && i->binID == categoryID; }));
}

InvItemList RuntimeInventory::GetItemsInCategory(int categoryID) const {
    InvItemList out;
    for (const InvItemPtr& item : _localItems) {
        if (item && item->binID == categoryID) out.push_back(item);
    }
    return out;
}

void RuntimeInventory::MatchInteractions(const Hotspot& hotspot, InvItemList& out) const {
    // The caller's list is cleared and refilled, so it can be reused between calls.
    out.clear();
    for (const InvItemPtr& item : _localItems) {
        if (item && !item->InCraftingSlot() && hotspot.HasInventoryInteraction(item->id)) out.push_back(item);
    }
}

InvItemPtr RuntimeInventory::FirstCarriedItem() const {
    for (const InvItemPtr& item : _localItems) {
        if (item) return item;
    }
    return nullptr;
}

// ---- selection ----

void RuntimeInventory::SetSelectItemMode(SelectItemMode mode) {
    // Give is granted only where the settings allow giving; otherwise the mode quietly becomes
    // Use.
    selectItemMode = mode == SelectItemMode::Give && CanGiveItems() ? SelectItemMode::Give : SelectItemMode::Use;
}

void RuntimeInventory::SelectItem(const InvItemPtr& item, SelectItemMode mode) {
    if (!item) {
        SetNull();
        return;
    }
    // Selecting the selected item again puts it away, so a second click acts as a toggle. Callers
    // that want an item selected regardless must clear the selection first or go through
    // SelectItemByID.
    if (item == selectedItem) {
        SetNull();
        ResetSelectedCursor();
        return;
    }
    SetSelectItemMode(mode);
    selectedItem = item;
    lastSelectedItem = item;
    // Comes after the fields are set, so subscribers already see the new selection and mode. Going
    // straight from one item to another raises Select for the new one without a Deselect for the
    // old.
    RaiseChange(item, static_cast<int>(InventoryEventType::Select));
    InventoryMenus::ResetInventoryBoxes();
}

void RuntimeInventory::SelectItemByID(int id, SelectItemMode mode) {
    // -1 is the ordinary way to ask for no selection and gives no warning, unlike an ID the player
    // isn't carrying.
    if (id == -1) {
        SetNull();
        return;
    }
    if (InvItemPtr item = GetItem(id)) {
        // Unlike SelectItem, this doesn't toggle: asking for the item already selected keeps it
        // selected.
        SetSelectItemMode(mode);
        selectedItem = item;
        lastSelectedItem = item;
        RaiseChange(item, static_cast<int>(InventoryEventType::Select));
        InventoryMenus::ResetInventoryBoxes();
        return;
    }
    // A failed request still drops the previous selection. The label for the warning comes from
    // the manager's record, or the bare ID if there is none.
    SetNull();
    const InventoryManager* manager = Manager();
    const InvItem* record = manager ? manager->GetItem(id) : nullptr;
    const std::string name = record ? record->label : "with ID=" + engine::FormatInt(id);
    KelvDebug::LogWarning("Want to select inventory item " + name + " but player is not carrying it.");
}

void RuntimeInventory::SetNull() {
    const InvItemPtr was = selectedItem;
    // Raised before the reset, so subscribers can still read the selected item. An item that has
    // already left the inventory goes without an event.
    if (was && IsItemCarried(was.get())) RaiseChange(was, static_cast<int>(InventoryEventType::Deselect));
    // lastSelectedItem is left out on purpose of ReselectLastItem, which needs it after the
    // selection has been cleared.
    selectedItem.reset();
    highlightItem.reset();
    lastClickedItem.reset();
    InventoryMenus::ResetInventoryBoxes();
}

void RuntimeInventory::ReselectLastItem() {
    // The test is by address: if the item was removed and another with the same ID picked up, it
    // is not reselected.
    if (lastSelectedItem && IsItemCarried(lastSelectedItem.get())) SelectItem(lastSelectedItem, selectItemMode);
}

// ---- the settings' derived rules ----

bool RuntimeInventory::CanSelectItems(bool showError) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return true;
    // Selection is ruled out only when all three settings hold, because items are then reached by
    // cycling. Without settings, selection is allowed.
    const bool cycled = settings->interactionMethod == Kelv_InteractionMethod::ChooseHotspotThenInteraction &&
                        settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
                        settings->cycleInventoryCursors;
    if (!cycled) return true;
    if (showError) {
        KelvDebug::LogWarning(
            "Inventory items cannot be selected with this combination of settings - they are included in Interaction "
            "cycles instead.");
    }
    return false;
}

bool RuntimeInventory::CanGiveItems() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Without settings the answer is no, the opposite of CanSelectItems, so the selection mode
    // falls back to Use.
    return settings && settings->interactionMethod != Kelv_InteractionMethod::ContextSensitive && CanSelectItems(false);
}

bool RuntimeInventory::InventoryDragDrop() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && CanSelectItems(false) && settings->inventoryDragDrop;
}

namespace {

SelectInteractions SelectInteractionMethod(const SettingsManager& settings) {
    // A touch screen overrides the chosen method, and the setting counts only under
    // ChooseHotspotThenInteraction. In other cases its stored value is ignored and ClickingMenu
    // applies.
    if (settings.inputMethod == InputMethod::TouchScreen) return SelectInteractions::ClickingMenu;
    if (settings.interactionMethod == Kelv_InteractionMethod::ChooseHotspotThenInteraction)
        return settings.selectInteractions;
    return SelectInteractions::ClickingMenu;
}

int LookIconID() {
    const CursorManager* cursors = ViriZeredoz::cursorManager();
    return cursors ? cursors->lookCursor_ID : 0;
}

}  // namespace

// ---- using ----

void RuntimeInventory::Use(const InvItemPtr& item) {
    if (!item || item->InCraftingSlot()) return;
    // The argument may be a reference to selectedItem or another member that SetNull or the action
    // list resets, so the item is held here for the event at the end.
    const InvItemPtr held = item;
    if (held->useActionList) {
        // The selection is cleared before the list runs, so the list starts with empty hands and a
        // selection it makes itself survives.
        SetNull();
        RunAsset(held->useActionList);
        RaiseUse(held, 0);
        return;
    }
    // An item without a use list of its own is taken in hand instead; if the settings forbid that,
    // a warning is logged.
    if (CanSelectItems(true)) SelectItem(held, SelectItemMode::Use);
}

void RuntimeInventory::Look(const InvItemPtr& item) {
    // An item without a look list does nothing at all here: no general response runs and no event
    // is raised.
    if (!item || item->InCraftingSlot() || !item->lookActionList) return;
    const InvItemPtr held = item;
    RunAsset(held->lookActionList);
    RaiseUse(held, LookIconID());
}

void RuntimeInventory::RunInteraction(const InvItemPtr& item, int iconID) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const StateHandler* state = ViriZeredoz::stateHandler();
    // In a conversation either of the two settings is enough to let the interaction through. With
    // both off, the call ends without an event.
    if (settings && state && state->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations && !settings->allowGameplayDuringConversations) {
        return;
    }
    if (!item || item->InCraftingSlot()) return;
    const InvItemPtr held = item;
    for (const InvInteraction& interaction : held->Interactions()) {
        // The first entry with the icon decides. If it has no action list, the search stops and
        // the icon is treated as unhandled.
        if (interaction.icon.id != iconID) continue;
        if (!interaction.actionList) break;
        RunAsset(interaction.actionList);
        RaiseUse(held, iconID);
        return;
    }
    if (settings && settings->interactionMethod != Kelv_InteractionMethod::ContextSensitive &&
        settings->inventoryInteractions == InventoryInteractions::Multiple && CanSelectItems(false)) {
        // Use is tested before Give, so if both settings name the same icon, the item is selected
        // for use.
        if (settings->selectInvWithUnhandled && settings->selectInvWithIconID == iconID) {
            SelectItem(held, SelectItemMode::Use);
            return;
        }
        if (settings->giveInvWithUnhandled && settings->giveInvWithIconID == iconID) {
            SelectItem(held, SelectItemMode::Give);
            return;
        }
    }
    // The last resort is the cursor's general list for the icon. The use event follows even when
    // there is no such list.
    if (const CursorManager* cursors = ViriZeredoz::cursorManager()) RunAsset(cursors->GetUnhandledInteraction(iconID));
    RaiseUse(held, iconID);
}

void RuntimeInventory::RunInteraction(int iconID, const InvItemPtr& clickedItem) {
    // The clicked item becomes the hovered one; without a clicked item, the interaction applies to
    // whatever was hovered already.
    if (clickedItem) hoverItem = clickedItem;
    RunInteraction(hoverItem, iconID);
}

// The second item must be carried: an unknown or missing ID gives a null item, and the combination
// ends without effect.
void RuntimeInventory::Combine(const InvItemPtr& item1, int item2ID) { Combine(item1, GetItem(item2ID), false); }

// The IDs and the lists are matched by position. An entry without a list is passed over, so a
// later entry with the same ID can still answer; the first one that can run ends the search.
bool RuntimeInventory::RunCombination(const InvItem& host, const InvItem& other) {
    const std::vector<int>& ids = host.CombineIDs();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != other.id) continue;
        ActionListAsset* list = host.CombineListAt(i);
        if (!list) continue;
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        // Reset directly, without SetNull, so no Deselect event is raised. It happens before the
        // list runs, so an item the list selects stays selected.
        if (settings && settings->inventoryDisableDefined) selectedItem.reset();
        RunAsset(list);
        return true;
    }
    return false;
}

void RuntimeInventory::Combine(const InvItemPtr& item1, const InvItemPtr& item2, bool allowSelfCombining) {
    if (!item1 || !item2 || item2->InCraftingSlot()) return;
    // Either argument may refer to selectedItem, which is reset further down, so both items are
    // held for the rest of the method.
    const InvItemPtr first = item1;
    const InvItemPtr second = item2;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // An item dropped on itself is not a combination unless the caller allows it. It may be looked
    // at, and is then deselected.
    if (first == second && !allowSelfCombining) {
        const bool looks = settings &&
                           (settings->interactionMethod != Kelv_InteractionMethod::ChooseHotspotThenInteraction ||
                            settings->inventoryInteractions == InventoryInteractions::Single) &&
                           InventoryDragDrop() && settings->inventoryDropLook;
        if (looks) Look(second);
        SetNull();
        RaiseUse(second, 0, second);
        ResetSelectedCursor();
        return;
    }
    // The order follows the selection, not the arguments: with an item selected the second
    // item hosts the combination.
    const InvItemPtr host = selectedItem ? second : first;
    const InvItemPtr other = selectedItem ? first : second;
    // With a knife selected and used on a rope, the rope is the host and its entries are searched
    // for the knife. With nothing selected, the first argument is the host instead.
    RaiseUse(other, 0, host);
    if (RunCombination(*host, *other)) return;
    // The other item's entries are tried only after the host's own have failed, so the host's
    // response wins where both define one. Cycling with several interactions searches both ways
    // even if the reverse setting is off.
    const bool reverse =
        settings && (settings->reverseInventoryCombinations ||
                     (SelectInteractionMethod(*settings) == SelectInteractions::CyclingCursorAndClickingHotspot &&
                      settings->inventoryInteractions == InventoryInteractions::Multiple));
    if (reverse && RunCombination(*other, *host)) return;
    if (settings && settings->inventoryDisableUnhandled) {
        // Cleared first because SelectItem would otherwise toggle the host off if it was the
        // selected item.
        selectedItem.reset();
        SelectItem(host, SelectItemMode::Use);
    }
    // The item's own unhandled response takes precedence over the general one from the manager.
    if (other->unhandledCombineActionList) {
        RunAsset(other->unhandledCombineActionList);
    } else {
        RunAsset(unhandledCombine);
    }
    ResetSelectedCursor();
}

void RuntimeInventory::MoveItemToIndex(const InvItemPtr& item, int index) {
    const int from = SlotOf(item.get());
    // Moving needs slots that keep their places; otherwise the list has no gaps to move into.
    if (from < 0 || index < 0 || !Reorderable()) return;
    const InvItemPtr held = item;
    // The old slot is emptied first, so moving an item onto its own slot finds it free and puts
    // the item back.
    _localItems[static_cast<std::size_t>(from)].reset();
    // An index past the end stretches the list: A, B with A moved to index 4 becomes gap, B, gap,
    // gap, A.
    if (static_cast<std::size_t>(index) >= _localItems.size()) _localItems.resize(static_cast<std::size_t>(index) + 1);
    // An occupied target swaps places: A, B, C with A moved to index 2 becomes C, B, A.
    if (_localItems[static_cast<std::size_t>(index)]) {
        _localItems[static_cast<std::size_t>(from)] = _localItems[static_cast<std::size_t>(index)];
    }
    _localItems[static_cast<std::size_t>(index)] = held;
    RemoveEmptySlots(_localItems);
    InventoryMenus::ResetInventoryBoxes();
}

// ---- clicks from inventory boxes ----

void RuntimeInventory::ProcessInventoryBoxClick(Menu& menu, MenuInventoryBox& box, int slot, MouseState mouseState) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return;
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    const PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    // The click may run lists that rebuild the menus: the menu is laid out again only if it is
    // still there.
    const MenuHandle handle(&menu);
    const bool multiple = settings->inventoryInteractions == InventoryInteractions::Multiple;
    switch (box.inventoryBoxType) {
        case Kelv_InventoryBoxType::Default:
        case Kelv_InventoryBoxType::DisplayLastSelected:
            // Decided: with the interaction menus open, a tap on an item interacts with the
            // hovered item only when cycling chose an interaction; otherwise (always on a touch
            // screen, where nothing is hovered) the tap re-targets the menus to the tapped item.
            if (multiple && menus && menus->IsInteractionMenuOn() && interaction &&
                (interaction->GetActiveInvButtonID() != -1 || interaction->GetActiveUseButtonIconID() != -1)) {
                menus->CloseInteractionMenus();
                ClickInvItemToInteract();
                break;
            }
            if (multiple && SelectInteractionMethod(*settings) == SelectInteractions::CyclingCursorAndClickingHotspot) {
                KelvDebug::NotAvailableYet("Cycling interactions with the cursor (PlayerInteraction.SetNextInteraction)");
            }
            // With single interactions a box behaves as context sensitive whatever the game's
            // method is, since an item then has no set of icons to choose from.
            if (settings->interactionMethod != Kelv_InteractionMethod::ContextSensitive && !multiple) {
                box.HandleDefaultClick(mouseState, slot, Kelv_InteractionMethod::ContextSensitive);
            } else {
                box.HandleDefaultClick(mouseState, slot, settings->interactionMethod);
            }
            break;
        case Kelv_InventoryBoxType::HotspotBased:
            if (settings->interactionMethod != Kelv_InteractionMethod::ChooseHotspotThenInteraction) {
                KelvDebug::LogWarning(
                    "This type of InventoryBox only works with the Choose Hotspot Then Interaction method of "
                    "interaction.");
                break;
            }
            ClickHotspotBasedBox(menu, box, slot);
            break;
        case Kelv_InventoryBoxType::Container: box.ClickContainer(mouseState, slot); break;
        case Kelv_InventoryBoxType::CustomScript:
        case Kelv_InventoryBoxType::DisplaySelected:
        case Kelv_InventoryBoxType::CollectedDocuments: break;
    }
    if (Menu* still = handle.Get()) still->Recalculate();
}

void RuntimeInventory::ClickHotspotBasedBox(Menu& menu, MenuInventoryBox& box, int slot) {
    const InvItemPtr clicked = box.GetItem(slot);
    if (!clicked) return;
    // A menu opened for an item takes precedence over a hotspot. Self-combining is allowed here,
    // so picking the very item the menu is for still goes through the combination entries.
    if (const InvItemPtr forItem = menu.TargetInvItem()) {
        Combine(forItem, clicked, true);
        return;
    }
    Hotspot* target = menu.TargetHotspot();
    if (!target) {
        KelvDebug::LogWarning("Cannot handle inventory click since there is no active Hotspot.");
        return;
    }
    // Held as a checked reference because turning off the menu may lead to the hotspot's removal;
    // the target is used only if it is still there.
    const engine::Ref<Hotspot> held(target);
    menu.TurnOff(true);
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (interaction && held.Get()) interaction->UseInventoryOnHotspot(held.Get(), clicked->id, true);
    ResetSelectedCursor();
}

void RuntimeInventory::ClickInvItemToInteract() {
    const PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (!interaction) return;
    // The hovered item is copied, since the interaction it starts may change hoverItem.
    const InvItemPtr held = hoverItem;
    const int itemID = interaction->GetActiveInvButtonID();
    // -1 means that cycling stopped on an icon, not on an item to combine with.
    if (itemID != -1) {
        Combine(held, itemID);
    } else {
        RunInteraction(held, interaction->GetActiveUseButtonIconID());
    }
}

// ---- highlighting ----

void RuntimeInventory::HighlightItem(int id, HighlightType type) {
    highlightItem = GetItem(id);
    // An ID that isn't carried ends any current highlight and leaves the pulse values as they
    // were.
    if (!highlightItem) return;
    switch (type) {
        // Enable and Disable set only the direction and keep the present strength, so the fade
        // carries on from where it is: disabling at 0.6 fades down from 0.6. The two pulses start
        // from 0.
        case HighlightType::Enable:
            highlightState = HighlightState::Normal;
            pulseDirection = 1;
            break;
        case HighlightType::Disable:
            highlightState = HighlightState::Normal;
            pulseDirection = -1;
            break;
        case HighlightType::PulseOnce:
            highlightState = HighlightState::Flash;
            pulse = 0;
            pulseDirection = 1;
            break;
        case HighlightType::PulseContinually:
            highlightState = HighlightState::Pulse;
            pulse = 0;
            pulseDirection = 1;
            break;
    }
}

void RuntimeInventory::HighlightItemOnInstant(int id) {
    highlightItem = GetItem(id);
    // State None with an item set means a steady highlight at full strength; only clearing the
    // item switches it off.
    highlightState = HighlightState::None;
    pulse = 1;
}

void RuntimeInventory::HighlightItemOffInstant() {
    highlightItem.reset();
    highlightState = HighlightState::None;
    pulse = 0;
}

// Each call moves the pulse on by one step, so it should be made once per frame with that frame's
// time.
RuntimeInventory::HighlightDraw RuntimeInventory::DrawHighlighted(float deltaTime) {
    // Without an active picture nothing is drawn and the pulse stands still.
    if (!highlightItem || !highlightItem->activeTex) return {};
    if (highlightState == HighlightState::None) return {true, 1, false};
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const float speed = settings ? settings->inventoryPulseSpeed : 1;
    if (pulseDirection == 0) {
        pulse = 0;
        pulseDirection = 1;
    } else {
        // At a speed of 1 and a frame of 0.1 seconds the strength moves by 0.1, up or down with
        // pulseDirection.
        pulse += speed * deltaTime * static_cast<float>(pulseDirection);
    }
    // At 0.95 the next such step gives 1.05, which is clamped to 1. An enabled highlight then
    // becomes steady, while both kinds of pulse turn downwards.
    if (pulse > 1) {
        pulse = 1;
        if (highlightState == HighlightState::Normal) {
            highlightState = HighlightState::None;
            return {true, 1, false};
        }
        pulseDirection = -1;
    } else if (pulse < 0) {
        pulse = 0;
        // At the bottom a continual pulse turns upwards again. A single pulse or a fade-out is
        // finished, so the item is let go and later calls draw nothing.
        if (highlightState == HighlightState::Pulse) {
            pulseDirection = 1;
        } else {
            highlightState = HighlightState::None;
            highlightItem.reset();
            return {true, 0, true};
        }
    }
    return {true, pulse, true};
}

// ---- crafting ----

void RuntimeInventory::TransferLocalToCrafting(const InvItemPtr& item, int slot) {
    if (!item || !IsItemCarried(item.get())) return;
    const InvItemPtr carried = item;
    // By index, stopping after a removal: giving a slot's item back changes the grid.
    for (std::size_t i = 0; i < craftingItems.size(); ++i) {
        const InvItemPtr inGrid = craftingItems[i];
        if (inGrid->recipeSlot != slot) continue;
        // The same countable item in the slot is topped up. With 2 in the grid and 5 carried,
        // moving a single unit gives 3 and 4; moving the whole stack gives 7 and takes the carried
        // entry away.
        if (inGrid->id == carried->id && carried->canCarryMultiple) {
            if (carried->CanSelectSingle(-1)) {
                inGrid->count += 1;
                carried->count -= 1;
            } else {
                inGrid->count += carried->count;
                Remove(carried, 0);
            }
            SetNull();
            return;
        }
        // Another item in the slot is given back whole before the new one takes its place.
        TransferCraftingToLocal(slot, false, true);
        break;
    }
    // Checked again because giving an item back raises events, and a subscriber may have removed
    // this one.
    if (!IsItemCarried(carried.get())) return;
    // The grid gets an object of its own, so its count and recipeSlot can change without affecting
    // what is still carried.
    InvItemPtr copy = std::make_shared<InvItem>(*carried);
    copy->recipeSlot = slot;
    if (carried->CanSelectSingle(-1)) {
        copy->count = 1;
        carried->count -= 1;
    } else {
        const int slotIndex = SlotOf(carried.get());
        _localItems[static_cast<std::size_t>(slotIndex)].reset();
        TidyAfterRemoval(_localItems);
    }
    craftingItems.push_back(std::move(copy));
    SetNull();
}

void RuntimeInventory::TransferCraftingToLocal(int recipeSlot, bool selectAfter, bool forceAll) {
    const auto found = std::find_if(craftingItems.begin(), craftingItems.end(),
                                    [recipeSlot](const InvItemPtr& i) { return i->recipeSlot == recipeSlot; });
    if (found == craftingItems.end()) return;
    // Taken before the erase, which invalidates the iterator; the ID and count are read from it
    // afterwards.
    const InvItemPtr inGrid = *found;
    // Where single units can be picked, one leaves the grid and the rest stay: 3 becomes 2.
    // forceAll takes the whole entry.
    if (!forceAll && inGrid->CanSelectSingle(-1)) {
        inGrid->count -= 1;
        Add(inGrid->id, 1, selectAfter, -1, false);
    } else {
        craftingItems.erase(found);
        Add(inGrid->id, inGrid->count, selectAfter, -1, false);
    }
    SelectItemByID(inGrid->id, SelectItemMode::Use);
}

void RuntimeInventory::RemoveRecipes() {
    // Each pass gives back every other entry (the one that moves into a removed place waits for
    // the next pass): entries A, B, C, D come back as A, C, B, D.
    while (!craftingItems.empty()) {
        for (std::size_t i = 0; i < craftingItems.size(); ++i) {
            const InvItemPtr entry = craftingItems[i];
            craftingItems.erase(craftingItems.begin() + static_cast<std::ptrdiff_t>(i));
            Add(entry->id, entry->count, false, -1, false);
        }
    }
    InventoryMenus::ResetInventoryBoxes();
}

InvItemPtr RuntimeInventory::GetCraftingItem(int id) const {
    for (const InvItemPtr& item : craftingItems) {
        if (item->id == id) return item;
    }
    return nullptr;
}

// Adds up all grid slots: stacks of 2 and 3 in two slots give 5, and an entry without a count adds
// 1.
int RuntimeInventory::GetCraftingItemCount(int id) const {
    int total = 0;
    for (const InvItemPtr& item : craftingItems) {
        if (item->id == id) total += item->canCarryMultiple ? item->count : 1;
    }
    return total;
}

bool RuntimeInventory::IsRecipeInvalid(const Recipe& recipe) const {
    // One item that the recipe doesn't list is enough to rule it out, so extra items in the grid
    // prevent a match. An empty grid passes this test.
    for (const InvItemPtr& item : craftingItems) {
        const bool listed = std::any_of(recipe.ingredients.begin(), recipe.ingredients.end(),
                                        [&item](const Ingredient& i) { return i.itemID == item->id; });
        if (!listed) return true;
    }
    return false;
}

Recipe* RuntimeInventory::CalculateRecipe(bool autoCreateMatch) const {
    InventoryManager* manager = Manager();
    if (!manager) return nullptr;
    // The first recipe that matches wins, so the order in the manager matters. The result points
    // into the manager's own list.
    for (Recipe& recipe : manager->recipes) {
        if (autoCreateMatch && !recipe.autoCreate) return nullptr;
        // A recipe without ingredients has to be skipped, because all_of is true for an empty list
        // and would let it match an empty grid.
        if (recipe.ingredients.empty() || IsRecipeInvalid(recipe)) continue;
        const bool matches =
            std::all_of(recipe.ingredients.begin(), recipe.ingredients.end(), [&](const Ingredient& ingredient) {
                const InvItemPtr item = GetCraftingItem(ingredient.itemID);
                if (!item) return false;
                // slotNumber counts from 1 and recipeSlot from 0, so an ingredient for slot 3 must
                // lie in recipeSlot 2.
                if (recipe.useSpecificSlots && item->recipeSlot != ingredient.slotNumber - 1) return false;
                // A countable ingredient may be spread over several slots as long as the total
                // suffices. For other items, being present is enough.
                return !item->canCarryMultiple || GetCraftingItemCount(ingredient.itemID) >= ingredient.amount;
            });
        if (matches) return &recipe;
    }
    return nullptr;
}

// Doesn't test the grid against the recipe again, so the recipe should be one that matches the
// grid at this moment.
void RuntimeInventory::PerformCrafting(const Recipe& recipe, bool selectAfter) {
    const int resultID = recipe.resultID;
    for (const Ingredient& ingredient : recipe.ingredients) {
        int needed = ingredient.amount;
        std::size_t i = 0;
        while (i < craftingItems.size()) {
            const InvItemPtr entry = craftingItems[i];
            if (entry->id != ingredient.itemID) {
                ++i;
                continue;
            }
            const auto at = craftingItems.begin() + static_cast<std::ptrdiff_t>(i);
            if (needed >= 1 && entry->canCarryMultiple) {
                // Stacks are used up in grid order. With 5 needed and stacks of 3 and 4, the first
                // is erased and leaves 2 to find, and the second is lowered to 2 and stays.
                if (entry->count < needed) {
                    needed -= entry->count;
                    craftingItems.erase(at);
                    i = 0;
                    continue;
                }
                entry->count -= needed;
                if (entry->count <= 0) craftingItems.erase(at);
                // The requirement is met: later entries of the same item stay in the grid.
                break;
            }
            // An item without a count gives up one entry for the ingredient. If the recipe asks
            // for less than 1, there is no stop and each entry with that ID is taken out; i stays
            // put because the next entry moves into its place.
            craftingItems.erase(at);
            if (needed >= 1) break;
        }
    }
    // The result goes into the inventory after the ingredients are gone, always as a single unit.
    Add(resultID, 1, selectAfter, -1, false);
}

}  // namespace Kelv
