#pragma once
// RuntimeInventory: the player's carried items, the selection, the crafting grid, and the uses
// of items (use, examine, other interactions, combining). A persistent service: filled once at
// start (OnStart) from the records that are carried on start, it keeps its items across scenes.
//
// Slots. _localItems is one slot per entry; an empty slot is null. With canReorderItems off the
// list never keeps empty slots (compacted before every addition and after every removal); with
// it on a removed item leaves its slot empty so the others keep their places, and only empty
// slots at the end are trimmed. An item with separate slots takes one slot per unit, every slot
// of one addition holding the same object.
//
// Ownership. Slots, the crafting grid and the selection fields hold shared pointers, so a
// selected item that is removed stays a valid object (it is simply no longer carried).
//
// Events. Every change and use raises its event through the EventManager. Subscribers may
// change the inventory at once (a list they start runs synchronously), so every walk over the
// slots goes by index, re-reads the list after each call out and holds the item it works on.
//
// Refused quietly: an amount below 1 to add or remove (nothing changes, nothing is raised),
// items that are not carried, and using or combining an item that lies in the crafting grid.
// Warned: adding an ID the settings do not define, selecting an item that is not carried.
//
// Decided: an unhandled combination with inventoryDisableUnhandled clears the selection and
// then selects the host item, so the item the player tapped ends up selected.

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "input/MouseState.h"
#include "inventory/InvItem.h"
#include "inventory/Recipe.h"

namespace Kelv {

class ActionListAsset;
class InventoryManager;
class Menu;
class MenuInventoryBox;
struct MainData;
struct PlayerData;

enum class HighlightType : int { Enable = 0, Disable = 1, PulseOnce = 2, PulseContinually = 3 };
BOOST_DESCRIBE_ENUM(HighlightType, Enable, Disable, PulseOnce, PulseContinually)

class RuntimeInventory : public engine::Component {
public:
    InvItemList _localItems;
    InvItemList craftingItems;
    ActionListAsset* unhandledCombine = nullptr;
    ActionListAsset* unhandledHotspot = nullptr;
    ActionListAsset* unhandledGive = nullptr;
    InvItemPtr selectedItem;
    InvItemPtr lastSelectedItem;
    InvItemPtr hoverItem;
    InvItemPtr highlightItem;
    bool showHoverLabel = true;
    InvItemPtr lastClickedItem;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    HighlightState highlightState = HighlightState::None;
    float pulse = 0;
    int pulseDirection = 0;
    std::string prefix1;
    std::string prefix2;

    // ---- start and saving ----
    void OnStart();
    void AfterLoad();
    // Writes the selected item's ID (-1 for none) and, while one is selected, whether it is given.
    void SaveMainData(MainData& mainData) const;
    // The carried items as save text ("id:count|..."), and the list rebuilt from such text.
    std::string CreateInventoryData() const;
    void AssignInventory(const std::string& inventoryData);
    // Restores a loaded game: the carried items, then AfterLoad, then the saved selection when
    // that item is carried.
    void LoadSaveData(const MainData& mainData, const std::string& inventoryData);

    // ---- adding and removing ----
    void Add(int id, int amount = 1, bool selectAfter = false, int playerID = -1, bool addToFront = false);
    InvItemList& Add(int id, int amount, InvItemList& itemList, bool selectAfter, bool addToFront);
    void Remove(int id, int amount = 1, bool setAmount = false, int playerID = -1);
    InvItemList& Remove(int id, int amount, bool setAmount, InvItemList& itemList);
    void Remove(const InvItemPtr& item, int amount = 0);
    void Replace(int addID, int removeID, int addAmount = 1);
    void RemoveAll();
    void RemoveAllInCategory(int categoryID);
    // Another character's items live in that character's player data (saved with the game)
    // until the character becomes the player; these change them there.
    void AddToOtherPlayer(int id, int amount, int playerID, bool addToFront);
    void RemoveFromOtherPlayer(int id, int amount, bool setAmount, int playerID);

