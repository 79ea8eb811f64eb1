#pragma once
// The inventory actions: give or take items, select one, branch on what is carried or
// selected, copy an item's property into a variable; open a container and branch on its
// contents; clear or evaluate the crafting grid. Each finishes at once (Run returns 0).
//
// - Parameters replace the item ID (InventoryItem), amounts and numbers (Integer) before each
//   run, and the replaced value stays in the action's field.
// - Another character's inventory is meant only with player switching allowed, inventories not
//   shared and setPlayer on; those inventories are not kept yet, which the log says once.
// - Without a runtime inventory the set and select actions do nothing and the checks take
//   their false ending.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/VariableActions.h"
#include "engine/Ref.h"
#include "input/Hotspot.h"

namespace Kelv {

class Container;
class InventoryManager;
class LocalVariables;
class Variables;

enum class InvAction : int { Add = 0, Remove = 1, Replace = 2 };
BOOST_DESCRIBE_ENUM(InvAction, Add, Remove, Replace)
enum class InvCheckType : int { CarryingSpecificItem = 0, NumberOfItemsCarrying = 1 };
BOOST_DESCRIBE_ENUM(InvCheckType, CarryingSpecificItem, NumberOfItemsCarrying)
enum class InventorySelectType : int { SelectItem = 0, DeselectActive = 1 };
BOOST_DESCRIBE_ENUM(InventorySelectType, SelectItem, DeselectActive)
enum class SelectedCheckMethod : int { SpecificItem = 0, InSpecificCategory = 1, NoneSelected = 2 };
BOOST_DESCRIBE_ENUM(SelectedCheckMethod, SpecificItem, InSpecificCategory, NoneSelected)
enum class SetVarAsPropertyMethod : int { SpecificItem = 0, SelectedItem = 1 };
BOOST_DESCRIBE_ENUM(SetVarAsPropertyMethod, SpecificItem, SelectedItem)
enum class ActionCraftingMethod : int { ClearRecipe = 0, CreateRecipe = 1 };
BOOST_DESCRIBE_ENUM(ActionCraftingMethod, ClearRecipe, CreateRecipe)

// "Add or remove": gives, takes or swaps carried items. Removing the selected item (or, with
// Replace, the item that goes) deselects it first.
class ActionInventorySet : public Action {
public:
    InvAction invAction = InvAction::Add;
    int parameterID = -1;
    int invID = 0;
    int replaceParameterID = -1;
    int invIDReplace = 0;
    int invNumber = 0;
    int replaceInvNumber = 0;
    // Without it the amount is 1 and a removal takes the whole stack.
    bool setAmount = false;
    int amountParameterID = -1;
    int amount = 1;
    bool setPlayer = false;
    int playerID = 0;
    bool addToFront = false;

    ActionInventorySet();
    KELV_ACTION_CLONE(ActionInventorySet)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInventorySet, (Action),
                         (invAction, parameterID, invID, replaceParameterID, invIDReplace, invNumber, replaceInvNumber,
                          setAmount, amountParameterID, amount, setPlayer, playerID, addToFront),
                         (), ())
};

// "Check": whether an item is carried (or how many), or how many slots are occupied.
class ActionInventoryCheck : public ActionCheck {
public:
    int parameterID = -1;
    int invID = 0;
    int invNumber = 0;
    InvCheckType invCheckType = InvCheckType::CarryingSpecificItem;
    bool checkNumberInCategory = false;
    int categoryIDToCheck = 0;
    bool doCount = false;
    int intValueParameterID = -1;
    int intValue = 1;
    IntCondition intCondition = IntCondition::EqualTo;
    bool setPlayer = false;
    int playerID = 0;

    ActionInventoryCheck();
    KELV_ACTION_CLONE(ActionInventoryCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionInventoryCheck, (ActionCheck),
                         (parameterID, invID, invNumber, invCheckType, checkNumberInCategory, categoryIDToCheck,
                          doCount, intValueParameterID, intValue, intCondition, setPlayer, playerID),
                         (), ())
};

