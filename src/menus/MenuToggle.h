#pragma once
// MenuToggle: an on/off switch bound to the subtitles option, a Boolean global variable, or the
// game's own code (CustomScript). Before each display it re-reads the bound value, so a change
// made elsewhere shows on the next frame; a tap flips it and writes it back.
//
// - The shown text is the caption, and with appendState " : " and the on or off text, each
//   translated in the current language.
// - A Variable toggle whose variable is missing or not a Boolean warns every frame and changes
//   only its own copy when tapped.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace Kelv {

class ActionListAsset;

enum class Kelv_ToggleType : int { Subtitles = 0, CustomScript = 1, Variable = 2 };
BOOST_DESCRIBE_ENUM(Kelv_ToggleType, Subtitles, CustomScript, Variable)

class MenuToggle : public MenuElement {
public:
    Kelv_ToggleType toggleType = Kelv_ToggleType::CustomScript;
    ActionListAsset* actionListOnClick = nullptr;
    std::string label = "Toggle";
    bool isOn = false;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft;
    int varID = 0;
    bool appendState = true;
    engine::Texture* onTexture = nullptr;
    engine::Texture* offTexture = nullptr;
    std::string onText = "On";
    int onTextLineID = -1;
    std::string offText = "Off";
    int offTextLineID = -1;

    // ---- runtime ----
    std::string fullText;

    MenuToggle() {
        title = "Toggle";
        slotSize = {15, 5};
    }
    KELV_MENU_ELEMENT(MenuToggle)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;

    // Re-reads the bound value (while the game runs).
    void CalculateValue();

    BOOST_DESCRIBE_CLASS(MenuToggle, (MenuElement),
                         (toggleType, actionListOnClick, label, isOn, textEffects, outlineSize, anchor, varID,
                          appendState, onTexture, offTexture, onText, onTextLineID, offText, offTextLineID),
                         (), ())

private:
    std::string stateText;
};

}  // namespace Kelv
