/*
 * Runs a conversation with five options and checks how two lists on the same menu show them, one
 * scrolling through three slots and one fixed to a single option. Tests switch options off or
 * shift the list, let it refresh by a step or a direct recalculation, and then read the slot
 * labels. The last test sends clicks and looks at which option was chosen.
 */
#include "menus/MenuDialogList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementsWorld.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "input/PlayerInput.h"
#include "sound/Conversation.h"

namespace Kelv::test {
namespace {

// Five options listed three at a time, numbered; a fixed list of option number 2.
class DialogListTest : public ::testing::Test {
protected:
    ElementsWorld world{[](MenuManager& m) {
        std::vector<std::unique_ptr<MenuElement>> elements;
        auto list = std::make_unique<MenuDialogList>();
        list->title = "Options";
        list->maxSlots = 3;
        list->showIndexNumbers = true;
        elements.push_back(std::move(list));
        auto fixed = std::make_unique<MenuDialogList>();
        fixed->title = "Second";
        fixed->fixedOption = true;
        fixed->optionToShow = 2;
        elements.push_back(std::move(fixed));
        AddMenu(m, 0, "Talk", std::move(elements)).appearType = AppearType::DuringConversation;
    }};
    Conversation* talk = nullptr;

    // The world member is complete by now, so the conversation starts in a running game, and the
    // two steps let the menu appear and fill its slots. Option IDs run from 1 to 5, so the option
    // with ID i sits at options[i - 1].
    DialogListTest() {
        talk = engine::GameObject::Create("Talk")->AddComponent<Conversation>();
        for (int i = 1; i <= 5; ++i) talk->options.emplace_back(i, "Option " + std::to_string(i), true);
        talk->Interact();
        world.Step(2);
    }
    static MenuDialogList& List(std::string_view name = "Options") {
        return ElementsWorld::Element<MenuDialogList>("Talk", name);
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (int i = 0; i < List().numSlots; ++i) out.push_back(List().GetLabel(i, 0));
        return out;
    }
};

TEST_F(DialogListTest, SlotsShowTheOptionsThatFitAndScrollNoFurtherThanTheLast) {
    ASSERT_TRUE(ElementsWorld::RuntimeMenu("Talk").IsEnabled());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1. Option 1", "2. Option 2", "3. Option 3"}));
    // Five options in three slots allow a highest offset of 2, so the last two of these four
    // shifts change nothing and the list starts at option 3.
    for (int i = 0; i < 4; ++i) List().Shift(Kelv_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3. Option 3", "4. Option 4", "5. Option 5"}));
    EXPECT_FALSE(List().CanBeShifted(Kelv_ShiftInventory::ShiftNext));
}

TEST_F(DialogListTest, OptionsThatGoAwayPullTheOffsetBackBeforeTheSlotsAreFilled) {
    List().Shift(Kelv_ShiftInventory::ShiftNext, 2);
    // Only options 4 and 5 remain and both fit in three slots, so the offset of 2 falls back to 0.
    // The numbers in the labels follow the position in the list, not the option ID.
    for (int id : {1, 2, 3}) talk->TurnOptionOff(id);
    List().RecalculateSize();
    EXPECT_EQ(List().offset, 0);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1. Option 4", "2. Option 5"}));
}

TEST_F(DialogListTest, AFixedListShowsNothingWhileItsOptionCannotShow) {
    EXPECT_EQ(List("Second").numSlots, 1);
    EXPECT_EQ(List("Second").GetLabel(0, 0), "Option 2");
    // Only option 1 is left, so there is no second option for the fixed list to show.
    for (int id : {2, 3, 4, 5}) talk->TurnOptionOff(id);
    world.Step();
    EXPECT_EQ(List("Second").numSlots, 0);
    List("Second").optionToShow = 0;
    talk->TurnOptionOn(2);
    world.Step();
    EXPECT_EQ(List("Second").numSlots, 0) << "option number 0 names no option";
}

TEST_F(DialogListTest, ATapChoosesItsOptionOnlyOnASlotInUseAndOnlyWhileOptionsShow) {
    Menu& menu = ElementsWorld::RuntimeMenu("Talk");
    // Slots 0 to 2 are in use. The conversation does have a fourth option, so slot 3 must be
    // refused by the slots shown and not by the number of options.
    List().ProcessClick(menu, 3, MouseState::SingleClick);
    world.Step(2);
    EXPECT_EQ(ViriZeredoz::playerInput()->activeConversation, talk) << "a slot past the shown ones is no option";

    ViriZeredoz::stateHandler()->gameState(GameState::Cutscene);
    List().ProcessClick(menu, 0, MouseState::SingleClick);
    // The state goes back before the steps, so a refusal can only come from the state at the
    // moment of the click.
    ViriZeredoz::stateHandler()->gameState(GameState::DialogOptions);
    world.Step(2);
    EXPECT_FALSE(talk->options[0].hasBeenChosen) << "not while a cutscene runs";

    world.TapSlot("Talk", "Options", 1);
    EXPECT_TRUE(talk->options[1].hasBeenChosen);
    EXPECT_FALSE(ViriZeredoz::playerInput()->activeConversation);
}

}  // namespace
}  // namespace Kelv::test