// "Select": selects a carried item (optionally giving it first) or deselects.
class ActionInventorySelect : public Action {
public:
    InventorySelectType selectType = InventorySelectType::SelectItem;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    bool giveToPlayer = false;
    int parameterID = -1;
    int invID = 0;
    int invNumber = 0;

    ActionInventorySelect();
    KELV_ACTION_CLONE(ActionInventorySelect)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInventorySelect, (Action),
                         (selectType, selectItemMode, giveToPlayer, parameterID, invID, invNumber), (), ())
};

// "Check selected": the selected (or last selected) item by ID or category, or none selected.
// With includeLast the last selected item counts after a deselection.
class ActionInventoryCheckSelected : public ActionCheck {
public:
    int parameterID = -1;
    int invID = 0;
    int binID = 0;
    // Older data: set means "no item may be selected" (converted before a run).
    bool checkNothing = false;
    bool includeLast = false;
    SelectedCheckMethod selectedCheckMethod = SelectedCheckMethod::SpecificItem;

    ActionInventoryCheckSelected();
    KELV_ACTION_CLONE(ActionInventoryCheckSelected)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;
    void Upgrade();

    BOOST_DESCRIBE_CLASS(ActionInventoryCheckSelected, (ActionCheck),
                         (parameterID, invID, binID, checkNothing, includeLast, selectedCheckMethod), (), ())
};

// "Property to Variable": copies an item's property value into a variable of the same type, or
// its display text into a String variable; other pairings warn and change nothing.
class ActionInvProperty : public Action {
public:
    int varParameterID = -1;
    int variableID = 0;
    VariableLocation varLocation = VariableLocation::Global;
    SetVarAsPropertyMethod setVarAsPropertyMethod = SetVarAsPropertyMethod::SpecificItem;
    int invID = 0;
    int invParameterID = -1;
    int propertyID = 0;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;
    GVar* runtimeVariable = nullptr;

    ActionInvProperty();
    KELV_ACTION_CLONE(ActionInvProperty)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInvProperty, (Action),
                         (varParameterID, variableID, varLocation, setVarAsPropertyMethod, invID, invParameterID,
                          propertyID, localVariables, variables, variablesConstantID),
                         (), ())
};

// "Open" (containers): makes a container the open one, so its menus show; ends at once.
class ActionContainerOpen : public Action {
public:
    bool useActive = false;
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Container> container;
    engine::Ref<Container> runtimeContainer;

    ActionContainerOpen();
    KELV_ACTION_CLONE(ActionContainerOpen)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionContainerOpen, (Action), (useActive, parameterID, constantID, container), (), ())
};

// "Check" (containers): whether a container holds an item, or how many.
class ActionContainerCheck : public ActionCheck {
public:
    int invParameterID = -1;
    int invID = 0;
    int invNumber = 0;
    bool useActive = false;
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Container> container;
    engine::Ref<Container> runtimeContainer;
    bool doCount = false;
    int intValue = 1;
    IntCondition intCondition = IntCondition::EqualTo;

    ActionContainerCheck();
    KELV_ACTION_CLONE(ActionContainerCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionContainerCheck, (ActionCheck),
                         (invParameterID, invID, invNumber, useActive, parameterID, constantID, container, doCount,
                          intValue, intCondition),
                         (), ())
};

// "Crafting": gives the grid's items back, or evaluates the crafting menus' outputs.
class ActionInventoryCrafting : public Action {
public:
    ActionCraftingMethod craftingMethod = ActionCraftingMethod::ClearRecipe;

    ActionInventoryCrafting();
    KELV_ACTION_CLONE(ActionInventoryCrafting)

    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInventoryCrafting, (Action), (craftingMethod), (), ())
};

// The number compared by a condition: EqualTo, NotEqualTo, LessThan, MoreThan.
bool CompareCount(int n, IntCondition condition, int value);

// Registers the actions for design data. Idempotent.
void RegisterInventoryActions();

}  // namespace Kelv
