// The inventory and container actions, run on a world with an inventory.

#include <gtest/gtest.h>

#include "actions/InventoryActions.h"
#include "actions/ObjectActions.h"
#include "core/RuntimeVariables.h"
#include "inventory/Container.h"
#include "inventory/InventoryWorld.h"

namespace Kelv::test {
namespace {

// Items 1 key, 2 coin (counted, a "weight" float property 2.5), 3 match (separate slots).
class InventoryActions : public testing::Test {
protected:
    void SetUp() override {
        w.Item(1, "key");
        w.Item(2, "coin", true);
        w.Item(3, "match", true, true);
        InvVar weight;
        weight.id = 0;
        weight.label = "weight";
        weight.type = VariableType::Float;
        weight.floatVal = 2.5f;
        // The index is the position in the manager's list and not the item ID: the coin has ID 2
        // but was added second, so it is at 1.
        w.manager().items[1].vars.push_back(weight);
        w.Open();
    }
    RuntimeInventory& inv() { return w.inventory(); }
    // Assigns and then runs, in the order the actions need: parameter values have to be in the
    // fields before Run reads them. Without parameters the fields stay as the test set them.
    template <class A>
    static float Run(A& action, ParameterList* parameters = nullptr) {
        action.AssignValues(parameters);
        return action.Run();
    }
    template <class A>
    static bool Check(A& action) {
        action.AssignValues(nullptr);
        return action.CheckCondition();
    }
    // The test framework builds a new fixture for each test, so every test starts with an
    // inventory of its own.
    InventoryWorld w;
};

TEST_F(InventoryActions, AddOrRemoveTakesWholeStacksUnlessAnAmountIsSet) {
    inv().Add(2, 4);
    inv().Add(1);
    // The key is selected so that the test can tell removals apart: taking coins must leave the
    // selection alone, while taking the key at the end must clear it.
    inv().SelectItemByID(1);
    ActionInventorySet remove;
    remove.invAction = InvAction::Remove;
    remove.invID = 2;
    remove.setAmount = true;
    // Three of the four coins go, which leaves "2x1". The slot stays in front of the key because
    // it is never emptied.
    remove.amount = 3;
    Run(remove);
    EXPECT_EQ(w.Slots(), "2x1 1x1");
    EXPECT_TRUE(inv().SelectedItem()) << "another item's removal keeps the selection";

    inv().Add(2, 3);
    // The stack is back at 1 + 3 = 4 coins. Without a set amount all of it goes, and the amount
    // field is put back from 3 to 1.
    remove.setAmount = false;
    Run(remove);
    EXPECT_EQ(w.Slots(), "1x1");
    EXPECT_EQ(remove.amount, 1);

    // The amount from a parameter stays in the field.
    ParameterList parameters;
    // The parameter's ID is 5, which amountParameterID refers to below; its position in the list
    // is 0.
    ActionParameter& count = parameters.emplace_back(5);
    count.parameterType = ParameterType::Integer;
    count.intValue = 6;
    ActionInventorySet add;
    add.invID = 2;
    add.setAmount = true;
    add.amountParameterID = 5;
    Run(add, &parameters);
    EXPECT_EQ(add.amount, 6);
    EXPECT_EQ(inv().GetCount(2), 6);

    // setAmount is still off from before, so the key's whole slot is removed and its selection
    // goes with it.
    remove.invID = 1;
    Run(remove);
    EXPECT_FALSE(inv().SelectedItem());
}

TEST_F(InventoryActions, CheckCountsTheFirstSlotOrTheOccupiedSlots) {
    // One check against an inventory of three matches. The condition and value matter only when
    // something is counted.
    struct Row {
        InvCheckType type;
        bool doCount;
        IntCondition condition;
        int value;
        bool expected;
    };
    // The matches use separate slots, so three of them fill three slots of one each. The first row
    // ignores its "equal to 0" because doCount is off and it only asks whether the item is
    // carried. The last two compare the 3 occupied slots: 3 = 3 holds and 3 < 1 does not.
    const Row rows[] = {
        {InvCheckType::CarryingSpecificItem, false, IntCondition::EqualTo, 0, true},
        {InvCheckType::CarryingSpecificItem, true, IntCondition::EqualTo, 3, false},  // the first slot holds 1
        {InvCheckType::NumberOfItemsCarrying, false, IntCondition::EqualTo, 3, true},
        {InvCheckType::NumberOfItemsCarrying, false, IntCondition::LessThan, 1, false},
    };
    inv().Add(3, 3);
    for (const Row& row : rows) {
        ActionInventoryCheck check;
        check.invID = 3;
        check.invCheckType = row.type;
        check.doCount = row.doCount;
        check.intCondition = row.condition;
        check.intValue = row.value;
        EXPECT_EQ(Check(check), row.expected) << static_cast<int>(row.type) << " " << row.value;
    }
    inv().RemoveAll();
    ActionInventoryCheck none;
    // With nothing carried the count is 0, which is below the default value, so the check is true.
    none.invCheckType = InvCheckType::NumberOfItemsCarrying;
    none.intCondition = IntCondition::LessThan;
    EXPECT_TRUE(Check(none));
}

TEST_F(InventoryActions, SelectAndCheckSelected) {
    inv().Add(1);
    ActionInventorySelect select;
    select.invID = 1;
    select.giveToPlayer = true;
    Run(select);
    Run(select);  // given again (no change) and still selected
    EXPECT_EQ(w.Slots(), "1x1");
    ASSERT_TRUE(inv().SelectedItem());

    ActionInventoryCheckSelected last;
    last.invID = 1;
    last.includeLast = true;
    // Deselecting leaves no current selection, but the inventory still remembers the key as the
    // last one. Only includeLast makes the check look at it.
    inv().SetNull();
    EXPECT_TRUE(Check(last)) << "the last selected item counts after a deselect";
    last.includeLast = false;
    EXPECT_FALSE(Check(last));

    ActionInventoryCheckSelected older;
    // Setting checkNothing alone is enough: by the time the check has been made, the action has
    // turned it into the NoneSelected method.
    older.checkNothing = true;
    EXPECT_TRUE(Check(older));
    EXPECT_EQ(older.selectedCheckMethod, SelectedCheckMethod::NoneSelected);
}

TEST_F(InventoryActions, PropertyToVariableCopiesMatchingTypesAndTextOnly) {
    RuntimeVariables& globals = *ViriZeredoz::runtimeVariables();
    GVar& text = globals.globalVars.Add(GVar(10, VariableType::String));
    GVar& number = globals.globalVars.Add(GVar(11, VariableType::Integer));
    // A value other than 0 shows that the refused copy below leaves the variable untouched instead
    // of resetting it.
    number.val = 4;
    ActionInvProperty copy;
    copy.invID = 2;
    copy.propertyID = 0;
    // The property is a Float and this variable a String. Text takes any property as written out,
    // so 2.5 arrives as "2.5"; the Integer variable after it refuses the Float and logs a warning.
    copy.variableID = 10;
    Run(copy);
    EXPECT_EQ(text.textVal, "2.5");
    copy.variableID = 11;
    Run(copy);
    EXPECT_EQ(number.val, 4);
    EXPECT_TRUE(w.Logged("Cannot assign Integer Variable " + number.label +
                         "'s value from 'weight' property because their types do not match."));
}

TEST_F(InventoryActions, ContainerTransfersLeaveWhatThePlayerCannotTake) {
    Container* box = engine::GameObject::Create("Box")->AddComponent<Container>();
    // Each entry begins with the item ID and the count. The box holds a key twice, three coins and
    // an item 9 that the inventory does not define.
    box->items = {{1, 1, 0}, {2, 3, 1}, {9, 1, 2}, {1, 1, 3}};
    inv().Add(1);
    ActionContainerSet empty;
    empty.container = box;
    empty.containerAction = ContainerAction::RemoveAll;
    // The player already has the key and it is not a counted item, so neither of the box's keys
    // can be taken. Only the three coins move; the two keys and item 9 stay behind, so nothing is
    // lost.
    empty.transferToPlayer = true;
    Run(empty);
    EXPECT_EQ(w.Slots(), "1x1 2x3");
    ASSERT_EQ(box->items.size(), 3u) << "the carried key twice and the undefined item stay";

    ActionContainerSet take;
    take.container = box;
    take.containerAction = ContainerAction::Remove;
    take.invID = 3;
    take.transferToPlayer = true;
    Run(take);  // the box holds no match: the player gets one anyway
    EXPECT_EQ(inv().GetCount(3), 1);

    ActionContainerCheck holds;
    holds.container = box;
    holds.invID = 1;
    EXPECT_TRUE(Check(holds));
    holds.doCount = true;
    holds.intCondition = IntCondition::LessThan;
    // The key is still in the box, so its count is not below 1. The coins have all been moved out,
    // so for item 2 the count is 0 and the same condition holds.
    holds.intValue = 1;
    EXPECT_FALSE(Check(holds));
    holds.invID = 2;
    EXPECT_TRUE(Check(holds));

    ActionContainerOpen open;
    open.container = box;
    Run(open);
    // From here the check reads the container that is open, which the action above made the box.
    holds.useActive = true;
    holds.intCondition = IntCondition::EqualTo;
    // The box holds two separate keys of one each. The check for 2 fails because it counts the
    // first matching slot and does not add the slots up.
    holds.intValue = 2;
    holds.invID = 1;
    EXPECT_FALSE(Check(holds));
    // The coins are added while the box is open, and the check sees all five: it reads the
    // container's present contents.
    box->Add(2, 5);
    holds.invID = 2;
    holds.intValue = 5;
    EXPECT_TRUE(Check(holds));
}

}  // namespace
}  // namespace Kelv::test
