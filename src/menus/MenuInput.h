#pragma once
// MenuInput: a text box the player types into. A tap selects it (PlayerMenus.SelectInputBox:
// the menu system then sends it every key pressed); Return clicks the button named linkedButton
// in the same menu.
//
// - Text is counted and edited in code points, not bytes: Backspace removes one whole
//   character, and characterLimit counts characters, so UTF-8 text is never cut mid-character.
// - In a right-to-left language typing prepends and Backspace removes the first character.
// - With characterLimit 1 each key replaces the character.

#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace Kelv {

enum class Kelv_InputType : int { AlphaNumeric = 0, NumbericOnly = 1, AllowSpecialCharacters = 2 };
BOOST_DESCRIBE_ENUM(Kelv_InputType, AlphaNumeric, NumbericOnly, AllowSpecialCharacters)

class MenuInput : public MenuElement {
public:
    std::string label = "Input";
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    Kelv_InputType inputType = Kelv_InputType::AlphaNumeric;
    int characterLimit = 10;
    std::string linkedButton;
    bool allowSpaces = false;
    bool requireSelection = false;  // kept for designers

    // ---- runtime ----
    bool isSelected = false;

    MenuInput() {
        title = "Input";
        slotSize = {10, 5};
    }
    KELV_MENU_ELEMENT(MenuInput)

    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int, int) const override { return label; }
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void RecalculateSize() override { isSelected = false; }

    const std::string& GetContents() const { return label; }
    void SetLabel(const std::string& text) { label = text; }
    // One key press: `keycode` the key's name ("A", "Alpha3", "Space", "Backspace", "Return"),
    // `character` the text it types.
    void CheckForInput(std::string_view keycode, std::string_view character, bool shift, const std::string& menuName);
    void ProcessReturn(const std::string& menuName);
    void Deselect() { isSelected = false; }

    BOOST_DESCRIBE_CLASS(MenuInput, (MenuElement),
                         (label, anchor, textEffects, outlineSize, inputType, characterLimit, linkedButton, allowSpaces,
                          requireSelection),
                         (), ())

private:
    std::string shownText;
    bool rightToLeft = false;
};

}  // namespace Kelv
