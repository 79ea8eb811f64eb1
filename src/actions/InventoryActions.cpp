/*
 * Changes, selects and queries the items a player carries, copies item properties into variables,
 * and opens or checks containers. AssignValues resolves item IDs, amounts, containers and
 * variables first; Run or CheckCondition then acts on those results through the managers that
 * ViriZeredoz hands out. Those managers are fetched afresh at each use and may be null, in which
 * case the actions do nothing and the checks work from a zero count or answer false. CharacterFor
 * and CompareCount keep the choice of character and the count tests the same across actions. The
 * registration rules check the authored IDs that the chosen options will use.
 */
#include "actions/InventoryActions.h"

#include "actions/ActionList.h"
#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/SettingsManager.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/Scene.h"
#include "input/PlayerInput.h"
#include "inventory/Container.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryRules.h"
#include "inventory/RuntimeInventory.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

namespace {

// The character whose inventory is meant: -1 for the current player.
int CharacterFor(bool setPlayer, int playerID) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // playerID counts only if the action asks for it, the game allows player switching and
    // inventories are not shared; otherwise, or with no settings, the current player is meant.
    // With a playerID of 3 and a shared inventory the result is -1.
    const bool other =
        settings && settings->playerSwitching == PlayerSwitching::Allow && !settings->shareInventory && setPlayer;
    return other ? playerID : -1;
}


bool IsSelected(const RuntimeInventory& inventory, int id) {
    // With nothing selected the pointer is null, so it is tested before its id is read.
    return inventory.SelectedItem() && inventory.SelectedItem()->id == id;
}

engine::Ref<Container> ResolveContainer(ParameterList* parameters, bool useActive, int parameterID, int constantID,
                                        Container* field) {
    // The active container takes precedence: parameter, constant ID and field are all ignored. It
    // is read when values are assigned, so a container that becomes active between then and the
    // run is not picked up.
    if (useActive) {
        const PlayerInput* input = ViriZeredoz::playerInput();
        return input ? input->activeContainer : engine::Ref<Container>();
    }
    return engine::Ref<Container>(Action::AssignFile<Container>(parameters, parameterID, constantID, field));
}

// Supplies the type's name for the mismatch warning in ActionInvProperty::Run.
std::string TypeName(VariableType type) {
    switch (type) {
        case VariableType::Boolean: return "Boolean";
        case VariableType::Integer: return "Integer";
        case VariableType::String: return "String";
        case VariableType::Float: return "Float";
        case VariableType::PopUp: return "PopUp";
        case VariableType::Vector3: return "Vector3";
    }
    return "Unknown";
}

}  // namespace

// Both bounds are strict: a count of 3 satisfies MoreThan 2 but not MoreThan 3. A condition
// outside the enum answers false.
bool CompareCount(int n, IntCondition condition, int value) {
    switch (condition) {
        case IntCondition::EqualTo: return n == value;
        case IntCondition::NotEqualTo: return n != value;
        case IntCondition::LessThan: return n < value;
        case IntCondition::MoreThan: return n > value;
    }
    return false;
}

// ---- Add or remove ----

ActionInventorySet::ActionInventorySet() {
    category = ActionCategory::Inventory;
    title = "Add or remove";
}

// Each field is passed in as the current value and overwritten with the result, so Run reads the
// resolved IDs and amount from the same fields that hold the authored ones.
void ActionInventorySet::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, parameterID, invID);
    invIDReplace = AssignInvItemID(parameters, replaceParameterID, invIDReplace);
    amount = AssignInteger(parameters, amountParameterID, amount);
}

float ActionInventorySet::Run() {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory) return 0;
    // Without setAmount the amount is forced to 1, even if a parameter has just supplied another:
    // an amount of 5 still adds one item.
    if (!setAmount) amount = 1;
    const int character = CharacterFor(setPlayer, playerID);
    switch (invAction) {
        case InvAction::Add: inventory->Add(invID, amount, false, character, addToFront); break;
        case InvAction::Remove:
            // The item is deselected before it is taken away, whatever number remains: removing 1
            // of 3 also clears the selection. Remove gets setAmount besides the amount, so a
            // chosen 1 and the 1 filled in above reach it as different calls.
            if (IsSelected(*inventory, invID)) inventory->SetNull();
            inventory->Remove(invID, amount, setAmount, character);
            break;
        case InvAction::Replace:
            // Here invIDReplace is the item that may be selected and must be let go, not invID.
            // Replace is given no character, so setPlayer and playerID have no effect on it.
            if (IsSelected(*inventory, invIDReplace)) inventory->SetNull();
            inventory->Replace(invID, invIDReplace, amount);
            break;
    }
    return 0;
}

