#pragma once
// MenuDialogList: lists the options of the conversation being shown, one slot per option that
// can show (at most maxSlots, scrolled by offset), or one fixed slot for option number
// optionToShow; a tap on a slot chooses that option.
//
// - The listed conversation is the one a script set (overrideConversation), else the player
//   input's active conversation; turning the menu on scrolls back to the top when it changed or
//   resetOffsetWhenRestart is set.
// - Slots are refilled from the offset pulled back into range first, so a conversation that
//   lost options never reads past its list; a fixed list with optionToShow below 1 shows none.
// - Taps count only on slots in use (below numSlots) and only while the game shows dialogue
//   options; other taps do nothing at all, not even the click sound.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Ref.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"
#include "menus/MenuEnums.h"

namespace Kelv {

class Conversation;
struct ButtonDialog;

class MenuDialogList : public MenuElement {
public:
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    ConversationDisplayType displayType = ConversationDisplayType::TextOnly;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft;
    bool fixedOption = false;
    int optionToShow = 1;
    int maxSlots = 10;
    bool markAlreadyChosen = false;
    engine::Color alreadyChosenFontColour = engine::Color::white();
    engine::Color alreadyChosenFontHighlightedColour = engine::Color::white();
    bool showIndexNumbers = false;
    bool resetOffsetWhenRestart = true;

    // ---- runtime ----
    engine::Ref<Conversation> linkedConversation;
    engine::Ref<Conversation> overrideConversation;
    int numOptions = 0;
    std::vector<std::string> labels;
    std::vector<engine::Texture*> icons;
    std::vector<bool> chosens;

    MenuDialogList() {
        title = "DialogList";
        slotSize = {20, 5};
        numSlots = 0;
    }
    KELV_MENU_ELEMENT(MenuDialogList)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    std::string GetHotspotLabelOverride(int slot, int language) const override { return GetLabel(slot, language); }
    bool CanBeShifted(Kelv_ShiftInventory shiftType) const override;
    void Shift(Kelv_ShiftInventory shiftType, int amount) override;
    void RecalculateSize() override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;

    // The listed conversation's option in that slot, or null.
    ButtonDialog* GetDialogueOption(int slot) const;
    std::string AddIndexNumber(const std::string& label, int i) const;

    BOOST_DESCRIBE_CLASS(MenuDialogList, (MenuElement),
                         (textEffects, outlineSize, displayType, anchor, fixedOption, optionToShow, maxSlots,
                          markAlreadyChosen, alreadyChosenFontColour, alreadyChosenFontHighlightedColour,
                          showIndexNumbers, resetOffsetWhenRestart),
                         (), ())

private:
    Conversation* ListedConversation() const;
    void Fill(int slot, int n);
    // What the slots were filled from, so a frame refills only after a change.
    const Conversation* filledFrom = nullptr;
    int filledCount = -1;
};

}  // namespace Kelv
