/*
 * Turns a tap on a menu slot into the one effect set in buttonClickType, and draws the slot's
 * caption with a click picture that fades. Initialise looks up the element that the two offset
 * kinds scroll; SetEffectiveVisibility later asks that same element whether it can move, so the
 * lookup has to come first. A tap raises clickAlpha, Display draws with it and lowers it, and
 * RecalculateSize clears it. PreDisplay has to run before Display, because it writes the fullText
 * that Display draws.
 */
#include "menus/MenuButton.h"

#include <algorithm>

#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuSystem.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

void MenuButton::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    // Cleared first so that a second Initialise, perhaps with another click type, does not keep a
    // pointer found by the earlier one.
    elementToShift = nullptr;
    if (buttonClickType == Kelv_ButtonClickType::OffsetElementSlot ||
        buttonClickType == Kelv_ButtonClickType::OffsetJournal) {
        elementToShift = menu.GetElementWithName(inventoryBoxTitle);
    }
}

void MenuButton::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable()) return;
    // Only a button marked clickable flashes; the rest of this method does not test the flag.
    if (isClickable) clickAlpha = 1;
    // Held as a copy, so the name stays usable whatever the click below does to the menu. With
    // backToOpener set and openedBy "Pause" the target is "Pause"; with openedBy empty it is
    // switchMenuTitle.
    const std::string switchTo = backToOpener && !menu.openedBy.empty() ? menu.openedBy : switchMenuTitle;
    // The base click (sound and event) comes before the effect: the effect may turn the menu off,
    // rebuild the menus or load a game, after which neither the menu nor this button may be read.
    MenuElement::ProcessClick(menu, slot, mouseState);
    switch (buttonClickType) {
        case Kelv_ButtonClickType::TurnOffMenu: menu.TurnOff(doFade); break;
        case Kelv_ButtonClickType::Crossfade: {
            PlayerMenus* menus = ViriZeredoz::playerMenus();
            // Having no PlayerMenus ends in the same warning as an unknown name.
            Menu* target = menus ? menus->GetMenuWithName(switchTo) : nullptr;
            if (!target) {
                KelvDebug::LogWarning("Cannot find any menu of name '" + switchTo + "'");
            } else {
                menus->CrossFade(target, &menu);
            }
            break;
        }
        case Kelv_ButtonClickType::OffsetElementSlot:
            if (!elementToShift) {
                KelvDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu.title + "'");
                break;
            }
            // The order matters: the shift changes what the element shows, its size follows from
            // that, and the menu is laid out last from the new size.
            elementToShift->Shift(shiftInventory, shiftAmount);
            elementToShift->RecalculateSize();
            menu.Recalculate();
            break;
        case Kelv_ButtonClickType::RunActionList:
            if (!actionList) break;
            if (!actionList->canRunMultipleInstances) {
                if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
                    assets->EndAssetList(actionList, nullptr, false);
                }
            }
            DodEduz::RunActionListAsset(actionList, parameterID, parameterValue);
            break;
        case Kelv_ButtonClickType::CustomScript:
            if (MenuSystem* system = ViriZeredoz::menuSystem()) {
                system->OnElementClick(menu, *this, slot, static_cast<int>(mouseState));
            }
            break;
        case Kelv_ButtonClickType::OffsetJournal: {
            // Looked up by name at each tap; for this kind elementToShift serves only
            // SetEffectiveVisibility.
            MenuElement* journal = menu.GetElementWithName(inventoryBoxTitle);
            if (!journal || !journal->ShiftJournal(shiftInventory, loopJournal, shiftAmount)) {
                KelvDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu.title + "'");
                break;
            }
            journal->RecalculateSize();
            menu.Recalculate();
            break;
        }
        case Kelv_ButtonClickType::SimulateInput:
            if (PlayerInput* input = ViriZeredoz::playerInput()) input->SimulateInput(simulateInput, inputAxis, simulateValue);
            break;
    }
}

// Handles a held press without the flash or the base click. The script hook needs
// allowContinuousClick and gets slot 0, since no slot is passed in; simulated input repeats
// without that flag.
void MenuButton::ProcessContinuousClick(Menu& menu, MouseState mouseState) {
    if (buttonClickType == Kelv_ButtonClickType::CustomScript && allowContinuousClick) {
        if (MenuSystem* system = ViriZeredoz::menuSystem()) system->OnElementClick(menu, *this, 0, static_cast<int>(mouseState));
    } else if (buttonClickType == Kelv_ButtonClickType::SimulateInput) {
        if (PlayerInput* input = ViriZeredoz::playerInput()) input->SimulateInput(simulateInput, inputAxis, simulateValue);
    }
}

