#pragma once
// MenuCycle: a control that steps through a list of choices, bound to the game's language, an
// Integer global variable, or the game's own code. It re-reads the bound choice before each
// display; a tap advances one choice (wrapping) and writes it back.
//
// - A language cycle lists the runtime languages; when the original text is to be ignored and
//   there are at least two languages, it skips language 0.
// - A choice outside the list logs "Could not gather options for MenuCycle <label>" and resets
//   to the first; a cycle without choices shows only its caption.
// - With cycleUIBasis Dropdown a tap does not step: it opens the cycle's drop-down list
//   (MenuDrop), and a tap on one of its choices picks that choice. Opening and closing lay the
//   menu out again (the list takes slots); the list closes when the menu turns on.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuDrop.h"
#include "menus/MenuElement.h"

namespace Kelv {

class ActionListAsset;

enum class Kelv_CycleType : int { Language = 0, CustomScript = 1, Variable = 2 };
BOOST_DESCRIBE_ENUM(Kelv_CycleType, Language, CustomScript, Variable)

enum class SplitLanguageType : int { TextAndVoice = 0, TextOnly = 1, VoiceOnly = 2 };
BOOST_DESCRIBE_ENUM(SplitLanguageType, TextAndVoice, TextOnly, VoiceOnly)

enum class CycleUIBasis : int { Button = 0, Dropdown = 1 };
BOOST_DESCRIBE_ENUM(CycleUIBasis, Button, Dropdown)

class MenuCycle : public MenuElement {
public:
    ActionListAsset* actionListOnClick = nullptr;
    std::string label = "Cycle";
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft;
    int selected = 0;
    std::vector<std::string> optionsArray;
    Kelv_CycleType cycleType = Kelv_CycleType::CustomScript;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;
    int varID = 0;
    // An optional picture per choice, shown as the element's background.
    std::vector<engine::Texture*> optionTextures;
    CycleUIBasis cycleUIBasis = CycleUIBasis::Button;

    // ---- runtime ----
    std::string cycleText;
    MenuDrop dropdown;

    MenuCycle() {
        title = "Cycle";
        slotSize = {15, 5};
    }
    KELV_MENU_ELEMENT(MenuCycle)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void RecalculateSize() override;

    void CalculateValue();
    bool IsDropdown() const { return cycleUIBasis == CycleUIBasis::Dropdown; }

    BOOST_DESCRIBE_CLASS(MenuCycle, (MenuElement),
                         (actionListOnClick, label, textEffects, outlineSize, anchor, selected, optionsArray, cycleType,
                          splitLanguageType, varID, optionTextures, cycleUIBasis),
                         (), ())

private:
    // Writes `selected` to the binding, runs actionListOnClick, then the base click.
    void ApplySelection(Menu& menu, int slot, MouseState mouseState);
    // Opens or closes the drop-down list and lays the menu out again.
    void SetDropdownOpen(Menu& menu, bool open);

    engine::Texture* designedBackground = nullptr;
    bool backgroundKept = false;
};

}  // namespace Kelv
