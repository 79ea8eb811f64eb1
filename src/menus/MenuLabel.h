#pragma once
// MenuLabel: a slot that shows a text (labelType): its own caption, the hotspot label, the line
// of speech or its speaker, a global variable, the active save profile, an item property or the
// open document's title. It takes no taps unless made clickable.
//
// - A Hotspot label without updateIfEmpty keeps the last name after the pointer leaves.
// - A dialogue label keeps its last text while its menu fades out.
// - A GlobalVariable label for a variable that does not exist warns and keeps its text.

#include <string>

#include <boost/describe/class.hpp>

#include "menus/MenuElement.h"

namespace Kelv {

class InvVar;
class Speech;

enum class InventoryPropertyType : int { SelectedItem = 0, LastClickedItem = 1, MouseOverItem = 2 };
BOOST_DESCRIBE_ENUM(InventoryPropertyType, SelectedItem, LastClickedItem, MouseOverItem)

enum class Kelv_LabelType : int {
    Normal = 0,
    Hotspot = 1,
    DialogueLine = 2,
    DialogueSpeaker = 3,
    GlobalVariable = 4,
    ActiveSaveProfile = 5,
    InventoryProperty = 6,
    DocumentTitle = 7,
};
BOOST_DESCRIBE_ENUM(Kelv_LabelType, Normal, Hotspot, DialogueLine, DialogueSpeaker, GlobalVariable, ActiveSaveProfile,
                    InventoryProperty, DocumentTitle)

class MenuLabel : public MenuElement {
public:
    std::string label = "Label";
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    Kelv_LabelType labelType = Kelv_LabelType::Normal;
    int variableID = 0;
    bool updateIfEmpty = false;
    // An InventoryProperty label: which property, of which item.
    int itemPropertyID = 0;
    InventoryPropertyType inventoryPropertyType = InventoryPropertyType::SelectedItem;

    // ---- runtime ----
    std::string newLabel;
    const Speech* speech = nullptr;
    bool isDuppingSpeech = false;

    MenuLabel() {
        title = "Label";
        isClickable = false;
    }
    KELV_MENU_ELEMENT(MenuLabel)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;

    BOOST_DESCRIBE_CLASS(MenuLabel, (MenuElement), (label, anchor, labelType, variableID, updateIfEmpty, itemPropertyID,
                                                        inventoryPropertyType),
                         (), ())

private:
    void UpdateLabelText(int language);
    // The item property an InventoryProperty label showed last, and what it said.
    const InvVar* propertyShown = nullptr;
    int propertyLanguage = -1;
    int propertyVal = 0;
    float propertyFloat = 0;
    std::string propertyText;
    std::string propertyLabel;
    void TakeText(const std::string& text);
};

}  // namespace Kelv
