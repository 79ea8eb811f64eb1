/*
 * Fills a menu element's slots with inventory items, container contents or collected documents,
 * draws them, and turns taps into inventory changes. GetItemList rebuilds items from the source
 * that the box type names, ResetItems then fits the offset and slot count to it, and the drawing
 * and click code reads slot s as entry offset + s. PreDisplay writes the slot texts that Display
 * draws, so it has to run first. ProcessClick hands on document and custom-script taps itself and
 * passes the other box types to the runtime inventory, while HandleDefaultClick and ClickContainer
 * hold the rules for item and container taps.
 */
#include "menus/MenuInventoryBox.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "inventory/Container.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMenus.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuElementRegistration.h"
#include "menus/MenuSystem.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv {

namespace {

RuntimeInventory* Inventory() { return ViriZeredoz::runtimeInventory(); }

bool ShowsItemsHere(Kelv_InventoryBoxType type) {
    return type == Kelv_InventoryBoxType::Default || type == Kelv_InventoryBoxType::CustomScript;
}

// Copies `from` into `to`, reusing its storage.
void AssignList(InvItemList& to, const InvItemList& from) { to.assign(from.begin(), from.end()); }

}  // namespace

// ---- entries ----

Container* MenuInventoryBox::ShownContainer() const {
    if (Container* own = overrideContainer.Get()) return own;
    const PlayerInput* input = ViriZeredoz::playerInput();
    return input ? input->activeContainer.Get() : nullptr;
}

