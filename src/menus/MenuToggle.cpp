/*
 * Keeps an on/off switch in step with the value it is bound to. PreDisplay re-reads that value
 * through CalculateValue, then builds fullText; Display only draws what PreDisplay left, so
 * PreDisplay must run first. ProcessClick goes the other way: it flips isOn, writes it to the
 * subtitles option or the variable, and then runs the click's action list.
 */
#include "menus/MenuToggle.h"

#include "core/DodEduz.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "engine/Time.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "menus/MenuText.h"
#include "options/Options.h"

namespace Kelv {

namespace {

// The toggle's Boolean variable, or null after the warning.
GVar* BooleanVariable(const MenuToggle& toggle) {
    // A negative varID counts as no variable and returns null without a warning.
    if (toggle.varID < 0) return nullptr;
    GVar* variable = GlobalVariables::GetVariable(toggle.varID);
    if (variable && variable->type == VariableType::Boolean) return variable;
    KelvDebug::LogWarning("Cannot link MenuToggle " + toggle.title + " to Variable " + std::to_string(toggle.varID) +
                          " as it is not a Boolean.");
    return nullptr;
}

}  // namespace

void MenuToggle::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Reads the value and builds fullText at once, so the text exists before the first regular
    // PreDisplay.
    PreDisplay(0, Options::GetLanguage(), false);
}

void MenuToggle::CalculateValue() {
    // Outside a running game isOn keeps its stored value.
    if (!engine::Time::IsGameRunning()) return;
    switch (toggleType) {
        case Kelv_ToggleType::Subtitles:
            if (Options::optionsData) isOn = Options::optionsData->showSubtitles;
            return;
        case Kelv_ToggleType::Variable:
            // Only 1 reads as on; a value of 2 would show as off.
            if (const GVar* variable = BooleanVariable(*this)) isOn = variable->val == 1;
            return;
        case Kelv_ToggleType::CustomScript: return;
    }
}

void MenuToggle::PreDisplay(int, int language, bool) {
    CalculateValue();
    MenuText::Translate(fullText, label, lineID, language);
    if (!appendState) return;
    if (isOn) {
        MenuText::Translate(stateText, onText, onTextLineID, language);
    } else {
        MenuText::Translate(stateText, offText, offTextLineID, language);
    }
    fullText += " : ";
    fullText += stateText;
}

void MenuToggle::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    if (engine::Texture* picture = isOn ? onTexture : offTexture) draw.Quad(picture, r, engine::Color::white());
    DrawCaption(draw, *this, fullText, r, anchor, textEffects, outlineSize, isActive ? fontHighlightColor : fontColor);
}

// Uses isOn as last read, without calling CalculateValue, and leaves fullText alone.
std::string MenuToggle::GetLabel(int, int language) const {
    std::string text = TranslateLabel(label, language);
    if (!appendState) return text;
    std::string state;
    MenuText::Translate(state, isOn ? onText : offText, isOn ? onTextLineID : offTextLineID, language);
    return text + " : " + state;
}

void MenuToggle::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable()) return;
    // Flipped before the writes below, which store the new state.
    isOn = !isOn;
    switch (toggleType) {
        case Kelv_ToggleType::Subtitles: Options::SetSubtitles(isOn); break;
        case Kelv_ToggleType::Variable:
            if (GVar* variable = BooleanVariable(*this)) {
                variable->SetValue(isOn ? 1 : 0);
                variable->Upload(VariableLocation::Global);
            }
            break;
        case Kelv_ToggleType::CustomScript: break;
    }
    // Runs after the write, so its actions meet the new value.
    if (actionListOnClick) DodEduz::RunActionListAsset(actionListOnClick, -1, 0);
    MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Kelv
