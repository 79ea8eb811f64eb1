/*
 * Shows either the crafting grid or its result, and turns taps into moves between grid and
 * inventory. Initialise and OnMenuTurnOn call PopulateList, which places the grid's items by
 * recipeSlot or hands over to SetOutput, which evaluates the grid and leaves at most one result in
 * items. Drawing, labels and taps reach items through GetItem, which checks the bounds. PreDisplay
 * prepares the slot texts that Display draws. Taps change the runtime inventory, not items, and
 * then have the inventory boxes reset.
 */
#include "menus/MenuCrafting.h"

#include <algorithm>

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMenus.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuElementRegistration.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

namespace {

// Lists are optional settings, so callers may pass null, which runs nothing.
void RunAsset(ActionListAsset* asset) {
    if (asset) DodEduz::RunActionListAsset(asset, -1, 0);
}

}  // namespace

// ---- content ----

void MenuCrafting::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    PopulateList();
    RecalculateSize();
}

void MenuCrafting::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    PopulateList();
    RecalculateSize();
}

void MenuCrafting::RecalculateSize() {
    // A maxSlots of 0 or less still gives one slot. PopulateList applies the same floor, which
    // keeps numSlots and the size of items equal for a grid.
    numSlots = craftingType == CraftingElementType::Output ? 1 : std::max(1, maxSlots);
    MenuElement::RecalculateSize();
}

void MenuCrafting::PopulateList() {
    if (craftingType == CraftingElementType::Output) {
        SetOutput(true);
        return;
    }
    const std::size_t slots = static_cast<std::size_t>(std::max(1, maxSlots));
    // Each slot starts as null so that gaps in the grid stay gaps, and so that a missing inventory
    // shows an empty grid instead of old items.
    items.assign(slots, nullptr);
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory) return;
    for (const InvItemPtr& inGrid : inventory->craftingItems) {
        // With maxSlots 4, an item whose recipeSlot is 2 lands in items[2], while one with -1 or 4
        // is not shown.
        if (inGrid->recipeSlot < 0 || static_cast<std::size_t>(inGrid->recipeSlot) >= slots) continue;
        InvItemPtr& shown = items[static_cast<std::size_t>(inGrid->recipeSlot)];
        // If two items claim the same slot, the first in the inventory's list is shown.
        if (!shown) shown = inGrid;
    }
}

void MenuCrafting::SetOutput(bool autoCreate) {
    // The action list run below can lead back here through a refresh; the flag turns that nested
    // call away before it touches activeRecipe or items.
    if (craftingType != CraftingElementType::Output || evaluating) return;
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory) return;
    evaluating = true;
    Recipe* const before = activeRecipe;
    // A recipe an explicit evaluation found stays shown while the grid still makes it, even
    // where the automatic search does not reach it.
    const auto evaluate = [&]() {
        Recipe* found = inventory->CalculateRecipe(autoCreate);
        // The second search is made only when the automatic one disagrees with an explicitly found
        // recipe. Example: before is A and the automatic search gives null; if the explicit search
        // still gives A, A is kept and does not count as new.
        if (autoCreate && explicitResult && found != before && before && inventory->CalculateRecipe(false) == before)
            found = before;
        return found;
    };
    Recipe* found = evaluate();
    // Stored before the list runs, so code reached from the list already sees the new recipe.
    activeRecipe = found;
    if (found && (!autoCreate || found != before)) {
        RunAsset(found->actionListOnCreate);
        // The list may have changed the grid: show what it makes now, without announcing again.
        activeRecipe = evaluate();
        // The event is raised only if the recipe survived its own list. If the list empties the
        // grid, nothing is raised; if the grid now makes another recipe, that one is shown, but
        // its list does not run in this call.
        if (activeRecipe == found) {
            if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnCraftingSucceed(found);
        }
    } else if (!found && !autoCreate) {
        // Only an explicit attempt counts as wrong ingredients; an automatic refresh of a
        // half-filled grid stays silent.
        RunAsset(actionListOnWrongIngredients);
    }
    // An explicit evaluation sets the mark from what it ended with. An automatic one clears it
    // only when the recipe changes, so plain refreshes do not lose an explicitly found result.
    if (!autoCreate) {
        explicitResult = activeRecipe != nullptr;
    } else if (activeRecipe != before) {
        explicitResult = false;
    }
    items.clear();
    InventoryManager* manager = ViriZeredoz::inventoryManager();
    // When resultID names no item, items stays empty although activeRecipe is set; ClickOutput
    // tests both.
    InvItem* record = activeRecipe && manager ? manager->GetItem(activeRecipe->resultID) : nullptr;
    if (record) {
        // The shown copy is replaced only when the item ID changes, so repeated refreshes keep the
        // same object.
        if (!shownResult || shownResult->id != record->id) shownResult = InvItem::CarriedCopy(*record, manager->FirstBinID());
        shownResult->count = 1;
        items.push_back(shownResult);
    }
    // The early returns above all come before the flag is raised, so it cannot stay set after one
    // of them.
    evaluating = false;
}

InvItemPtr MenuCrafting::GetItem(int slot) const {
    // Both limits are needed: an Output element has one slot even while items is empty.
    if (slot < 0 || slot >= numSlots || static_cast<std::size_t>(slot) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(slot)];
}

std::string MenuCrafting::GetCount(int slot) const {
    const InvItemPtr item = GetItem(slot);
    return item && item->count > 1 ? engine::FormatInt(item->count) : std::string();
}

int MenuCrafting::GetItemSlot(int itemID) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->id == itemID) return static_cast<int>(i);
    }
    return -1;
}