void MenuInventoryBox::GetItemList(bool doLimit) {
    items.clear();
    const RuntimeInventory* inventory = Inventory();
    switch (inventoryBoxType) {
        case Kelv_InventoryBoxType::Default:
        case Kelv_InventoryBoxType::CustomScript:
            if (inventory) AssignList(items, inventory->localItems());
            break;
        case Kelv_InventoryBoxType::HotspotBased: {
            if (!inventory) break;
            if (!limitToDefinedInteractions) {
                AssignList(items, inventory->localItems());
                break;
            }
            Hotspot* hotspot = parentMenu ? parentMenu->TargetHotspot() : nullptr;
            const PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
            if (!hotspot && interaction) hotspot = interaction->GetActiveHotspot();
            if (hotspot) inventory->MatchInteractions(*hotspot, items);
            break;
        }
        case Kelv_InventoryBoxType::DisplaySelected:
            if (inventory && inventory->SelectedItem()) items.push_back(inventory->SelectedItem());
            break;
        case Kelv_InventoryBoxType::DisplayLastSelected:
            if (inventory && inventory->LastSelectedItem() &&
                inventory->IsItemCarried(inventory->LastSelectedItem().get()))
                items.push_back(inventory->LastSelectedItem());
            break;
        case Kelv_InventoryBoxType::Container: {
            // One entry per container entry, in the container's order: a placeholder (empty) for
            // an item the inventory does not define, so slots and container entries line up.
            const Container* container = ShownContainer();
            InventoryManager* manager = ViriZeredoz::inventoryManager();
            if (!container) break;
            // containerEntries only grows, and a rebuild reuses the copy at the same index.
            // Showing a container of 3 after one of 8 keeps room for 8, of which the first 3 are
            // looked at.
            if (containerEntries.size() < container->items.size()) containerEntries.resize(container->items.size());
            for (std::size_t i = 0; i < container->items.size(); ++i) {
                const ContainerItem& entry = container->items[i];
                InvItem* record = manager ? manager->GetItem(entry.linkedID) : nullptr;
                if (!record) {
                    items.push_back(nullptr);
                    continue;
                }
                InvItemPtr& shown = containerEntries[i];
                // A new copy is made only when this index now holds a different item. The
                // inventory's own record is not put in the list, because the count written next
                // belongs to this container entry and must not change the shared record.
                if (!shown || shown->id != record->id) shown = InvItem::CarriedCopy(*record, manager->FirstBinID());
                shown->count = entry.count;
                items.push_back(shown);
            }
            break;
        }
        case Kelv_InventoryBoxType::CollectedDocuments: {
            const RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
            documentIDs.clear();
            if (documents) documentIDs.assign(documents->CollectedDocumentIDs().begin(), documents->CollectedDocumentIDs().end());
            // items gets one empty entry per document so that scrolling, which counts items, works
            // for this type too. Titles and pictures come from documentIDs through DocumentAt.
            items.assign(documentIDs.size(), nullptr);
            break;
        }
    }
    AddExtraNulls(items);
    if (ShowsItemsHere(inventoryBoxType)) {
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        const bool keepPlaces = settings && settings->canReorderItems;
        for (std::size_t i = 0; i < items.size();) {
            if (items[i] && items[i]->InCraftingSlot()) {
                // With reordering on, the places of the items matter, so the entry is blanked
                // rather than erased: A, B, C with B in a crafting slot becomes A, empty, C.
                // Without it the gap closes to A, C, and i stays put because the next entry has
                // moved into its place.
                if (keepPlaces) {
                    items[i].reset();
                } else {
                    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
            }
            ++i;
        }
    }
    // A container box is left out since a filter would shift its entries away from the container's
    // indexes, which ClickContainer relies on. A documents box holds nothing but empty entries,
    // and LimitByCategory would strip them all.
    const bool filtered = ShowsItemsHere(inventoryBoxType) ||
                          inventoryBoxType == Kelv_InventoryBoxType::DisplaySelected ||
                          inventoryBoxType == Kelv_InventoryBoxType::DisplayLastSelected ||
                          (inventoryBoxType == Kelv_InventoryBoxType::HotspotBased && !limitToDefinedInteractions);
    if (doLimit && filtered) LimitByCategory(items, 0);
}

int MenuInventoryBox::LimitByCategory(InvItemList& list, int reverseItemIndex) const {
    const bool legacy = categoryIDs.empty() && categoryID >= 0;
    if (!limitToCategory || (categoryIDs.empty() && !legacy)) return 0;
    const auto allowed = [&](int binID) {
        if (legacy) return binID == categoryID;
        return std::find(categoryIDs.begin(), categoryIDs.end(), binID) != categoryIDs.end();
    };
    int removed = 0;
    for (std::size_t i = 0; i < list.size();) {
        if (list[i] && !allowed(list[i]->binID)) {
            // i is an index in the already filtered part, since it stays put after an erase. For
            // entries A, X, B with X not allowed and reverseItemIndex 1, X goes at i = 1 and is
            // counted, so B, now at 1, is found at 1 + 1 = 2 in the full list.
            if (static_cast<int>(i) <= reverseItemIndex) ++removed;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    while (!list.empty() && !list.back()) list.pop_back();
    // The empty entries at the end were dropped first, or padding from before the filter would
    // count as content. With 4 slots and limitMaxScroll off, 7 items padded to 8 and cut by 3
    // leave 4 items and 1 empty entry: stripped they fit one page, unstripped they would be filled
    // up to 8, with a blank second page.
    AddExtraNulls(list);
    return removed;
}

void MenuInventoryBox::AddExtraNulls(InvItemList& list) const {
    if (inventoryBoxType == Kelv_InventoryBoxType::DisplaySelected ||
        inventoryBoxType == Kelv_InventoryBoxType::DisplayLastSelected || limitMaxScroll || list.empty()) {
        return;
    }
    // At least 1, because a remainder by zero is undefined. With maxSlots 10, a list of 13 entries
    // grows to 20, so the last page is a full one.
    const std::size_t page = static_cast<std::size_t>(std::max(1, maxSlots));
    while (list.size() % page != 0) list.push_back(nullptr);
}

Document* MenuInventoryBox::DocumentAt(int slot) const {
    // The bound is documentIDs, not items, because items can be longer once AddExtraNulls has
    // filled up the last page.
    const int i = offset + slot;
    if (inventoryBoxType != Kelv_InventoryBoxType::CollectedDocuments || slot < 0 || i < 0 ||
        static_cast<std::size_t>(i) >= documentIDs.size())
        return nullptr;
    InventoryManager* manager = ViriZeredoz::inventoryManager();
    return manager ? manager->GetDocument(documentIDs[static_cast<std::size_t>(i)]) : nullptr;
}

InvItemPtr MenuInventoryBox::GetItem(int slot) const {
    // slot is tested as well as the sum: slot -1 with offset 5 would otherwise read entry 4, which
    // lies before the visible slots.
    const int i = offset + slot;
    if (slot < 0 || i < 0 || static_cast<std::size_t>(i) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(i)];
}

int MenuInventoryBox::GetItemSlot(int itemID) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->id == itemID) return static_cast<int>(i) - offset;
    }
    return -1;
}

