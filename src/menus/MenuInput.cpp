/*
 * Turns key presses into edits of `label`. CheckForInput handles Backspace and Return itself and
 * hands other keys to KeyText, which decides whether the box takes them and as what text.
 * PreDisplay copies the label to shownText and adds the caret there, so the stored text never
 * contains it; Display draws that copy. The reading direction is set on each key press and reused
 * by PreDisplay to place the caret.
 */
#include "menus/MenuInput.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/TextUtil.h"
#include "menus/Menu.h"
#include "menus/MenuCaption.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

namespace {

using engine::TextUtil;

bool IsReturn(std::string_view key) { return key == "KeypadEnter" || key == "Return" || key == "Enter"; }

// The typed text of an accepted key, or nullopt when the box does not take it.
std::optional<std::string> KeyText(const MenuInput& box, std::string_view key, std::string_view character, bool shift) {
    // A letter key's name is one code point, such as "A"; names like "Space" or "Tab" are longer
    // and so don't count as typed characters.
    const bool single = TextUtil::CodePointCount(key) == 1;
    const bool digit = key.find("Alpha") != std::string_view::npos;
    const bool space = key == "Space";
    switch (box.inputType) {
        case Kelv_InputType::AlphaNumeric:
            if (!single && !digit && !(space && box.allowSpaces)) return std::nullopt;
            break;
        case Kelv_InputType::NumbericOnly:
            // Space is refused here even when allowSpaces is set.
            if (!digit) return std::nullopt;
            break;
        case Kelv_InputType::AllowSpecialCharacters:
            if (!single && !space) return std::nullopt;
            // Returns the character as typed, so shift is not applied a second time.
            return space ? std::string(" ") : std::string(character);
    }
    if (space) return std::string(" ");
    std::string text(key);
    // Cuts the five letters of the prefix, so "Alpha3" becomes "3"; the case change below leaves a
    // digit as it is.
    if (digit) text.erase(text.find("Alpha"), 5);
    return shift ? TextUtil::ToUpper(text) : TextUtil::ToLower(text);
}

}  // namespace

void MenuInput::PreDisplay(int, int, bool) {
    shownText = label;
    if (!isSelected) return;
    // The caret goes where the next character will.
    if (rightToLeft) {
        shownText.insert(0, 1, '|');
    } else {
        shownText.push_back('|');
    }
}

void MenuInput::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    DrawCaption(draw, *this, shownText, GetSlotRectOnScreen(slot), anchor, textEffects, outlineSize,
                isActive ? fontHighlightColor : fontColor);
}

void MenuInput::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (!menu.IsClickable()) return;
    isSelected = true;
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->SelectInputBox(*this, menu);
    MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuInput::CheckForInput(std::string_view keycode, std::string_view character, bool shift,
                              const std::string& menuName) {
    std::string_view key = keycode;
    // Return and Backspace keep their key names, because the tests below recognise them by name
    // and not by the character they type.
    if (inputType == Kelv_InputType::AllowSpecialCharacters && !IsReturn(keycode) && keycode != "Backspace")
        key = character;
    isSelected = true;
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    // Read anew on each key, so a change of language takes effect with the next one. Without
    // languages the text runs left to right.
    rightToLeft = languages && languages->LanguageReadsRightToLeft(Options::GetLanguage());

    if (key == "Backspace") {
        // Decoding first lets one erase remove a whole character: "é" can take two bytes in UTF-8
        // but is one element here.
        std::u32string text = TextUtil::DecodeUtf8(label);
        if (text.empty()) return;
        if (rightToLeft) {
            text.erase(text.begin());
        } else {
            text.pop_back();
        }
        label = TextUtil::EncodeUtf8(text);
        return;
    }
    if (IsReturn(key)) {
        ProcessReturn(menuName);
        return;
    }
    const std::optional<std::string> typed = KeyText(*this, key, character, shift);
    if (!typed || typed->empty()) return;
    if (characterLimit == 1) {
        // Must come before the length test, which would refuse the second key instead of replacing
        // the first.
        label = *typed;
        return;
    }
    // With a limit of 10, a label of nine characters takes one more and a label of ten takes none.
    if (static_cast<int>(TextUtil::CodePointCount(label)) >= characterLimit) return;
    label = rightToLeft ? *typed + label : label + *typed;
}

void MenuInput::ProcessReturn(const std::string& menuName) {
    if (linkedButton.empty() || menuName.empty()) return;
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->SimulateClick(menuName, linkedButton, 1);
}

}  // namespace Kelv