// Returns true only when the visibility flips, so PreDisplay can ask for a new layout on that
// frame alone. While the game is not running the button keeps the visibility it had.
bool MenuButton::SetEffectiveVisibility() {
    if (!onlyShowWhenEffective || !elementToShift || !engine::Time::IsGameRunning()) return false;
    if (buttonClickType == Kelv_ButtonClickType::OffsetJournal && loopJournal) return false;
    if (buttonClickType != Kelv_ButtonClickType::OffsetElementSlot &&
        buttonClickType != Kelv_ButtonClickType::OffsetJournal) {
        return false;
    }
    const bool effective = elementToShift->CanBeShifted(shiftInventory);
    if (effective == isVisible) return false;
    SetVisible(effective);
    return true;
}

void MenuButton::PreDisplay(int, int language, bool) {
    if (SetEffectiveVisibility() && parentMenu) parentMenu->Recalculate();
    MenuText::Translate(fullText, label, lineID, language);
}

void MenuButton::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    const engine::Color colour = isActive ? fontHighlightColor : fontColor;
    if (textEffects != TextEffects::None) {
        // The black takes the text's alpha, so a half-transparent caption gets a half-transparent
        // outline or shadow.
        const engine::Color black{0, 0, 0, colour.a};
        const float s = outlineSize;
        if (textEffects == TextEffects::Shadow || textEffects == TextEffects::OutlineAndShadow) {
            // The black copies are drawn before the coloured text so that it ends up on top. With
            // outlineSize 2 and a slot at (100, 50), the shadow lies at (102, 52) and the outline
            // copies at x 98 and 102 and at y 48 and 52.
            draw.Label(fullText, {r.x + s, r.y + s, r.width, r.height}, font, FontSizePixels(), anchor, black);
        }
        if (textEffects == TextEffects::Outline || textEffects == TextEffects::OutlineAndShadow) {
            draw.Label(fullText, {r.x - s, r.y, r.width, r.height}, font, FontSizePixels(), anchor, black);
            draw.Label(fullText, {r.x + s, r.y, r.width, r.height}, font, FontSizePixels(), anchor, black);
            draw.Label(fullText, {r.x, r.y - s, r.width, r.height}, font, FontSizePixels(), anchor, black);
            draw.Label(fullText, {r.x, r.y + s, r.width, r.height}, font, FontSizePixels(), anchor, black);
        }
    }
    draw.Label(fullText, r, font, FontSizePixels(), anchor, colour);
    if (clickAlpha > 0) {
        if (clickTexture) draw.Quad(clickTexture, r, engine::Color(1, 1, 1, clickAlpha));
        const StateHandler* state = ViriZeredoz::stateHandler();
        const bool paused = state && state->gameState() == GameState::Paused;
        // The fade lowers the value after it was drawn, so the first frame shows full strength.
        // Running, it loses deltaTime per draw and lasts about a second; paused, it loses a fixed
        // 0.02 per draw, about 50 draws from 1, and so does not depend on game time. The floor of
        // 0 also ends the drawing.
        clickAlpha = std::max(clickAlpha - (paused ? 0.02f : engine::Time::deltaTime()), 0.0f);
    }
}

std::string MenuButton::GetLabel(int, int language) const { return TranslateLabel(label, language); }

std::string MenuButton::GetHotspotLabelOverride(int, int language) const {
    // Language 0 or below means the text as written, so no lookup is made. Without
    // RuntimeLanguages the untranslated text is the fallback.
    if (language <= 0 || hotspotLabel.empty()) return hotspotLabel;
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    return languages ? languages->GetTranslation(hotspotLabel, hotspotLabelID, language) : hotspotLabel;
}

void MenuButton::RecalculateSize() {
    // Comes before the base sizing, which then works with the updated visibility. The result is
    // dropped because a recalculation is already under way.
    SetEffectiveVisibility();
    clickAlpha = 0;
    MenuElement::RecalculateSize();
}

}  // namespace Kelv