void MenuInventoryBox::ResetItems() {
    GetItemList(true);
    LimitOffset(static_cast<int>(items.size()));
    RecalculateSize();
}

// ---- what a slot shows ----

bool MenuInventoryBox::ItemIsSelected(const InvItem* item) const {
    const RuntimeInventory* inventory = Inventory();
    // Compares the objects, not the IDs, so of two stacks of the same item only the one that was
    // picked counts as selected.
    if (!item || !inventory || inventory->SelectedItem().get() != item) return false;
    if (!RuntimeInventory::InventoryDragDrop()) return true;
    // With drag and drop on, the selected item counts as selected only during an inventory drag.
    // Outside one it is drawn like the others.
    const PlayerInput* input = ViriZeredoz::playerInput();
    return input && input->GetDragState() == DragState::Inventory;
}

std::string MenuInventoryBox::GetCount(int slot) const {
    const InvItemPtr item = GetItem(slot);
    if (!item || item->count <= 1) return {};
    if (ItemIsSelected(item.get()) && !item->useSeparateSlots && item->CanSelectSingle())
        return engine::FormatInt(item->count - 1);
    return engine::FormatInt(item->count);
}

const engine::Texture* MenuInventoryBox::GetTexture(const InvItem& item, bool isActive) const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const engine::Sprite* picture = item.tex;
    // Being selected outranks being active: a selected item without the graphic its setting asks
    // for falls back to tex, even in the active slot. Without a settings manager tex is used in
    // both cases.
    if (ItemIsSelected(&item) && settings) {
        if (settings->selectInventoryDisplay == SelectInventoryDisplay::ShowSelectedGraphic && item.selectedTex) {
            picture = item.selectedTex;
        } else if (settings->selectInventoryDisplay == SelectInventoryDisplay::ShowHoverGraphic && item.activeTex) {
            picture = item.activeTex;
        }
    } else if (isActive && settings && settings->activeWhenHover && item.activeTex) {
        picture = item.activeTex;
    }
    return picture ? picture->texture() : nullptr;
}

void MenuInventoryBox::PreDisplay(int slot, int language, bool) {
    if (slot < 0) return;
    const std::size_t s = static_cast<std::size_t>(slot);
    // The text lists grow to the highest slot prepared so far and keep their strings, so later
    // frames can reuse the storage. Display skips the text of a slot that has no string yet.
    if (countTexts.size() <= s) countTexts.resize(s + 1);
    if (labelTexts.size() <= s) labelTexts.resize(s + 1);
    if (Document* document = DocumentAt(slot)) {
        countTexts[s].clear();
        if (displayType != ConversationDisplayType::IconOnly)
            MenuText::Translate(labelTexts[s], document->Title(), document->titleLineID, language);
        return;
    }
    const InvItemPtr item = GetItem(slot);
    if (!item) {
        countTexts[s].clear();
        labelTexts[s].clear();
        return;
    }
    // A stack selected one unit at a time has that unit in the player's hand, so 5 shows as 4. The
    // test below uses the real count: a selected stack of 2 shows 1, while a lone item shows no
    // number at all.
    const int shown = ItemIsSelected(item.get()) && item->CanSelectSingle() ? item->count - 1 : item->count;
    if (item->count <= 1) {
        countTexts[s].clear();
    } else if (engine::ParseInt(countTexts[s]) != shown) {
        countTexts[s] = engine::FormatInt(shown);
    }
    if (displayType != ConversationDisplayType::IconOnly) {
        // altLabel replaces label when set, but both are translated under the same lineID.
        MenuText::Translate(labelTexts[s], item->altLabel.empty() ? item->label : item->altLabel, item->lineID,
                            language);
    }
}

