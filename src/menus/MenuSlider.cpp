/*
 * Keeps a slider's bound value, its amount and its visualAmount in step, in both directions.
 * Reading runs from PreDisplay through CalculateValue, which takes amount from the volume or
 * variable and derives visualAmount for Display. Writing runs the other way: pointer and keyboard
 * input set visualAmount, and UpdateValue then derives amount, stores it and starts the action
 * list. Each PreDisplay recomputes visualAmount from amount, so a change to visualAmount has to be
 * followed by UpdateValue or the next display discards it.
 */
#include "menus/MenuSlider.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionListAssetManager.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "menus/MenuSystem.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"

namespace Kelv {

namespace {

bool IsVolume(Kelv_SliderType type) {
    return type == Kelv_SliderType::Speech || type == Kelv_SliderType::Music || type == Kelv_SliderType::SFX;
}

// The default also takes the kinds that are not volumes, so callers test IsVolume first.
SoundType VolumeSoundType(Kelv_SliderType type) {
    switch (type) {
        case Kelv_SliderType::Speech: return SoundType::Speech;
        case Kelv_SliderType::Music: return SoundType::Music;
        default: return SoundType::SFX;
    }
}

// NaN is caught first because std::clamp would hand it back unchanged.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// (value - from) / (to - from), with a range of zero width reading as its start.
float Fraction(float value, float from, float to) {
    const float width = to - from;
    // The negated test also catches a NaN width, which a comparison with zero would let through. A
    // reversed range still works: value 7.5 from 10 to 0 gives -2.5 / -10 = 0.25.
    if (!(std::fabs(width) > 0)) return 0;
    return (value - from) / width;
}

}  // namespace

// Runs one PreDisplay at once, so value and caption are current as soon as the menu is on.
void MenuSlider::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    PreDisplay(0, Options::GetLanguage(), false);
}

// A CustomScript slider has no binding to read: amount stays as it was last set and only
// visualAmount is derived from it. The same holds when the options data or the variable is
// missing.
void MenuSlider::CalculateValue() {
    // Outside a running game the bar stands at its middle and no options or variables are read.
    if (!engine::Time::IsGameRunning()) {
        visualAmount = 0.5f;
        return;
    }
    if (IsVolume(sliderType)) {
        if (const auto& data = Options::optionsData) {
            amount = sliderType == Kelv_SliderType::Speech  ? data->speechVolume
                     : sliderType == Kelv_SliderType::Music ? data->musicVolume
                                                            : data->sfxVolume;
        }
    } else if (sliderType == Kelv_SliderType::FloatVariable && varID >= 0) {
        GVar* variable = GlobalVariables::GetVariable(varID);
        if (!variable) {
            KelvDebug::LogWarning("Slider " + label + " is referencing Gloval Variable " + std::to_string(varID) +
                                  ", which does not exist.");
        } else if (variable->type != VariableType::Float) {
            KelvDebug::LogWarning("Cannot link MenuSlider " + title + " to Variable " + std::to_string(varID) +
                                  " as it is not a Float.");
        } else {
            // minValue may be the larger of the two on a reversed slider, while std::clamp
            // requires its lower bound not to exceed its upper one.
            const float low = std::min(minValue, maxValue);
            const float high = std::max(minValue, maxValue);
            const float value = std::isnan(variable->floatVal) ? low : variable->floatVal;
            amount = std::clamp(value, low, high);
            // With a range of 0 to 10, a variable at 12 is set to 10 here, and the next call finds
            // them equal. A NaN variable differs from every amount, so it is replaced by the low
            // end.
            if (amount != variable->floatVal) GlobalVariables::SetFloatValue(varID, amount, true);
        }
    }
    visualAmount = Clamp01(Fraction(amount, minValue, maxValue));
}

// Fills visualAmount and fullText, which Display only reads, so it has to run before Display.
void MenuSlider::PreDisplay(int, int language, bool) {
    CalculateValue();
    MenuText::Translate(fullText, label, lineID, language);
}

engine::Rect MenuSlider::BarRect(int slot) const {
    engine::Rect r = GetSlotRectOnScreen(slot);
    if (useFullWidth) return r;
    r.x += r.width / 2;
    r.width /= 2;
    return r;
}

void MenuSlider::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect slotRect = GetSlotRectOnScreen(slot);
    engine::Rect bar = BarRect(slot);
    // A slim track through the middle of the slot; the slot stays the area that takes taps.
    bar.y += bar.height * 0.3f;
    // The height shrinks only after the offset was taken from the full height: 20 gives an offset
    // of 6 and a track of 8, leaving 6 below.
    bar.height *= 0.4f;
    const engine::Color colour = isActive ? fontHighlightColor : fontColor;
    draw.Quad(nullptr, bar, engine::Color(colour.r, colour.g, colour.b, colour.a * 0.25f));
    if (sliderDisplayType == SliderDisplayType::FillBar) {
        draw.Quad(sliderTexture, {bar.x, bar.y, bar.width * visualAmount, bar.height},
                  sliderTexture ? engine::Color::white() : colour);
    } else {
        const float w = bar.width * std::clamp(blockSize.x, 0.0f, 1.0f);
        const float h = bar.height * std::clamp(blockSize.y, 0.0f, 1.0f);
        // The block travels over bar.width - w, so it stays inside the bar at both ends. A bar 100
        // wide with a block of 5 puts it at 47.5 for visualAmount 0.5.
        draw.Quad(sliderTexture, {bar.x + (bar.width - w) * visualAmount, bar.y + (bar.height - h) / 2, w, h},
                  sliderTexture ? engine::Color::white() : colour);
    }
    // The caption keeps to the left half, which BarRect leaves free, unless both share the full
    // width.
    const engine::Rect caption =
        useFullWidth ? slotRect : engine::Rect{slotRect.x, slotRect.y, slotRect.width / 2, slotRect.height};
    DrawCaption(draw, *this, fullText, caption, anchor, textEffects, outlineSize, colour);
}