// ---- Check ----

ActionInventoryCheck::ActionInventoryCheck() {
    category = ActionCategory::Inventory;
    title = "Check";
}

void ActionInventoryCheck::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, parameterID, invID);
    intValue = AssignInteger(parameters, intValueParameterID, intValue);
}

bool ActionInventoryCheck::CheckCondition() {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    const int character = CharacterFor(setPlayer, playerID);
    int n = 0;
    // Without an inventory n stays 0 and is still compared below, so "EqualTo 0" answers true. The
    // character is used only for a specific item; the two totals are asked for without one.
    if (inventory) {
        if (invCheckType == InvCheckType::CarryingSpecificItem) {
            n = inventory->GetCount(invID, character);
        } else if (invCheckType == InvCheckType::NumberOfItemsCarrying) {
            n = checkNumberInCategory ? inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck)
                                      : inventory->GetNumberOfItemsCarried();
        }
    }
    // A number of items is compared even when doCount is off. For a specific item without doCount,
    // carrying at least one is enough.
    if (doCount || invCheckType == InvCheckType::NumberOfItemsCarrying) return CompareCount(n, intCondition, intValue);
    return n > 0;
}

// ---- Select ----

ActionInventorySelect::ActionInventorySelect() {
    category = ActionCategory::Inventory;
    title = "Select";
}

void ActionInventorySelect::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, parameterID, invID);
}

float ActionInventorySelect::Run() {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory) return 0;
    // Deselecting comes before the permission test below, so it works even when selecting is not
    // allowed at the moment.
    if (selectType == InventorySelectType::DeselectActive) {
        inventory->SetNull();
        return 0;
    }
    // Tested before the item is given, so a refused selection leaves the inventory unchanged too.
    if (!RuntimeInventory::CanSelectItems(true)) return 0;
    // Added first so that the item is already carried when it is selected. One is added at each
    // run, with -1 for the current player.
    if (giveToPlayer) inventory->Add(invID, 1, false, -1, false);
    inventory->SelectItemByID(invID, selectItemMode);
    return 0;
}

// ---- Check selected ----

ActionInventoryCheckSelected::ActionInventoryCheckSelected() {
    category = ActionCategory::Inventory;
    title = "Check selected";
}

// Turns the checkNothing flag into the NoneSelected method. Clearing the flag makes the change
// happen once: further calls do nothing and leave a method set afterwards alone.
void ActionInventoryCheckSelected::Upgrade() {
    if (!checkNothing) return;
    selectedCheckMethod = SelectedCheckMethod::NoneSelected;
    checkNothing = false;
}

void ActionInventoryCheckSelected::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, parameterID, invID);
    // Has to happen before CheckCondition, which looks at selectedCheckMethod and not at
    // checkNothing.
    Upgrade();
}

bool ActionInventoryCheckSelected::CheckCondition() {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory) return false;
    // includeLast swaps the current selection for the last selected item in the item and category
    // tests. NoneSelected ignores it and looks at the current selection.
    const InvItemPtr& item = includeLast ? inventory->LastSelectedItem() : inventory->SelectedItem();
    switch (selectedCheckMethod) {
        case SelectedCheckMethod::SpecificItem: return item && item->id == invID;
        case SelectedCheckMethod::InSpecificCategory: return item && item->binID == binID;
        case SelectedCheckMethod::NoneSelected: return !inventory->SelectedItem();
    }
    return false;
}

// ---- Property to Variable ----

ActionInvProperty::ActionInvProperty() {
    category = ActionCategory::Inventory;
    title = "Property to Variable";
    description = "Sets the value of a Variable as an Inventory item property.";
}

// Finds the local variables that belong to the list's own scene, falling back on the global
// accessor when that scene has none. It has to run before AssignValues, which looks up Local
// variables in what is found here.
void ActionInvProperty::AssignParentList(ActionList* actionList) {
    if (actionList) {
        // Forgets the previous list's variables, so a list in a scene without any cannot go on
        // using them. With a null list the present handle is kept if it is still set.
        localVariables.Reset();
        if (const engine::Scene* scene = actionList->gameObject().scene()) {
            const std::vector<LocalVariables*> found = engine::FindObjectsOfType<LocalVariables>(scene);
            if (!found.empty()) localVariables = found.front();
        }
    }
    if (!localVariables) localVariables = ViriZeredoz::localVariables();
}

