#pragma once
// MenuButton: a slot that does one thing when tapped (buttonClickType): turn its menu off,
// cross-fade to another menu, scroll another element of its menu, run an action list, call the
// game's hook, turn a journal's page, or press a named input. It draws its caption over its
// background, and a click texture that fades out over one second after a tap.
//
// - A tap on a button of a menu that is not clickable now does nothing at all (no sound, no
//   event).
// - A RunActionList button whose list cannot run twice ends the running copy first.
// - A Crossfade button with backToOpener goes back to the menu that cross-faded to its own (the
//   title screen or the pause menu that opened an options screen); switchMenuTitle when none
//   did.
// - A scroll button with onlyShowWhenEffective hides itself while its element cannot scroll that
//   way (a looping journal button never hides).

#include <string>

#include <boost/describe/class.hpp>

#include "core/EventManager.h"
#include "input/ActiveInput.h"
#include "menus/MenuElement.h"

namespace Kelv {

class ActionListAsset;

enum class Kelv_ButtonClickType : int {
    TurnOffMenu = 0,
    Crossfade = 1,
    OffsetElementSlot = 2,
    RunActionList = 3,
    CustomScript = 4,
    OffsetJournal = 5,
    SimulateInput = 6,
};
BOOST_DESCRIBE_ENUM(Kelv_ButtonClickType, TurnOffMenu, Crossfade, OffsetElementSlot, RunActionList, CustomScript,
                    OffsetJournal, SimulateInput)

enum class TextEffects : int { None = 0, Outline = 1, Shadow = 2, OutlineAndShadow = 3 };
BOOST_DESCRIBE_ENUM(TextEffects, None, Outline, Shadow, OutlineAndShadow)

class MenuButton : public MenuElement {
public:
    std::string label = "Button";
    std::string hotspotLabel;
    int hotspotLabelID = -1;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    Kelv_ButtonClickType buttonClickType = Kelv_ButtonClickType::RunActionList;
    ActionListAsset* actionList = nullptr;
    int parameterID = -1;
    int parameterValue = -1;
    bool doFade = false;
    std::string switchMenuTitle;
    bool backToOpener = false;
    std::string inventoryBoxTitle;
    Kelv_ShiftInventory shiftInventory = Kelv_ShiftInventory::ShiftPrevious;
    int shiftAmount = 1;
    bool onlyShowWhenEffective = false;
    bool loopJournal = false;
    std::string inputAxis;
    SimulateInputType simulateInput = SimulateInputType::Button;
    float simulateValue = 1;
    engine::Texture* clickTexture = nullptr;
    bool allowContinuousClick = false;

    // ---- runtime ----
    MenuElement* elementToShift = nullptr;
    float clickAlpha = 0;
    std::string fullText;

    MenuButton() { title = "Button"; }
    KELV_MENU_ELEMENT(MenuButton)

    void Initialise(Menu& menu) override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void ProcessContinuousClick(Menu& menu, MouseState mouseState) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    std::string GetHotspotLabelOverride(int slot, int language) const override;
    void RecalculateSize() override;

    BOOST_DESCRIBE_CLASS(MenuButton, (MenuElement),
                         (label, hotspotLabel, hotspotLabelID, anchor, textEffects, outlineSize, buttonClickType,
                          actionList, parameterID, parameterValue, doFade, switchMenuTitle, inventoryBoxTitle,
                          shiftInventory, shiftAmount, onlyShowWhenEffective, loopJournal, inputAxis, simulateInput,
                          simulateValue, clickTexture, allowContinuousClick, backToOpener),
                         (), ())

private:
    // Shows or hides a scroll button by whether its element can scroll; true when it changed.
    bool SetEffectiveVisibility();
};

}  // namespace Kelv