void MenuInventoryBox::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect rect = GetSlotRectOnScreen(slot);
    if (const Document* document = DocumentAt(slot)) {
        if (displayType != ConversationDisplayType::TextOnly && document->texture)
            draw.Quad(document->texture, rect, engine::Color::white());
        const std::size_t s = static_cast<std::size_t>(slot);
        if (displayType != ConversationDisplayType::IconOnly && s < labelTexts.size()) {
            draw.Label(labelTexts[s], rect, font, FontSizePixels(), anchor, isActive ? fontHighlightColor : fontColor);
        }
        return;
    }
    const InvItemPtr item = GetItem(slot);
    if (!item) return;
    if (displayType != ConversationDisplayType::TextOnly) {
        if (const engine::Texture* picture = GetTexture(*item, isActive)) {
            // The selected item shows dimmed where it lay: it is in the player's hand.
            const engine::Color tint =
                ItemIsSelected(item.get()) ? engine::Color{1, 1, 1, 0.45f} : engine::Color::white();
            draw.Quad(picture, rect, tint);
        }
    }
    const std::size_t s = static_cast<std::size_t>(slot);
    const engine::Color colour = isActive ? fontHighlightColor : fontColor;
    if (displayType != ConversationDisplayType::IconOnly && s < labelTexts.size()) {
        draw.Label(labelTexts[s], rect, font, FontSizePixels(), anchor, colour);
    }
    if (s < countTexts.size()) {
        draw.Label(countTexts[s], rect, font, FontSizePixels(), engine::TextAnchor::LowerRight, colour);
    }
}

std::string MenuInventoryBox::GetLabel(int slot, int language) const {
    if (inventoryBoxType == Kelv_InventoryBoxType::CollectedDocuments) {
        Document* document = DocumentAt(slot);
        if (!document) return {};
        std::string out;
        MenuText::Translate(out, document->Title(), document->titleLineID, language);
        return out;
    }
    const InvItemPtr item = GetItem(slot);
    return item ? item->GetLabel(language) : std::string();
}

// ---- size and scrolling ----

void MenuInventoryBox::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    ResetItems();
}

void MenuInventoryBox::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    ResetItems();
}

void MenuInventoryBox::RecalculateSize() {
    const bool single = inventoryBoxType == Kelv_InventoryBoxType::DisplaySelected ||
                        inventoryBoxType == Kelv_InventoryBoxType::DisplayLastSelected;
    numSlots = single ? 1 : std::max(1, maxSlots);
    MenuElement::RecalculateSize();
}

bool MenuInventoryBox::CanBeShifted(Kelv_ShiftInventory shiftType) const {
    if (items.empty()) return false;
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) return offset > 0;
    // There is more to show while entries lie beyond the last slot: with 10 slots and 25 entries,
    // offset 10 can go on (20 < 25) and offset 20 cannot (30 is not below 25).
    return offset + maxSlots < static_cast<int>(items.size());
}

void MenuInventoryBox::Shift(Kelv_ShiftInventory shiftType, int amount) {
    if (numSlots < maxSlots) return;
    ScrollOffset(shiftType, maxSlots, static_cast<int>(items.size()), amount);
}

// ---- clicks ----

bool MenuInventoryBox::PreventsInteractions() const {
    return preventInteractions &&
           (inventoryBoxType == Kelv_InventoryBoxType::Default || inventoryBoxType == Kelv_InventoryBoxType::Container);
}

