/*
 * Lets the player step through or pick from a list of choices and passes the choice to the
 * language options, a global Integer variable or the game's script hook. A tap changes selected in
 * ProcessClick, and ApplySelection writes it out. PreDisplay for slot 0 reads the value back
 * through CalculateValue and builds the caption. For languages and variables, selected is
 * therefore a working copy that the next refresh overwrites; for the script kind it is kept here.
 */
#include "menus/MenuCycle.h"

#include <algorithm>

#include "core/DodEduz.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "menus/MenuSystem.h"
#include "menus/MenuText.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// Without a speech manager this is false, and the cycle then handles the text language alone.
bool SeparateVoiceAndText() {
    const SpeechManager* speech = ViriZeredoz::speechManager();
    return speech && speech->separateVoiceAndTextLanguages;
}

// The cycle's Integer variable, or null after the warning.
GVar* IntegerVariable(const MenuCycle& cycle) {
    // A negative ID means no variable is linked and is passed over silently; a missing variable or
    // one of another type gives the warning.
    if (cycle.varID < 0) return nullptr;
    GVar* variable = GlobalVariables::GetVariable(cycle.varID);
    if (variable && variable->type == VariableType::Integer) return variable;
    KelvDebug::LogWarning("Cannot link MenuCycle " + cycle.title + " to Variable " + std::to_string(cycle.varID) +
                          " as it is not an Integer.");
    return nullptr;
}

}  // namespace

void MenuCycle::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Closed before the refresh, so the menu opens with the list shut and PreDisplay cannot take a
    // changed list for a resize. The direct call makes the caption ready before the first draw.
    dropdown.isOpen = false;
    PreDisplay(0, Options::GetLanguage(), false);
}

void MenuCycle::RecalculateSize() {
    MenuElement::RecalculateSize();
    if (!IsDropdown()) {
        numSlots = 1;
        return;
    }
    // The choices go in before SlotCount is read, so the count is taken from the current list.
    dropdown.SetOptions(optionsArray, selected);
    numSlots = dropdown.SlotCount();
}

void MenuCycle::CalculateValue() {
    // While the game is not running, selected keeps its last value.
    if (!engine::Time::IsGameRunning()) return;
    switch (cycleType) {
        case Kelv_CycleType::Language: {
            if (const RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages()) {
                // Assigning equal lists reuses their storage: a steady frame allocates nothing.
                if (optionsArray != languages->Languages()) optionsArray = languages->Languages();
            }
            // Only a VoiceOnly cycle shows the voice language, and only when the two are separate.
            // A TextAndVoice cycle shows the text language, though a tap sets both.
            selected = SeparateVoiceAndText() && splitLanguageType == SplitLanguageType::VoiceOnly
                           ? Options::GetVoiceLanguage()
                           : Options::GetLanguage();
            return;
        }
        case Kelv_CycleType::Variable:
            if (IntegerVariable(*this)) {
                const int count = static_cast<int>(optionsArray.size());
                // With three choices a variable of 7 shows choice 2 and one of -1 shows choice 0;
                // the variable itself is not changed here. The empty list is handled apart because
                // clamp needs its upper bound to be no less than its lower one.
                selected = count > 0 ? std::clamp(GlobalVariables::GetIntegerValue(varID, true), 0, count - 1) : 0;
            }
            return;
        case Kelv_CycleType::CustomScript: return;
    }
}

void MenuCycle::PreDisplay(int slot, int language, bool) {
    // The list's slots show the choices the caption's refresh stored.
    if (slot > 0) return;
    CalculateValue();
    MenuText::Translate(cycleText, label, lineID, language);
    cycleText += " : ";
    // With no valid choice the caption ends after the colon, and selected falls back to 0 for the
    // steps below.
    if (selected >= 0 && selected < static_cast<int>(optionsArray.size())) {
        cycleText += optionsArray[static_cast<std::size_t>(selected)];
    } else {
        KelvDebug::Log("Could not gather options for MenuCycle " + label);
        selected = 0;
    }
    // The designed background is saved once, before the first replacement. Without it, a choice
    // that has no picture would keep showing the previous choice's picture.
    if (!backgroundKept) {
        designedBackground = backgroundTexture;
        backgroundKept = true;
    }
    const bool hasPicture = selected >= 0 && selected < static_cast<int>(optionTextures.size()) &&
                            optionTextures[static_cast<std::size_t>(selected)];
    backgroundTexture = hasPicture ? optionTextures[static_cast<std::size_t>(selected)] : designedBackground;
    if (!IsDropdown()) return;
    // Compared before SetOptions, which brings the stored options in line with the new ones and
    // would hide the difference.
    const bool resized = dropdown.isOpen && optionsArray.size() != dropdown.options.size();
    dropdown.SetOptions(optionsArray, selected);
    // The choices changed while the list is open: it takes as many slots as there are now.
    if (resized && parentMenu) parentMenu->Recalculate();
}

