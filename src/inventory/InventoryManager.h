#pragma once
// The inventory settings asset ("InventoryManager" kind): every item a game knows, their
// categories and property definitions, the crafting recipes, and the fall-back lists for uses
// that nothing handles. Look-ups answer with the first entry of an ID, or null.
//
// `items` keeps its size once loaded: carried copies link to their records (InvItem.h).

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"
#include "inventory/InvItem.h"
#include "inventory/Recipe.h"
#include "menus/Document.h"

namespace Kelv {

class ActionListAsset;

class InventoryManager : public engine::Asset {
public:
    explicit InventoryManager(std::string name = "InventoryManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "InventoryManager"; }

    std::vector<InvItem> items;
    std::vector<InvBin> bins;
    // Property definitions: each item's vars carry values for these IDs.
    std::vector<InvVar> invVars;
    ActionListAsset* unhandledCombine = nullptr;
    ActionListAsset* unhandledHotspot = nullptr;
    bool passUnhandledHotspotAsParameter = false;
    ActionListAsset* unhandledGive = nullptr;
    std::vector<Recipe> recipes;
    std::vector<Document> documents;

    InvItem* GetItem(int id);
    const InvItem* GetItem(int id) const;
    // The label of the item with that ID; empty when there is none.
    std::string GetLabel(int id) const;
    bool CanCarryMultiple(int id) const;
    InvBin* GetCategory(int categoryID);
    std::vector<InvItem*> GetItemsInCategory(int categoryID);
    Recipe* GetRecipe(int id);
    // The first document with that ID, or null.
    Document* GetDocument(int id) {
        for (Document& document : documents) {
            if (document.ID == id) return &document;
        }
        return nullptr;
    }
    // The ID an uncategorised item falls into: the first category's, or -1 without categories.
    int FirstBinID() const { return bins.empty() ? -1 : bins.front().id; }

    BOOST_DESCRIBE_CLASS(InventoryManager, (),
                         (items, bins, invVars, unhandledCombine, unhandledHotspot, passUnhandledHotspotAsParameter,
                          unhandledGive, recipes, documents),
                         (), ())
};

}  // namespace Kelv