void MenuInventoryBox::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable() || GameStateIs(GameState::Cutscene)) return;
    RuntimeInventory* inventory = Inventory();
    // Recorded before the base click, so that whatever the click sets off already finds it. A tap
    // on an empty slot stores null.
    if (mouseState == MouseState::SingleClick && inventory) inventory->lastClickedItem = GetItem(slot);
    // The base click (sound, event) comes first: the click may change the menus, after which
    // neither the menu nor this box may be read.
    MenuElement::ProcessClick(menu, slot, mouseState);
    switch (inventoryBoxType) {
        case Kelv_InventoryBoxType::CustomScript:
            if (MenuSystem* system = ViriZeredoz::menuSystem())
                system->OnElementClick(menu, *this, slot, static_cast<int>(mouseState));
            return;
        case Kelv_InventoryBoxType::CollectedDocuments: {
            Document* document = DocumentAt(slot);
            RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
            if (autoOpenDocument && document && documents && mouseState == MouseState::SingleClick)
                documents->OpenDocument(document);
            return;
        }
        default:
            if (inventory) inventory->ProcessInventoryBoxClick(menu, *this, slot, mouseState);
            return;
    }
}

void MenuInventoryBox::HandleDefaultClick(MouseState mouseState, int slot, Kelv_InteractionMethod method) {
    if (inventoryBoxType == Kelv_InventoryBoxType::CollectedDocuments) return;
    RuntimeInventory* inventory = Inventory();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!inventory || !settings) return;
    if (state && state->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations && !settings->allowGameplayDuringConversations) {
        return;
    }
    inventory->HighlightItemOffInstant();
    const int index = offset + slot;
    const InvItemPtr item = GetItem(slot);
    if (!item) {
        if (inventoryBoxType != Kelv_InventoryBoxType::Default) return;
        if (inventory->SelectedItem() && settings->canReorderItems) {
            // The filtered-out entries before the slot count towards the place in the slots.
            InvItemList all;
            AssignList(all, inventory->localItems());
            // Turns the box index into an inventory index. With items A, X, B, X filtered out and
            // offset 0, the box shows A, B. A tap on the empty slot 2 counts X as removed, and 2 +
            // 1 = 3 is the place right behind B.
            const int removed = LimitByCategory(all, index);
            inventory->MoveItemToIndex(inventory->SelectedItem(), index + removed);
        }
        inventory->SetNull();
        return;
    }
    const InvItemPtr selected = inventory->SelectedItem();
    switch (method) {
        case Kelv_InteractionMethod::ContextSensitive:
            // A selected item is dealt with first: a right click clears the selection, a single
            // click combines it. Only with nothing selected does a click look at or use the tapped
            // item. When interactions are prevented, a single click selects the item instead, and
            // does nothing while one is already selected.
            if (mouseState == MouseState::RightClick) {
                if (selected) {
                    inventory->SetNull();
                } else if (!PreventsInteractions()) {
                    inventory->Look(item);
                }
            } else if (mouseState == MouseState::SingleClick) {
                if (selected) {
                    if (!PreventsInteractions()) inventory->Combine(selected, item, false);
                } else if (PreventsInteractions()) {
                    inventory->SelectItem(item, SelectItemMode::Use);
                } else {
                    inventory->Use(item);
                }
            }
            break;
        case Kelv_InteractionMethod::ChooseInteractionThenHotspot:
            if (mouseState != MouseState::SingleClick) break;
            KelvDebug::NotAvailableYet("The chosen cursor (PlayerCursor.selectedCursor)");
            if (selected && selected != item && !PreventsInteractions()) {
                inventory->Combine(selected, item, false);
            } else if (!settings->selectInvWithUnhandled || PreventsInteractions()) {
                inventory->SelectItem(item, SelectItemMode::Use);
            }
            break;
        case Kelv_InteractionMethod::ChooseHotspotThenInteraction:
            if (!selected) {
                if (PreventsInteractions()) {
                    inventory->SelectItem(item, SelectItemMode::Use);
                } else {
                    inventory->hoverItem = item;
                    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->EnableInteractionMenus(item);
                }
            } else if (mouseState == MouseState::RightClick) {
                inventory->SetNull();
            } else if (mouseState == MouseState::SingleClick) {
                if (!PreventsInteractions()) {
                    inventory->Combine(selected, item, false);
                } else if (selected == item) {
                    // With interactions prevented, a second tap on the selected item puts it back,
                    // while a tap on a different item leaves the selection alone.
                    inventory->SetNull();
                }
            }
            break;
        case Kelv_InteractionMethod::CustomScript: break;
    }
}

