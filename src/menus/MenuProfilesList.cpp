/*
 * Lists the options profiles in a scrolling window of at most maxSlots rows and switches profile
 * on a tap. RecalculateSize derives the slot count, the offset and the labels from the current
 * profiles, and Display and GetLabel only read those cached labels. It therefore has to run again
 * after the profiles or the offset change, as Shift does after scrolling. A slot stands for row
 * offset + slot.
 */
#include "menus/MenuProfilesList.h"

#include <algorithm>

#include "core/DodEduz.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "menus/Menu.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"

namespace Kelv {

// Leaving out the active profile takes one row away: 3 profiles give 2 rows with showActive off.
// The floor at 0 covers having no profiles.
int MenuProfilesList::Rows() const {
    if (fixedOption) return 1;
    return std::max(0, Options::GetNumProfiles() - (showActive ? 0 : 1));
}

int MenuProfilesList::GetMaxOffset() const {
    if (fixedOption) return 0;
    return std::max(0, Rows() - maxSlots);
}

void MenuProfilesList::RecalculateSize() {
    numSlots = std::clamp(Rows(), 0, std::max(0, maxSlots));
    // Clamped before the names are read by offset + slot. With maxSlots 5, going from 7 profiles
    // to 6 lowers the highest offset from 2 to 1, so an offset of 2 is pulled back to 1.
    offset = std::clamp(offset, 0, GetMaxOffset());
    labels.resize(static_cast<std::size_t>(numSlots));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int slot = static_cast<int>(i);
        std::string name;
        // Outside a running game placeholder names stand in, and the options are not asked for
        // names.
        if (!engine::Time::IsGameRunning()) {
            name = fixedOption ? "Profile ID " + engine::FormatInt(optionToShow) : "Profile " + engine::FormatInt(slot);
        } else {
            name = fixedOption ? Options::GetProfileIDName(optionToShow)
                               : Options::GetProfileName(offset + slot, showActive);
        }
        MenuText::Assign(labels[i], name);
    }
}

void MenuProfilesList::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    RecalculateSize();
}

bool MenuProfilesList::CanBeShifted(Kelv_ShiftInventory shiftType) const {
    if (numSlots <= 0 || fixedOption) return false;
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) return offset > 0;
    return offset < GetMaxOffset();
}

void MenuProfilesList::Shift(Kelv_ShiftInventory shiftType, int amount) {
    // Fewer slots than maxSlots means every row is already in view, so there is nothing to scroll
    // to.
    if (fixedOption || !IsVisible() || numSlots < maxSlots) return;
    ScrollOffset(shiftType, maxSlots, Rows(), amount);
    RecalculateSize();
}

void MenuProfilesList::Display(const MenuDraw& draw, int slot, bool isActive) {
    if (slot < 0 || slot >= numSlots || static_cast<std::size_t>(slot) >= labels.size()) return;
    MenuElement::Display(draw, slot, isActive);
    draw.Label(labels[static_cast<std::size_t>(slot)], GetSlotRectOnScreen(slot), font, FontSizePixels(), anchor,
               isActive ? fontHighlightColor : fontColor);
}

std::string MenuProfilesList::GetLabel(int slot, int) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= labels.size()) return {};
    return labels[static_cast<std::size_t>(slot)];
}

void MenuProfilesList::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (slot < 0 || slot >= numSlots || !menu.IsClickable()) return;
    if (const StateHandler* state = ViriZeredoz::stateHandler(); state && state->gameState() == GameState::Cutscene) {
        return;
    }
    const ElementHandle self(this);
    MenuElement::ProcessClick(menu, slot, mouseState);
    // The base click may have destroyed this element; the weak handle tells, and no member may be
    // read after that.
    if (self.Get() != this) return;
    // Switching recalculates every menu, this list included: take the number first.
    ActionListAsset* list = actionListOnClick;
    const int id = parameterID;
    const int number = fixedOption ? optionToShow : offset + slot;
    // With autoHandle off nothing is switched and the list runs for the tap. With it on, a switch
    // that returns false also holds the list back.
    const bool run = !autoHandle || (fixedOption ? Options::SwitchProfileID(optionToShow)
                                                 : Options::SwitchProfile(offset + slot, showActive));
    if (run && list) DodEduz::RunActionListAsset(list, id, number);
}

}  // namespace Kelv