// Translates into its own string, so asking for another language leaves the displayed fullText
// alone.
std::string MenuSlider::GetLabel(int, int language) const {
    std::string text;
    MenuText::Translate(text, label, lineID, language);
    return text;
}

// Inverts the geometry of BarRect, so the two must change together. For a half-width bar in a slot
// at x 100 and 200 wide, mouseX 250 gives (250 - 100 - 100) / 100 = 0.5. Positions off the bar
// fall outside 0..1 and are clamped in UpdateValue.
void MenuSlider::Change(float mouseX) {
    const engine::Rect slotRect = GetSlotRectOnScreen(0);
    // The slot rectangle is in screen coordinates, so the menu offset that MoveToPointer took from
    // the pointer is taken from it too.
    const float menuX = parentMenu ? parentMenu->rect.x + parentMenu->panOffset.x : 0;
    const float x = slotRect.x - menuX;
    const float width = slotRect.width;
    if (useFullWidth) {
        visualAmount = width > 0 ? (mouseX - x) / width : 0;
    } else {
        visualAmount = width > 0 ? (mouseX - x - width / 2) / (width / 2) : 0;
    }
    UpdateValue();
}

void MenuSlider::UpdateValue() {
    visualAmount = Clamp01(visualAmount);
    // Snapping to n steps gives n + 1 positions. With 4 steps, 0.6 becomes 2.4, rounds to 2 and
    // ends at 0.5.
    if (numberOfSteps >= 1) {
        const float steps = static_cast<float>(numberOfSteps);
        // Round half to even, the rounding of the default floating-point mode.
        visualAmount = std::nearbyint(visualAmount * steps) / steps;
    }
    amount = minValue + visualAmount * (maxValue - minValue);
    if (IsVolume(sliderType)) {
        if (!Options::optionsData) {
            KelvDebug::LogWarning("Could not find Options data!");
        } else {
            Options::SetVolume(VolumeSoundType(sliderType), amount);
            // This call gets only the sound type, not the value, so the new volume is set before
            // it.
            Options::ApplyVolumeToMixer(VolumeSoundType(sliderType));
        }
    } else if (sliderType == Kelv_SliderType::FloatVariable && varID >= 0) {
        GlobalVariables::SetFloatValue(varID, amount, true);
    }
    // The binding is already written here, so the action list sees the new value.
    if (!actionListOnChange) return;
    ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager();
    if (assets && assets->IsListRunning(actionListOnChange)) return;
    DodEduz::RunActionListAsset(actionListOnChange, -1, 0);
}

// Returns true even at an end of the bar, where the clamp leaves the value as it was.
bool MenuSlider::KeyboardControl(int direction) {
    // 2 and 3: the directions right and left of the menu system's keyboard steering.
    if (direction != 2 && direction != 3) return false;
    visualAmount += direction == 2 ? 0.02f : -0.02f;
    UpdateValue();
    return true;
}

void MenuSlider::MoveToPointer(Menu& menu) {
    const float menuX = menu.rect.x + menu.panOffset.x;
    Change(PlayerMenus::Pointer().x - menuX);
}

void MenuSlider::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable()) return;
    const PlayerInput* input = ViriZeredoz::playerInput();
    const StateHandler* state = ViriZeredoz::stateHandler();
    const GameState gameState = state ? state->gameState() : GameState::Normal;
    const bool steeredByKeys =
        input && input->canKeyboardControlMenusDuringGameplay &&
        (gameState == GameState::DialogOptions || gameState == GameState::Paused || (state && state->IsInGameplay()));
    // While keys steer the menus, the pointer's position says nothing about the wanted value, so
    // the click leaves it alone.
    if (!steeredByKeys) MoveToPointer(menu);
    // The value has already moved, so the hook and the event listeners can read the new amount.
    if (sliderType == Kelv_SliderType::CustomScript) {
        if (MenuSystem* system = ViriZeredoz::menuSystem())
            system->OnElementClick(menu, *this, slot, static_cast<int>(mouseState));
    }
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnMenuElementClick(&menu, this, slot, static_cast<int>(mouseState));
}

// Follows the pointer while the click is held, without raising the element-click event that
// ProcessClick raises. Without settings the pointer is followed as well.
void MenuSlider::ProcessContinuousClick(Menu& menu, MouseState mouseState) {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (state && state->gameState() == GameState::Cutscene) return;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::KeyboardOrController) MoveToPointer(menu);
    if (sliderType == Kelv_SliderType::CustomScript) {
        if (MenuSystem* system = ViriZeredoz::menuSystem())
            system->OnElementClick(menu, *this, 0, static_cast<int>(mouseState));
    }
}

}  // namespace Kelv