void MenuInventoryBox::ClickContainer(MouseState mouseState, int slot) {
    Container* container = ShownContainer();
    RuntimeInventory* inventory = Inventory();
    InventoryManager* manager = ViriZeredoz::inventoryManager();
    EventManager* events = ViriZeredoz::eventManager();
    if (!container || !inventory || !manager) return;
    const int index = offset + slot;
    const InvItemPtr selected = inventory->SelectedItem();
    if (mouseState == MouseState::RightClick) {
        if (selected) inventory->SetNull();
        return;
    }
    if (mouseState != MouseState::SingleClick) return;
    if (selected) {
        const bool single = selected->CanSelectSingle();
        // A stack selected one unit at a time puts in one unit, and Remove gets the same number so
        // that both sides agree on the amount. If InsertAt returns null, nothing is taken from the
        // player.
        ContainerItem* placed = container->InsertAt(*selected, index, single ? 1 : 0);
        if (!placed) return;
        ContainerItem entry = *placed;
        inventory->Remove(selected, single ? 1 : 0);
        if (events) events->Call_OnUseContainer(true, container, &entry);
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= container->items.size()) return;
    ContainerItem entry = container->items[static_cast<std::size_t>(index)];
    const InvItem* record = manager->GetItem(entry.linkedID);
    // Refused are an item the inventory does not define, a count below 1, and a second piece of an
    // item that can be carried only once. Listeners get the fail event, and this method leaves the
    // container as it is.
    const bool refused =
        !record || entry.count < 1 || (!record->canCarryMultiple && inventory->IsCarryingItem(entry.linkedID));
    if (refused) {
        if (events) events->Call_OnUseContainerFail(container, &entry);
        return;
    }
    if (events) events->Call_OnUseContainer(false, container, &entry);
    // With canCarryMultiple and selectSingle a stack is taken one unit at a time, so 3 become 2.
    // The last unit, like a stack of any other item, is taken whole and its entry erased.
    const bool one = record->canCarryMultiple && record->selectSingle && entry.count > 1;
    const int countBefore = inventory->GetCount(entry.linkedID);
    const int slotsBefore = inventory->GetNumberOfItemsCarried();
    inventory->Add(entry.linkedID, one ? 1 : entry.count, selectItemsAfterTaking, -1, false);
    // Success is read from the inventory itself: either the item's total or the number of carried
    // items has changed. Without this check an item the player could not receive would be lost,
    // because its entry would be removed all the same.
    const bool added =
        inventory->GetCount(entry.linkedID) != countBefore || inventory->GetNumberOfItemsCarried() != slotsBefore;
    if (!added) return;
    // The entry is found again by its ID: the events may have changed the container.
    const auto it = std::find_if(container->items.begin(), container->items.end(),
                                 [&entry](const ContainerItem& e) { return e.id == entry.id; });
    if (it == container->items.end()) return;
    if (one) {
        it->count -= 1;
    } else {
        container->items.erase(it);
    }
    // Add ran while the container still held the old entry, so a box rebuilt during that call
    // would show it unchanged. The rebuild therefore has to follow the removal.
    InventoryMenus::ResetInventoryBoxes();
}

void RegisterMenuInventoryBox() {
    RegisterMenuElement<MenuInventoryBox>("MenuInventoryBox")
        .Summary("Shows inventory items or a container's contents in slots; taps select, use, combine or move them.");
}

}  // namespace Kelv
