#pragma once
// MenuCrafting: a menu element for the crafting grid. An Ingredients element shows the items
// lying in the runtime inventory's grid, slot i showing the item whose recipeSlot is i; taps
// put the selected item into a slot or take a slot's item back. An Output element shows the
// item that the grid makes; a tap on it makes the item.
//
// - Every size recalculation refills the element (PopulateList): the grid for Ingredients, an
//   automatic evaluation (SetOutput(autoCreate = true)) for Output. The inventory refreshes every
//   crafting element after each change, as it does its boxes.
// - Decided: an automatic evaluation runs the recipe's actionListOnCreate and raises
//   OnCraftingSucceed only when it recognises a recipe the output did not show before, so a
//   refresh after a selection or a scroll does not repeat them; an explicit evaluation (the
//   "Crafting" action's CreateRecipe) always does.
// - Re-entrancy: the list an evaluation runs may change the inventory at once, which refreshes
//   this element again. A nested evaluation is skipped; the outer one then re-reads the grid,
//   so the output shows what the grid matches after the list, at most once.
// - Taps count only on slots in use and never during a cutscene; an output that shows nothing
//   ignores taps. The result of a recipe whose resultID names no item shows nothing.
// - Steady frames allocate nothing: the slot texts are members, rewritten only on change.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "inventory/InvItem.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"
#include "menus/MenuInventoryBox.h"

namespace Kelv {

class ActionListAsset;
class Recipe;

enum class CraftingElementType : int { Ingredients = 0, Output = 1 };
BOOST_DESCRIBE_ENUM(CraftingElementType, Ingredients, Output)

class MenuCrafting : public MenuElement {
public:
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    CraftingElementType craftingType = CraftingElementType::Ingredients;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    ActionListAsset* actionListOnWrongIngredients = nullptr;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    // The grid's slots (an Ingredients element); an Output element has one.
    int maxSlots = 4;

    // ---- runtime ----
    // What each slot shows: Ingredients, slot i the grid item in slot i (null when empty);
    // Output, the result (one entry, or none).
    InvItemList items;
    // The recipe the last evaluation found; null for none.
    Recipe* activeRecipe = nullptr;

    MenuCrafting() {
        title = "Crafting";
        slotSize = {6, 10};
        numSlots = 4;
    }
    KELV_MENU_ELEMENT(MenuCrafting)

    void Initialise(Menu& menu) override;
    void OnMenuTurnOn(Menu& menu) override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    std::string GetHotspotLabelOverride(int slot, int language) const override { return GetLabel(slot, language); }
    void RecalculateSize() override;

    // Refills the slots from the grid, or evaluates the output.
    void PopulateList();
    // Evaluates the grid for an Output element (see the top of this file).
    void SetOutput(bool autoCreate);
    void ClickOutput(MouseState mouseState);
    void HandleDefaultClick(MouseState mouseState, int slot);
    // The item a slot shows, or null.
    InvItemPtr GetItem(int slot) const;
    // The count text of a slot: the count when above 1, else empty.
    std::string GetCount(int slot) const;
    // The first slot showing that item, or -1.
    int GetItemSlot(int itemID) const;

    BOOST_DESCRIBE_CLASS(MenuCrafting, (MenuElement),
                         (textEffects, outlineSize, craftingType, displayType, actionListOnWrongIngredients, anchor,
                          maxSlots),
                         (), ())

private:
    // The result copy shown by an Output element, reused while the result stays the same.
    InvItemPtr shownResult;
    bool evaluating = false;
    // activeRecipe came from an explicit evaluation.
    bool explicitResult = false;
    std::vector<std::string> countTexts;
    std::vector<std::string> labelTexts;
};

// Registers the element kind. Idempotent.
void RegisterMenuCrafting();

}  // namespace Kelv