std::string MenuCrafting::GetLabel(int slot, int language) const {
    const InvItemPtr item = GetItem(slot);
    return item ? item->GetLabel(language) : std::string();
}

// ---- drawing ----

void MenuCrafting::PreDisplay(int slot, int language, bool) {
    if (slot < 0) return;
    const std::size_t s = static_cast<std::size_t>(slot);
    // The text lists grow to the highest slot seen, so slot 3 makes room for four entries. They do
    // not shrink.
    if (countTexts.size() <= s) countTexts.resize(s + 1);
    if (labelTexts.size() <= s) labelTexts.resize(s + 1);
    const InvItemPtr item = GetItem(slot);
    if (!item) {
        countTexts[s].clear();
        labelTexts[s].clear();
        return;
    }
    if (item->count <= 1) {
        countTexts[s].clear();
    } else if (engine::ParseInt(countTexts[s]) != item->count) {
        countTexts[s] = engine::FormatInt(item->count);
    }
    if (displayType != ConversationDisplayType::IconOnly) {
        // altLabel wins over label when it is set; both are translated under the same lineID.
        MenuText::Translate(labelTexts[s], item->altLabel.empty() ? item->label : item->altLabel, item->lineID,
                            language);
    }
}

void MenuCrafting::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const InvItemPtr item = GetItem(slot);
    if (!item) return;
    const engine::Rect rect = GetSlotRectOnScreen(slot);
    if (displayType != ConversationDisplayType::TextOnly && item->tex && item->tex->texture()) {
        draw.Quad(item->tex->texture(), rect, engine::Color::white());
    }
    const std::size_t s = static_cast<std::size_t>(slot);
    const engine::Color colour = isActive ? fontHighlightColor : fontColor;
    if (displayType != ConversationDisplayType::IconOnly && s < labelTexts.size()) {
        draw.Label(labelTexts[s], rect, font, FontSizePixels(), anchor, colour);
    }
    // The size tests here and above cover a slot for which PreDisplay has not yet made an entry.
    if (s < countTexts.size()) {
        draw.Label(countTexts[s], rect, font, FontSizePixels(), engine::TextAnchor::LowerRight, colour);
    }
}

// ---- taps ----

void MenuCrafting::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable() || GameStateIs(GameState::Cutscene) || slot < 0 || slot >= numSlots) return;
    // The base click (sound, event) comes first: the crafting below may run lists that change
    // the menus, after which neither the menu nor this element may be read.
    const MenuHandle menuHandle(&menu);
    MenuElement::ProcessClick(menu, slot, mouseState);
    // The handle no longer yields this menu once the base click has destroyed it; returning here
    // avoids reading the element's members after that.
    if (menuHandle.Get() != &menu) return;
    if (craftingType == CraftingElementType::Output) {
        ClickOutput(mouseState);
    } else {
        HandleDefaultClick(mouseState, slot);
    }
}

void MenuCrafting::HandleDefaultClick(MouseState mouseState, int slot) {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory || slot < 0 || slot >= numSlots) return;
    if (mouseState == MouseState::RightClick) {
        inventory->SetNull();
    } else if (mouseState == MouseState::SingleClick) {
        // A tap with an item in hand puts it into this slot, and a tap with an empty hand takes
        // the slot's item back. A right click above only drops the selection.
        if (const InvItemPtr selected = inventory->SelectedItem()) {
            inventory->TransferLocalToCrafting(selected, slot);
        } else if (const InvItemPtr inGrid = GetItem(slot)) {
            inventory->TransferCraftingToLocal(inGrid->recipeSlot, true, false);
        }
    }
    InventoryMenus::ResetInventoryBoxes();
}

void MenuCrafting::ClickOutput(MouseState mouseState) {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory || items.empty() || !activeRecipe) return;
    // An item in hand blocks crafting, so the SelectItem case cannot replace a selection the
    // player already holds.
    if (mouseState != MouseState::SingleClick || inventory->SelectedItem()) return;
    // The recipe lives in the inventory settings; this element may be refreshed (or rebuilt)
    // by what the crafting raises, so nothing of it is read afterwards.
    const Recipe& recipe = *activeRecipe;
    switch (recipe.onCreateRecipe) {
        case OnCreateRecipe::SelectItem: inventory->PerformCrafting(recipe, true); break;
        case OnCreateRecipe::RunActionList:
            inventory->PerformCrafting(recipe, false);
            // Runs after PerformCrafting, so the list finds the inventory with the crafting
            // already done.
            RunAsset(recipe.invActionList);
            break;
        case OnCreateRecipe::JustMoveToInventory: inventory->PerformCrafting(recipe, false); break;
    }
    InventoryMenus::ResetInventoryBoxes();
}

// ---- registration ----

namespace {

// The loader refuses enum values out of range; what it cannot see is said here.
void CheckCrafting(const MenuCrafting& e, engine::loader::Checker& check) {
    // Only a grid is checked, because an Output element takes one slot whatever maxSlots says.
    if (e.craftingType == CraftingElementType::Ingredients && e.maxSlots < 1)
        check.Problem("maxSlots", "expected at least 1 grid slot, got " + std::to_string(e.maxSlots));
}

}  // namespace

void RegisterMenuCrafting() {
    RegisterMenuElement<MenuCrafting>("MenuCrafting")
        .Summary("The crafting grid (Ingredients) or what it makes (Output); taps move items in and out or make the item.")
        .Rule(CheckCrafting);
}

}  // namespace Kelv
