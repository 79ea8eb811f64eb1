#pragma once
// A crafting recipe of the inventory settings: which items, in what amounts (and optionally in
// which grid slots), make which item.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace Kelv {

class ActionListAsset;

enum class OnCreateRecipe : int { JustMoveToInventory = 0, SelectItem = 1, RunActionList = 2 };
BOOST_DESCRIBE_ENUM(OnCreateRecipe, JustMoveToInventory, SelectItem, RunActionList)

struct Ingredient {
    int itemID = 0;
    // How many are needed, for items with a count.
    int amount = 1;
    // The grid slot, counted from 1, when the recipe uses specific slots.
    int slotNumber = 1;

    BOOST_DESCRIBE_CLASS(Ingredient, (), (itemID, amount, slotNumber), (), ())
};

class Recipe {
public:
    std::string label;
    int id = 0;
    // The result shows in the output as soon as the grid matches.
    bool autoCreate = true;
    std::vector<Ingredient> ingredients;
    int resultID = 0;
    bool useSpecificSlots = false;
    OnCreateRecipe onCreateRecipe = OnCreateRecipe::JustMoveToInventory;
    // Run after making the item, with RunActionList.
    ActionListAsset* invActionList = nullptr;
    // Run when the recipe is recognised in the output.
    ActionListAsset* actionListOnCreate = nullptr;

    BOOST_DESCRIBE_CLASS(Recipe, (),
                         (label, id, autoCreate, ingredients, resultID, useSpecificSlots, onCreateRecipe, invActionList,
                          actionListOnCreate),
                         (), ())
};

}  // namespace Kelv