    // ---- queries ----
    InvItemPtr GetItem(int id) const;
    bool IsCarryingItem(int id) const;
    bool IsItemCarried(const InvItem* item) const;
    int GetCount(int id) const;
    // Another character's count (the current player's for -1 or the current player's ID).
    int GetCount(int id, int playerID) const;
    int GetNumberOfItemsCarried() const;
    int GetNumberOfItemsCarriedInCategory(int categoryID) const;
    InvItemList GetItemsInCategory(int categoryID) const;
    // The carried items the hotspot has an enabled inventory interaction for, in slot order,
    // into `out` (cleared first; its storage is reused).
    void MatchInteractions(const Hotspot& hotspot, InvItemList& out) const;
    // The first occupied slot's item, or null.
    InvItemPtr FirstCarriedItem() const;

    // ---- selection ----
    void SelectItem(const InvItemPtr& item, SelectItemMode mode = SelectItemMode::Use);
    void SelectItemByID(int id, SelectItemMode mode = SelectItemMode::Use);
    void SetNull();
    void ReselectLastItem();
    void SetSelectItemMode(SelectItemMode mode);
    bool IsGivingItem() const { return selectItemMode == SelectItemMode::Give; }
    const InvItemPtr& SelectedItem() const { return selectedItem; }
    const InvItemPtr& LastSelectedItem() const { return lastSelectedItem; }
    const InvItemList& localItems() const { return _localItems; }

    // ---- using ----
    void Use(const InvItemPtr& item);
    void Look(const InvItemPtr& item);
    void RunInteraction(const InvItemPtr& item, int iconID);
    void RunInteraction(int iconID, const InvItemPtr& clickedItem);
    void Combine(const InvItemPtr& item1, int item2ID);
    void Combine(const InvItemPtr& item1, const InvItemPtr& item2, bool allowSelfCombining);

    // Puts the carried item into slot `index` (reordering on): its old slot is left empty and
    // the list grows with empty slots up to the index.
    void MoveItemToIndex(const InvItemPtr& item, int index);

    // ---- clicks from inventory boxes ----
    // A tap on a box's slot, by the box's kind; then the menu is laid out anew.
    void ProcessInventoryBoxClick(Menu& menu, MenuInventoryBox& box, int slot, MouseState mouseState);
    // The tapped item with the interaction menu's chosen interaction or item.
    void ClickInvItemToInteract();

    // ---- highlighting ----
    void HighlightItem(int id, HighlightType type);
    void HighlightItemOnInstant(int id);
    void HighlightItemOffInstant();
    // Advances the highlight by `deltaTime` and says what to draw for the highlighted item:
    // the active picture's opacity (0 for none) and whether the normal picture is drawn over it.
    struct HighlightDraw {
        bool draw = false;
        float activeAlpha = 0;
        bool normalOver = false;
    };
    HighlightDraw DrawHighlighted(float deltaTime);

    // ---- crafting ----
    void TransferLocalToCrafting(const InvItemPtr& item, int slot);
    void TransferCraftingToLocal(int recipeSlot, bool selectAfter, bool forceAll);
    void RemoveRecipes();
    InvItemPtr GetCraftingItem(int id) const;
    int GetCraftingItemCount(int id) const;
    bool IsRecipeInvalid(const Recipe& recipe) const;
    Recipe* CalculateRecipe(bool autoCreateMatch) const;
    void PerformCrafting(const Recipe& recipe, bool selectAfter);

    // ---- the settings' derived rules ----
    // False only when items take part in interaction cycles instead; then, when asked, warns.
    static bool CanSelectItems(bool showError);
    static bool CanGiveItems();
    static bool InventoryDragDrop();

    BOOST_DESCRIBE_CLASS(RuntimeInventory, (), (), (), ())

private:
    static InventoryManager* Manager();
    // Tidies the slots after a removal (compact or trim, by canReorderItems).
    static void TidyAfterRemoval(InvItemList& list);
    static void ReorderItems(InvItemList& list);
    static void RemoveEmptySlots(InvItemList& list);
    void RaiseChange(const InvItemPtr& item, int type, int amount = 1) const;
    void RaiseUse(const InvItemPtr& item, int iconID, const InvItemPtr& combineItem = nullptr) const;
    void ResetSelectedCursor() const;
    // Runs a combination's list when `host` names `other`; true when one ran.
    bool RunCombination(const InvItem& host, const InvItem& other);
    void ClickHotspotBasedBox(Menu& menu, MenuInventoryBox& box, int slot);
    InvItemList OtherPlayerItems(const PlayerData& data);
    // A carried item's slot index, or -1.
    int SlotOf(const InvItem* item) const;
};

}  // namespace Kelv