void MenuCycle::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    // A negative result means that the slot shows the caption and not one of the listed choices.
    const int choice = dropdown.ChoiceAtSlot(slot);
    if (choice < 0) {
        DrawCaption(draw, *this, cycleText, GetSlotRectOnScreen(slot), anchor, textEffects, outlineSize,
                    isActive ? fontHighlightColor : fontColor);
        return;
    }
    // The current choice is marked like a highlighted one.
    const bool marked = isActive || choice == dropdown.value;
    DrawCaption(draw, *this, dropdown.options[static_cast<std::size_t>(choice)], GetSlotRectOnScreen(slot), anchor,
                textEffects, outlineSize, marked ? fontHighlightColor : fontColor);
}

std::string MenuCycle::GetLabel(int slot, int language) const {
    if (const int choice = dropdown.ChoiceAtSlot(slot); choice >= 0) {
        return dropdown.options[static_cast<std::size_t>(choice)];
    }
    std::string text;
    // Translated afresh, since the language asked for can differ from the one cycleText was built
    // in.
    MenuText::Translate(text, label, lineID, language);
    if (selected < 0 || selected >= static_cast<int>(optionsArray.size())) return text;
    return text + " : " + optionsArray[static_cast<std::size_t>(selected)];
}

void MenuCycle::SetDropdownOpen(Menu& menu, bool open) {
    // Returning when nothing changes saves a needless layout of the whole menu.
    if (dropdown.isOpen == open) return;
    dropdown.isOpen = open;
    menu.Recalculate();
}

void MenuCycle::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable()) return;
    const int count = static_cast<int>(optionsArray.size());
    if (IsDropdown()) {
        const int choice = dropdown.ChoiceAtSlot(slot);
        // A tap on the caption, or on a choice past the end of optionsArray, only toggles the list
        // and makes the base click; no value is written.
        if (choice < 0 || choice >= count) {
            SetDropdownOpen(menu, !dropdown.isOpen);
            MenuElement::ProcessClick(menu, slot, mouseState);
            return;
        }
        dropdown.value = choice;
        selected = choice;
        SetDropdownOpen(menu, false);
    } else {
        // With three choices taps go 0, 1, 2 and back to 0; an empty list stays at 0.
        selected = count > 0 && selected + 1 < count ? selected + 1 : 0;
    }
    ApplySelection(menu, slot, mouseState);
}

void MenuCycle::ApplySelection(Menu& menu, int slot, MouseState mouseState) {
    const int count = static_cast<int>(optionsArray.size());
    switch (cycleType) {
        case Kelv_CycleType::Language: {
            const SpeechManager* speech = ViriZeredoz::speechManager();
            // When the original text is ignored, choice 0 is passed over: with three languages a
            // tap on the last one wraps to 0 and is moved on to 1. With fewer than two entries
            // there is nothing to move to, so 0 stands.
            if (selected == 0 && speech && speech->ignoreOriginalText && count >= 2) selected = 1;
            if (!SeparateVoiceAndText()) {
                Options::SetLanguage(selected);
            } else if (splitLanguageType == SplitLanguageType::TextAndVoice) {
                Options::SetLanguage(selected);
                Options::SetVoiceLanguage(selected);
            } else if (splitLanguageType == SplitLanguageType::TextOnly) {
                Options::SetLanguage(selected);
            } else {
                Options::SetVoiceLanguage(selected);
            }
            break;
        }
        case Kelv_CycleType::Variable:
            if (GVar* variable = IntegerVariable(*this)) {
                // The value is set before Upload, so that the upload carries the new one.
                variable->SetValue(selected);
                variable->Upload(VariableLocation::Global);
            }
            break;
        case Kelv_CycleType::CustomScript:
            if (MenuSystem* system = ViriZeredoz::menuSystem())
                system->OnElementClick(menu, *this, slot, static_cast<int>(mouseState));
            break;
    }
    // Runs after the choice has been written, so the list can already read the new language or
    // variable.
    if (actionListOnClick) DodEduz::RunActionListAsset(actionListOnClick, -1, 0);
    MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Kelv
