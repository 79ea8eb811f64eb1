#pragma once
// MenuProfilesList: the options profiles as slots, by name; a tap switches to that profile (or
// only runs actionListOnClick). Rows count existing profiles in ID order, skipping the active
// one when showActive is off; fixedOption shows the one profile optionToShow. A slot at or
// beyond the rows in use takes no tap.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace Kelv {

class ActionListAsset;

class MenuProfilesList : public MenuElement {
public:
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    int maxSlots = 5;
    ActionListAsset* actionListOnClick = nullptr;
    bool showActive = true;
    bool autoHandle = true;
    bool fixedOption = false;
    int optionToShow = 0;
    int parameterID = -1;

    // ---- runtime ----
    std::vector<std::string> labels;

    MenuProfilesList() {
        title = "ProfilesList";
        slotSize = {20, 5};
        numSlots = 1;
    }
    KELV_MENU_ELEMENT(MenuProfilesList)

    void OnMenuTurnOn(Menu& menu) override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    bool CanBeShifted(Kelv_ShiftInventory shiftType) const override;
    void Shift(Kelv_ShiftInventory shiftType, int amount) override;
    void RecalculateSize() override;

    int GetMaxOffset() const;

    BOOST_DESCRIBE_CLASS(MenuProfilesList, (MenuElement),
                         (anchor, textEffects, outlineSize, maxSlots, actionListOnClick, showActive, autoHandle,
                          fixedOption, optionToShow, parameterID),
                         (), ())

private:
    int Rows() const;
};

}  // namespace Kelv
