// The drop-down list of a cycle: opening takes a slot per choice, a chosen entry writes the
// binding and closes the list, and the list always has as many entries as the cycle has choices.

#include <gtest/gtest.h>

#include "ElementsWorld.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "menus/MenuCycle.h"
#include "menus/MenuDrop.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"

namespace Kelv::test {
namespace {

// Binds a three-choice cycle to an integer variable and reads the result both ways, as slot labels
// and as the variable's value. The menu is turned on by hand and stepped once, so the slots are up
// to date when a test begins.
class DropdownTest : public ::testing::Test {
protected:
    DropdownTest() {
        ViriZeredoz::playerMenus()->GetMenuWithName("Options")->TurnOn(false);
        world.Step();
    }
    static MenuCycle& Cycle() { return ElementsWorld::Element<MenuCycle>("Options", "Quality"); }
    // Slot 0 is the caption with the current choice; the slots after it exist only while the list
    // is open.
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int slot = 0; slot < Cycle().numSlots; ++slot) labels.push_back(Cycle().GetLabel(slot, 0));
        return labels;
    }

    ElementsWorld world{[](MenuManager& m) {
        // The variable is added before the game starts, so the cycle finds its binding when the
        // menus are set up. Its starting value 0 stands for Low.
        ViriZeredoz::variablesManager()->vars.Add(GVar(0, VariableType::Integer));
        std::vector<std::unique_ptr<MenuElement>> elements;
        auto cycle = std::make_unique<MenuCycle>();
        cycle->title = "Quality";
        cycle->label = "Quality";
        cycle->cycleType = Kelv_CycleType::Variable;
        cycle->varID = 0;
        cycle->cycleUIBasis = CycleUIBasis::Dropdown;
        cycle->optionsArray = {"Low", "Mid", "High"};
        elements.push_back(std::move(cycle));
        AddMenu(m, 0, "Options", std::move(elements));
    }};
};

TEST_F(DropdownTest, ATapOpensTheChoicesAndAChosenOneIsWrittenAndClosesTheList) {
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Quality : Low"}));
    world.TapSlot("Options", "Quality");
    EXPECT_TRUE(Cycle().dropdown.isOpen);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Quality : Low", "Low", "Mid", "High"}));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 0) << "opening chooses nothing";

    // The caption takes slot 0, so slot 3 is choice 2. That index is what the variable receives,
    // and it makes the caption read High.
    world.TapSlot("Options", "Quality", 3);
    EXPECT_FALSE(Cycle().dropdown.isOpen);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Quality : High"}));

    // The caption again closes an open list without a change.
    world.TapSlot("Options", "Quality");
    world.TapSlot("Options", "Quality");
    EXPECT_FALSE(Cycle().dropdown.isOpen);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 2);
}

TEST_F(DropdownTest, TheOpenListFollowsChoicesThatShrinkOrGrow) {
    world.TapSlot("Options", "Quality");
    Cycle().optionsArray = {"Low", "High"};
    // The list is matched to the choices during a step, so the labels are read only after one.
    world.Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Quality : Low", "Low", "High"}));
    EXPECT_EQ(Cycle().dropdown.options.size(), 2u) << "no stale third entry";
    // With two choices the slots in use are 0 to 2, so the slot that held the third choice must no
    // longer react.
    EXPECT_FALSE(Cycle().SlotIsInteractive(3));

    Cycle().optionsArray = {"Low", "Mid", "High", "Ultra"};
    world.Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Quality : Low", "Low", "Mid", "High", "Ultra"}));
    // Slot 4 minus the caption gives index 3, a choice that did not exist when the list was
    // opened.
    world.TapSlot("Options", "Quality", 4);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 3);
}

TEST(MenuDrop, TakesExactlyTheGivenChoices) {
    MenuDrop drop;
    drop.SetOptions({"a", "b", "c"}, 1);
    // A second call replaces the first set of choices, so b and c must not linger.
    drop.SetOptions({"x"}, 0);
    EXPECT_EQ(drop.options, std::vector<std::string>{"x"});
    drop.isOpen = true;
    // Open with one choice means two slots: the caption at 0 and the choice at 1. Slot 1 maps to
    // choice 0, while the caption and anything past the end map to -1.
    EXPECT_EQ(drop.SlotCount(), 2);
    EXPECT_EQ(drop.ChoiceAtSlot(1), 0);
    EXPECT_EQ(drop.ChoiceAtSlot(2), -1);
    EXPECT_EQ(drop.ChoiceAtSlot(0), -1);
}

}  // namespace
}  // namespace Kelv::test
