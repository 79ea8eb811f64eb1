#pragma once
// MenuSlider: a value between minValue and maxValue bound to one of the three volumes, a Float
// global variable, or the game's own code. It re-reads its bound value before each display and
// writes it back whenever the player moves it (a tap or a drag across its bar).
//
// - Its kinds are Speech 0, Music 1, SFX 2: not the sound types' numbers, so each maps to its
//   sound type by name.
// - A range of zero width, or a bar of zero width, puts the value at minValue; no NaN is ever
//   written to a volume, a variable or the settings.
// - A FloatVariable slider clamps its variable into range, and writes the variable back only
//   when the clamp changed it (a linked variable is not rewritten every frame).
// - actionListOnChange runs after each change unless its previous run is still going.
// - A tap plays no click sound; it raises the element-click event.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace Kelv {

class ActionListAsset;

enum class Kelv_SliderType : int { Speech = 0, Music = 1, SFX = 2, CustomScript = 3, FloatVariable = 4 };
BOOST_DESCRIBE_ENUM(Kelv_SliderType, Speech, Music, SFX, CustomScript, FloatVariable)

enum class SliderDisplayType : int { FillBar = 0, MoveableBlock = 1 };
BOOST_DESCRIBE_ENUM(SliderDisplayType, FillBar, MoveableBlock)

class MenuSlider : public MenuElement {
public:
    float amount = 1;
    float minValue = 0;
    float maxValue = 1;
    std::string label = "Slider";
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft;
    engine::Texture* sliderTexture = nullptr;
    SliderDisplayType sliderDisplayType = SliderDisplayType::FillBar;
    Kelv_SliderType sliderType = Kelv_SliderType::CustomScript;
    engine::Vector2 blockSize{0.05f, 1};
    bool useFullWidth = false;
    int varID = 0;
    int numberOfSteps = 0;
    ActionListAsset* actionListOnChange = nullptr;

    // ---- runtime ----
    // The position shown along the bar, 0..1.
    float visualAmount = 0.5f;
    std::string fullText;

    MenuSlider() { title = "Slider"; }
    KELV_MENU_ELEMENT(MenuSlider)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void ProcessContinuousClick(Menu& menu, MouseState mouseState) override;

    void CalculateValue();
    // Moves to a pointer at `mouseX` pixels from the menu's left edge.
    void Change(float mouseX);
    // Sets amount from visualAmount (clamped, snapped to steps) and writes it to its binding.
    void UpdateValue();
    // Left and right move by 0.02 of the bar; false for other directions.
    bool KeyboardControl(int direction);

    // The bar's rectangle inside the slot (the right half unless useFullWidth).
    engine::Rect BarRect(int slot) const;

    BOOST_DESCRIBE_CLASS(MenuSlider, (MenuElement),
                         (amount, minValue, maxValue, label, textEffects, outlineSize, anchor, sliderTexture,
                          sliderDisplayType, sliderType, blockSize, useFullWidth, varID, numberOfSteps,
                          actionListOnChange),
                         (), ())

private:
    void MoveToPointer(Menu& menu);
};

}  // namespace Kelv
