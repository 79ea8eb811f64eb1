#pragma once
// InvItem: one inventory item. The authored record lives in InventoryManager.items for the
// whole game; what the player carries are carried copies (InvItem::CarriedCopy), held by
// std::shared_ptr so that slots, the selection and the crafting grid can point at one object.
//
// - A carried copy takes over the record's own values (count, pictures, labels, IDs, flags,
//   action lists) and links back to the record: its interactions, combinations, prefixes and
//   property values are the record's (Interactions(), CombineIDs(), Vars(), ...), so a change
//   made through any copy shows in the record and every other copy. A record itself answers with
//   its own lists.
// - The record a copy links to is never moved: InventoryManager.items keeps its size once the
//   game is loaded.
// - An item without a count (canCarryMultiple off) always has count 1.

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVar.h"
#include "input/CursorIcon.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace Kelv {

class ActionListAsset;

struct InvInteraction {
    ActionListAsset* actionList = nullptr;
    CursorIcon icon;

    BOOST_DESCRIBE_CLASS(InvInteraction, (), (actionList, icon), (), ())
};

// A category of items.
struct InvBin {
    std::string label;
    int id = 0;

    BOOST_DESCRIBE_CLASS(InvBin, (), (label, id), (), ())
};

// The words around an item in a hotspot label ("Use" key "on" door).
struct HotspotPrefix {
    std::string label;
    int lineID = -1;

    BOOST_DESCRIBE_CLASS(HotspotPrefix, (), (label, lineID), (), ())
};

// A property value of an item; its id names the property definition (InventoryManager.invVars).
class InvVar : public GVar {
public:
    // The value as text: integers and floats as numbers, popups by their label, strings as is.
    std::string GetDisplayValue(int languageNumber = 0) const;

    BOOST_DESCRIBE_CLASS(InvVar, (GVar), (), (), ())
};

class InvItem;
using InvItemPtr = std::shared_ptr<InvItem>;
// A list of slots; an empty slot is null.
using InvItemList = std::vector<InvItemPtr>;

class InvItem {
public:
    std::string label;
    int id = 0;
    std::string altLabel;
    bool carryOnStart = false;
    bool carryOnStartNotDefault = false;
    int carryOnStartID = 0;
    std::vector<InvVar> vars;
    bool canCarryMultiple = false;
    int count = 1;
    bool useSeparateSlots = false;
    bool selectSingle = false;
    engine::Sprite* tex = nullptr;
    engine::Sprite* activeTex = nullptr;
    engine::Sprite* selectedTex = nullptr;
    engine::Template* linkedTemplate = nullptr;
    CursorIcon cursorIcon;
    int lineID = -1;
    int useIconID = 0;
    int binID = -1;
    int recipeSlot = -1;
    int lastInteractionIndex = 0;
    bool overrideUseSyntax = false;
    HotspotPrefix hotspotPrefix1{"Use", -1};
    HotspotPrefix hotspotPrefix2{"on", -1};
    ActionListAsset* useActionList = nullptr;
    ActionListAsset* lookActionList = nullptr;
    std::vector<InvInteraction> interactions;
    std::vector<ActionListAsset*> combineActionList;
    std::vector<int> combineID;
    ActionListAsset* unhandledActionList = nullptr;
    ActionListAsset* unhandledCombineActionList = nullptr;
    bool canBeAnimated = false;

    InvItem() = default;

    // A carried copy of `record` (see the top of this file). `firstBinID` is the category an
    // uncategorised record falls into (the first category's ID), or -1 when there are none.
    static InvItemPtr CarriedCopy(InvItem& record, int firstBinID);

    // The authored record behind a carried copy; the item itself for a record.
    InvItem& Record() { return linked ? *linked : *this; }
    const InvItem& Record() const { return linked ? *linked : *this; }
    bool IsCarriedCopy() const { return linked != nullptr; }

    // The lists shared with the record.
    std::vector<InvInteraction>& Interactions() { return Record().interactions; }
    const std::vector<InvInteraction>& Interactions() const { return Record().interactions; }
    std::vector<int>& CombineIDs() { return Record().combineID; }
    const std::vector<int>& CombineIDs() const { return Record().combineID; }
    std::vector<ActionListAsset*>& CombineActionLists() { return Record().combineActionList; }
    const std::vector<ActionListAsset*>& CombineActionLists() const { return Record().combineActionList; }
    std::vector<InvVar>& Vars() { return Record().vars; }
    const std::vector<InvVar>& Vars() const { return Record().vars; }
    const HotspotPrefix& Prefix1() const { return Record().hotspotPrefix1; }
    const HotspotPrefix& Prefix2() const { return Record().hotspotPrefix2; }

    // The combination list at a position of CombineIDs(); null where the two lists differ in
    // length or no list is set.
    ActionListAsset* CombineListAt(std::size_t index) const;

    // The name shown, tokens replaced: altLabel when set, else label (language 0); for another
    // language the translation of label by lineID.
    std::string GetLabel(int languageNumber = 0) const;
    // Whether a single unit can be selected out of `count` (-1: the item's own count).
    bool CanSelectSingle(int count = -1) const;
    // The property value with that ID, or null.
    InvVar* GetProperty(int propertyID);
    bool InCraftingSlot() const { return recipeSlot >= 0; }

    BOOST_DESCRIBE_CLASS(InvItem, (),
                         (label, id, altLabel, carryOnStart, carryOnStartNotDefault, carryOnStartID, vars,
                          canCarryMultiple, count, useSeparateSlots, selectSingle, tex, activeTex, selectedTex,
                          linkedTemplate, cursorIcon, lineID, useIconID, binID, recipeSlot, lastInteractionIndex,
                          overrideUseSyntax, hotspotPrefix1, hotspotPrefix2, useActionList, lookActionList,
                          interactions, combineActionList, combineID, unhandledActionList, unhandledCombineActionList,
                          canBeAnimated),
                         (), ())

private:
    InvItem* linked = nullptr;
};

}  // namespace Kelv
