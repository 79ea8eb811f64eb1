/*
 * Shows a window of a conversation's options as menu slots and turns a click on a slot back into
 * an option index. Turning the menu on links a conversation and caches its labels, icons and
 * chosen flags; PreDisplay refills that cache when the conversation or its option count differs.
 * Display and GetLabel read the cache, while ProcessClick goes to the conversation with the same
 * offset the cache was filled from.
 */
#include "menus/MenuDialogList.h"

#include <algorithm>

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "sound/Conversation.h"

namespace Kelv {

Conversation* MenuDialogList::ListedConversation() const {
    if (Conversation* chosen = overrideConversation.Get()) return chosen;
    const PlayerInput* input = ViriZeredoz::playerInput();
    return input ? input->activeConversation.Get() : nullptr;
}

void MenuDialogList::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    Conversation* listed = ListedConversation();
    // linkedConversation still holds the earlier conversation here, so this comparison has to come
    // before the assignment below.
    if (listed != linkedConversation.Get() || resetOffsetWhenRestart) {
        offset = 0;
    } else if (!fixedOption && listed) {
        // The inner min is the number of slots that will be in use. With 7 options, maxSlots 5 and
        // offset 4, the offset becomes 2.
        offset = std::clamp(offset, 0, std::max(listed->GetCount() - std::min(listed->GetCount(), maxSlots), 0));
    }
    linkedConversation = listed;
    RecalculateSize();
}

std::string MenuDialogList::AddIndexNumber(const std::string& label, int i) const {
    return showIndexNumbers ? engine::FormatInt(i) + ". " + label : label;
}

// The slot indexes the caches and n the conversation, so the caches must be resized and a
// conversation linked before this runs.
void MenuDialogList::Fill(int slot, int n) {
    const Conversation* listed = linkedConversation.Get();
    const std::size_t i = static_cast<std::size_t>(slot);
    labels[i] = AddIndexNumber(listed->GetOptionName(n), n + 1);
    icons[i] = listed->GetOptionIcon(n);
    chosens[i] = listed->OptionHasBeenChosen(n);
}

void MenuDialogList::RecalculateSize() {
    Conversation* listed = linkedConversation.Get();
    // Recorded before the early return, so PreDisplay also has a state to compare with when
    // nothing is listed; -1 tells that apart from a conversation with 0 options.
    filledFrom = listed;
    filledCount = listed ? listed->GetCount() : -1;
    if (!listed || !engine::Time::IsGameRunning()) {
        numSlots = 0;
        numOptions = 0;
        return;
    }
    numOptions = filledCount;
    if (fixedOption) {
        // optionToShow counts from 1: with 4 options, 4 shows index 3, while 0 or 5 leaves no slot
        // in use.
        const bool shows = optionToShow >= 1 && optionToShow <= numOptions;
        numSlots = shows ? 1 : 0;
        labels.resize(1);
        icons.resize(1);
        chosens.resize(1);
        if (shows) Fill(0, optionToShow - 1);
        return;
    }
    // numSlots comes first because the offset's upper limit depends on it. With 12 options,
    // maxSlots 10 and offset 5, the offset becomes 2 and the slots show options 2 to 11.
    numSlots = std::clamp(maxSlots, 0, numOptions);
    offset = std::clamp(offset, 0, numOptions - numSlots);
    labels.resize(static_cast<std::size_t>(numSlots));
    icons.resize(static_cast<std::size_t>(numSlots));
    chosens.resize(static_cast<std::size_t>(numSlots));
    for (int i = 0; i < numSlots; ++i) Fill(i, offset + i);
}

void MenuDialogList::PreDisplay(int slot, int, bool) {
    // Slot 0 does the check for the whole element, so the other slots do not repeat it.
    if (slot != 0 || !engine::Time::IsGameRunning()) return;
    // The options can change while the list shows (a timer, a toggle action): refill then.
    Conversation* listed = ListedConversation();
    linkedConversation = listed;
    const int count = listed ? listed->GetCount() : -1;
    if (listed == filledFrom && count == filledCount) return;
    RecalculateSize();
    // The slot count may have changed, so the menu has to place its elements again.
    if (parentMenu) parentMenu->Recalculate();
}

void MenuDialogList::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    if (slot < 0 || slot >= numSlots || slot >= static_cast<int>(labels.size())) return;
    const std::size_t i = static_cast<std::size_t>(slot);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    // A little room from the slot's edge, as a caption on a panel wants.
    const float inset = r.height * 0.3f;
    engine::Rect textRect{r.x + inset, r.y, r.width - 2 * inset, r.height};
    // The icon is a square as wide as the slot is high, and the text moves right by that width. A
    // 200 by 40 slot leaves 176 pixels for text without an icon and 136 with one.
    if (displayType != ConversationDisplayType::TextOnly && icons[i]) {
        const engine::Rect iconRect{r.x, r.y, r.height, r.height};
        draw.Quad(icons[i], iconRect, engine::Color::white());
        textRect.x += r.height;
        textRect.width -= r.height;
    }
    if (displayType == ConversationDisplayType::IconOnly) return;
    engine::Color colour = isActive ? fontHighlightColor : fontColor;
    if (markAlreadyChosen && chosens[i])
        colour = isActive ? alreadyChosenFontHighlightedColour : alreadyChosenFontColour;
    DrawCaption(draw, *this, labels[i], textRect, anchor, textEffects, outlineSize, colour);
}

std::string MenuDialogList::GetLabel(int slot, int) const {
    if (slot < 0 || slot >= numSlots || slot >= static_cast<int>(labels.size())) return {};
    return labels[static_cast<std::size_t>(slot)];
}

bool MenuDialogList::CanBeShifted(Kelv_ShiftInventory shiftType) const {
    if (numSlots == 0) return false;
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) return offset > 0;
    // Compares the end of the window with the option count: offset 2 with maxSlots 10 reaches 12,
    // so 12 options leave nothing further to show.
    return offset + maxSlots < numOptions;
}

void MenuDialogList::Shift(Kelv_ShiftInventory shiftType, int amount) {
    if (!isVisible || numSlots < maxSlots) return;
    ScrollOffset(shiftType, maxSlots, numOptions, amount);
    // The caches still hold the old window after the offset moves.
    RecalculateSize();
}

ButtonDialog* MenuDialogList::GetDialogueOption(int slot) const {
    Conversation* listed = linkedConversation.Get();
    return listed ? listed->GetOption(fixedOption ? optionToShow - 1 : offset + slot) : nullptr;
}

void MenuDialogList::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!state || state->gameState() != GameState::DialogOptions) return;
    if (slot < 0 || slot >= numSlots) return;
    Conversation* listed = linkedConversation.Get();
    const PlayerInput* input = ViriZeredoz::playerInput();
    // An override conversation can run without an active one; otherwise the player input must have
    // an active conversation. The base click follows in either case.
    const bool listedIsOverride = listed && listed == overrideConversation.Get();
    const bool activeExists = !overrideConversation && input && input->activeConversation;
    if (listed && (listedIsOverride || activeExists))
        listed->RunOption(fixedOption ? optionToShow - 1 : offset + slot, false);
    MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Kelv
