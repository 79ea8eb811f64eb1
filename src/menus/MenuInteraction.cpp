/*
 * Ties a menu element to a cursor icon by iconID alone; the icon is looked up each time it is
 * needed, so no pointer to it is kept. The Match functions show or hide the element by comparing
 * that ID with what a hotspot, button or item offers. PreDisplay refreshes the label and the
 * default mark, which Display then reads, so it has to run first. A tap passes the ID on to
 * PlayerInteraction.
 */
#include "menus/MenuInteraction.h"

#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"
#include "input/CursorManager.h"
#include "input/Hotspot.h"
#include "input/PlayerInteraction.h"
#include "inventory/InvItem.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuElementRegistration.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

const CursorIcon* MenuInteraction::Icon() const {
    const CursorManager* cursors = ViriZeredoz::cursorManager();
    return cursors ? cursors->GetCursorIcon(iconID) : nullptr;
}

// ---- which icons show ----

void MenuInteraction::MatchInteractions(const Hotspot& hotspot) {
    bool offered = false;
    for (const Button& button : hotspot.useButtons) {
        // Disabled buttons don't count, but one enabled button with this icon is enough, even
        // beside a disabled one with the same ID.
        if (!button.isDisabled && button.iconID == iconID) offered = true;
    }
    SetVisible(offered);
}

void MenuInteraction::MatchInteractions(const InvItem& item) {
    bool offered = false;
    for (const InvInteraction& interaction : item.Interactions()) {
        if (interaction.icon.id == iconID) offered = true;
    }
    SetVisible(offered);
}

void MenuInteraction::MatchUseInteraction(const Button* button) {
    // A null button hides the element.
    SetVisible(button && !button->isDisabled && button->iconID == iconID);
}

void MenuInteraction::MatchLookInteraction(int lookIconID) { SetVisible(lookIconID == iconID); }

// ---- drawing ----

void MenuInteraction::UpdateDefaultIcon() {
    // Cleared first, so each early return below leaves the icon unmarked.
    isDefaultIcon = false;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!settings || !state || !state->IsInGameplay() ||
        settings->interactionMethod != Kelv_InteractionMethod::ChooseInteractionThenHotspot) {
        return;
    }
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    const bool itemSelected = inventory && inventory->SelectedItem();
    const Hotspot* under = interaction ? interaction->GetActiveHotspot() : nullptr;
    // A hotspot under the pointer takes precedence: this branch returns even when its first use
    // button has another icon or there is none, so a hovered item is not considered.
    if (settings->allowDefaultinteractions && !itemSelected && under) {
        const Button* first = under->GetFirstUseButton();
        isDefaultIcon = first && first->iconID == iconID;
        return;
    }
    // Item defaults need a hovered item with no hotspot under the pointer and no item selected.
    // The test also ensures that inventory and hoverItem are not null where they are dereferenced
    // below.
    const bool itemDefaults = settings->allowDefaultInventoryInteractions &&
                              settings->inventoryInteractions == InventoryInteractions::Multiple &&
                              RuntimeInventory::CanSelectItems(false) && !under && !itemSelected && inventory &&
                              inventory->hoverItem;
    if (!itemDefaults) return;
    const auto& interactions = inventory->hoverItem->Interactions();
    // Only the item's first interaction is its default: if its icons are 3 and 5 in that order,
    // the element with iconID 3 is marked and the one with 5 is not.
    isDefaultIcon = !interactions.empty() && interactions.front().icon.id == iconID;
}

void MenuInteraction::PreDisplay(int, int language, bool) {
    UpdateDefaultIcon();
    const CursorIcon* icon = Icon();
    if (!icon) {
        // Emptied so that Display doesn't go on drawing the label of an icon that is no longer
        // found.
        label.clear();
        return;
    }
    MenuText::Translate(label, icon->label, icon->lineID, language);
}

void MenuInteraction::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect rect = GetSlotRectOnScreen(slot);
    if (displayType != Kelv_DisplayType::TextOnly) {
        const CursorIcon* icon = Icon();
        const engine::Texture* picture = icon ? icon->texture : nullptr;
        // Replaces the picture even when the icon was not found, so an active element can still
        // show something.
        if (overrideTexture && activeTexture && isActive) picture = activeTexture;
        // The default icon shows at full strength; the others a little dimmed.
        const engine::Color tint = isActive || isDefaultIcon ? engine::Color::white() : engine::Color{1, 1, 1, 0.8f};
        if (picture) draw.Quad(picture, rect, tint);
    }
    // IconAndText passes both this test and the one above, so the text is drawn over the picture
    // in the same rectangle.
    if (displayType != Kelv_DisplayType::IconOnly) {
        draw.Label(label, rect, font, FontSizePixels(), anchor, isActive ? fontHighlightColor : fontColor);
    }
}

std::string MenuInteraction::GetLabel(int, int language) const {
    const CursorIcon* icon = Icon();
    if (!icon) return {};
    // Translated afresh for the language asked for, since the `label` member holds the one from
    // the last PreDisplay.
    std::string out;
    MenuText::Translate(out, icon->label, icon->lineID, language);
    return out;
}

// ---- taps ----

void MenuInteraction::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable() || mouseState == MouseState::RightClick || GameStateIs(GameState::Cutscene)) return;
    // Copied while the element can still be read; the menu is held through a handle for the same
    // reason and fetched again after the base click.
    const int chosen = iconID;
    const MenuHandle handle(&menu);
    // The base click (sound, event) first: the interaction may close and rebuild menus, after
    // which this element may not be read.
    MenuElement::ProcessClick(menu, slot, mouseState);
    Menu* still = handle.Get();
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (still && interaction) interaction->ClickInteractionIcon(*still, chosen);
}

void RegisterMenuInteraction() {
    RegisterMenuElement<MenuInteraction>("MenuInteraction")
        .Summary("An interaction icon: in an interaction menu a tap runs that interaction; otherwise it chooses the cursor.")
        .Rule([](const MenuInteraction& e, engine::loader::Checker& check) {
            // The first CursorManager decides, since both paths return. With none among the assets
            // the loop doesn't run and no problem is reported.
            for (const CursorManager* cursors : check.Assets<CursorManager>()) {
                if (cursors->GetCursorIcon(e.iconID)) return;
                check.Problem("iconID", "no cursor icon has the ID " + std::to_string(e.iconID) +
                                            " (expected an ID of the CursorManager's cursorIcons)");
                return;
            }
        });
}

}  // namespace Kelv