void ActionInvProperty::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, invParameterID, invID);
    // Cleared first, so a lookup that finds nothing leaves null and not the variable of an earlier
    // run.
    runtimeVariable = nullptr;
    switch (varLocation) {
        case VariableLocation::Global: runtimeVariable = GlobalVariables::GetVariable(variableID, true); break;
        case VariableLocation::Local:
            // An asset's action skips the local lookup, so unless a parameter supplies the
            // variable there is none and Run does nothing.
            if (!isAssetFile) runtimeVariable = LocalVariables::GetVariable(variableID, localVariables.Get());
            break;
        case VariableLocation::Component:
            if (Variables* component = AssignFile<Variables>(variablesConstantID, variables.Get()))
                runtimeVariable = component->GetVariable(variableID);
            break;
    }
    // The parameter comes last, receiving the variable found above as the value to start from.
    runtimeVariable = AssignVariable(parameters, varParameterID, runtimeVariable);
}

float ActionInvProperty::Run() {
    InvItem* item = nullptr;
    // Declared outside the branch so that the handle is still held while the raw item pointer
    // taken from it is in use.
    InvItemPtr selected;
    if (setVarAsPropertyMethod == SetVarAsPropertyMethod::SelectedItem) {
        if (const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) selected = inventory->SelectedItem();
        item = selected.get();
    } else if (InventoryManager* manager = ViriZeredoz::inventoryManager()) {
        item = manager->GetItem(invID);
    }
    if (!item || !runtimeVariable) return 0;
    const InvVar* property = item->GetProperty(propertyID);
    if (!property) return 0;
    GVar& var = *runtimeVariable;
    // These three kinds share the integer value, but the variable and the property must still be
    // of the same type: a Boolean property is not copied to an Integer variable.
    const bool integerKinds = [](VariableType t) {
        return t == VariableType::Integer || t == VariableType::Boolean || t == VariableType::PopUp;
    }(var.type);
    // A String variable accepts a property of any type, as its display text; every other variable
    // needs a property of its own type. A Float property of 2.5 goes into a String or Float
    // variable, but for an Integer one it leads to the warning.
    if (var.type == VariableType::String) {
        var.SetStringValue(property->GetDisplayValue(0));
    } else if (var.type == property->type && var.type == VariableType::Vector3) {
        var.SetVector3Value(property->Vector3Value());
    } else if (var.type == property->type && var.type == VariableType::Float) {
        var.SetFloatValue(property->FloatValue());
    } else if (var.type == property->type && integerKinds) {
        var.SetValue(property->IntegerValue());
    } else {
        KelvDebug::LogWarning("Cannot assign " + TypeName(var.type) + " Variable " + var.label + "'s value from '" +
                              property->label + "' property because their types do not match.");
        return 0;
    }
    // Reached only after a value was set, since a mismatch has already returned. The component is
    // passed on for Component variables alone.
    var.Upload(varLocation, varLocation == VariableLocation::Component ? variables.Get() : nullptr);
    return 0;
}

// ---- Open (containers) ----

ActionContainerOpen::ActionContainerOpen() {
    category = ActionCategory::Container;
    title = "Open";
    description =
        "Opens a chosen Container, causing any Menu of Appear type: On Container to open. To close the Container, "
        "simply close the Menu.";
}

void ActionContainerOpen::AssignValues(ParameterList* parameters) {
    runtimeContainer = ResolveContainer(parameters, useActive, parameterID, constantID, container.Get());
}

float ActionContainerOpen::Run() {
    // The handle is looked up at the moment of use, so a container that was not found, or is gone
    // by now, makes this do nothing.
    if (Container* target = runtimeContainer.Get()) target->Interact();
    return 0;
}

// ---- Check (containers) ----

ActionContainerCheck::ActionContainerCheck() {
    category = ActionCategory::Container;
    title = "Check";
    description = "Queries the contents of a Container for a stored Item, and reacts accordingly.";
}

void ActionContainerCheck::AssignValues(ParameterList* parameters) {
    // The container and the item have separate parameters: parameterID chooses the first and
    // invParameterID the second.
    runtimeContainer = ResolveContainer(parameters, useActive, parameterID, constantID, container.Get());
    invID = AssignInvItemID(parameters, invParameterID, invID);
}

bool ActionContainerCheck::CheckCondition() {
    const Container* target = runtimeContainer.Get();
    // A missing container answers false before any comparison, so "EqualTo 0" is true for an empty
    // container but false for none at all.
    if (!target) return false;
    const int count = target->GetCount(invID);
    return doCount ? CompareCount(count, intCondition, intValue) : count > 0;
}

// ---- Crafting ----

ActionInventoryCrafting::ActionInventoryCrafting() {
    category = ActionCategory::Inventory;
    title = "Crafting";
    description =
        "Either clears the current arrangement of crafting ingredients, or evaluates them to create an appropriate "
        "result (if this is not done automatically by the recipe itself).";
}

float ActionInventoryCrafting::Run() {
    // Clearing goes through the inventory, while evaluating goes through the menus. If the one
    // needed is absent, nothing happens.
    if (craftingMethod == ActionCraftingMethod::ClearRecipe) {
        if (RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) inventory->RemoveRecipes();
    } else if (PlayerMenus* menus = ViriZeredoz::playerMenus()) {
        menus->CreateRecipe();
    }
    return 0;
}

// ---- registration ----

void RegisterInventoryActions() {
    using engine::loader::Checker;
    RegisterAction<ActionInventorySet>("ActionInventorySet")
        .Summary("Gives the player items, takes them away, or swaps one for another.")
        .Rule([](const ActionInventorySet& a, Checker& check) {
            // An item that a parameter supplies is known only at run time, so the authored ID is
            // checked only without one. The same test guards the other item, constant and variable
            // IDs below.
            if (a.parameterID < 0) InventoryRules::ItemExists(check, "invID", a.invID);
            // Only a replacement reads the second item, so for Add and Remove an unused
            // invIDReplace is not reported.
            if (a.invAction == InvAction::Replace && a.replaceParameterID < 0)
                InventoryRules::ItemExists(check, "invIDReplace", a.invIDReplace);
        });
    RegisterAction<ActionInventoryCheck>("ActionInventoryCheck")
        .Summary("Continues by whether an item is carried, how many, or how many slots are filled.")
        .Rule([](const ActionInventoryCheck& a, Checker& check) {
            // Each check type needs its own ID: the item for a specific item, the category only
            // when the total is limited to one.
            if (a.invCheckType == InvCheckType::CarryingSpecificItem && a.parameterID < 0)
                InventoryRules::ItemExists(check, "invID", a.invID);
            if (a.invCheckType == InvCheckType::NumberOfItemsCarrying && a.checkNumberInCategory)
                InventoryRules::CategoryExists(check, "categoryIDToCheck", a.categoryIDToCheck);
        });
    RegisterAction<ActionInventorySelect>("ActionInventorySelect")
        .Summary("Selects a carried item, optionally giving it first, or deselects the selected one.")
        .Rule([](const ActionInventorySelect& a, Checker& check) {
            if (a.selectType == InventorySelectType::SelectItem && a.parameterID < 0)
                InventoryRules::ItemExists(check, "invID", a.invID);
        });
    RegisterAction<ActionInventoryCheckSelected>("ActionInventoryCheckSelected")
        .Summary("Continues by which item is selected, its category, or whether none is.")
        .Rule([](const ActionInventoryCheckSelected& a, Checker& check) {
            // With this flag set, Upgrade will switch the method to NoneSelected, which needs
            // neither item nor category, so the IDs are not checked.
            if (a.checkNothing) return;
            if (a.selectedCheckMethod == SelectedCheckMethod::SpecificItem && a.parameterID < 0)
                InventoryRules::ItemExists(check, "invID", a.invID);
            if (a.selectedCheckMethod == SelectedCheckMethod::InSpecificCategory)
                InventoryRules::CategoryExists(check, "binID", a.binID);
        });
    RegisterAction<ActionInvProperty>("ActionInvProperty")
        .Summary("Copies an item's property value into a variable.")
        .Rule([](const ActionInvProperty& a, Checker& check) {
            // With SelectedItem the item comes from the selection at run time, and invID is not
            // used.
            if (a.setVarAsPropertyMethod == SetVarAsPropertyMethod::SpecificItem && a.invParameterID < 0)
                InventoryRules::ItemExists(check, "invID", a.invID);
            if (a.varParameterID < 0) DataRules::VariableExists(check, "variableID", a.varLocation, a.variableID);
        });
    RegisterAction<ActionContainerOpen>("ActionContainerOpen")
        .Summary("Opens a container, so that the menus that show containers show its contents.")
        .Rule([](const ActionContainerOpen& a, Checker& check) {
            // With useActive the container comes from the player input, so there is no constant ID
            // to check.
            if (!a.useActive && a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionContainerCheck>("ActionContainerCheck")
        .Summary("Continues by whether a container holds an item, or how many.")
        .Rule([](const ActionContainerCheck& a, Checker& check) {
            if (!a.useActive && a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            if (a.invParameterID < 0) InventoryRules::ItemExists(check, "invID", a.invID);
        });
    RegisterAction<ActionInventoryCrafting>("ActionInventoryCrafting")
        .Summary("Gives the crafting grid's items back, or evaluates the crafting outputs.");
}

}  // namespace Kelv
