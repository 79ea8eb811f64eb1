#pragma once
// The input tests' headless world with an inventory: items, categories and recipes are added to
// the game's InventoryManager before Open() starts the persistent services (which fill the
// inventory with the items carried on start). Lists that log a text stand in for item uses.

#include <memory>
#include <string>
#include <vector>

#include "actions/ActionListAsset.h"
#include "actions/WaitActions.h"
#include "core/EventManager.h"
#include "input/InputWorld.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"

namespace Kelv::test {

class InventoryWorld : public InputWorld {
public:
    explicit InventoryWorld(Populate populate = nullptr) : InputWorld(std::move(populate)) {}

    InventoryManager& manager() { return *references->inventoryManager; }
    RuntimeInventory& inventory() { return *ViriZeredoz::runtimeInventory(); }

    // An item record; add every record before taking references to any (the list may move).
    InvItem& Item(int id, const std::string& label, bool counted = false, bool separateSlots = false) {
        InvItem& item = manager().items.emplace_back();
        item.id = id;
        item.label = label;
        item.canCarryMultiple = counted;
        item.useSeparateSlots = separateSlots;
        return item;
    }

    // An asset whose one action logs `text`.
    static ActionListAsset* Logging(const std::string& text) {
        ActionListAsset* asset = engine::Resources::Emplace<ActionListAsset>("Log " + text);
        asset->actionListType = ActionListType::RunInBackground;
        auto comment = std::make_unique<ActionComment>();
        comment->commentText = text;
        asset->actions.push_back(std::move(comment));
        return asset;
    }

    bool Logged(const std::string& text) { return driver().LogContains(text); }

    // Each slot as the carried item's ID and count ("-" for an empty slot).
    std::string Slots() {
        std::string out;
        for (const InvItemPtr& item : inventory().localItems()) {
            if (!out.empty()) out += " ";
            out += item ? std::to_string(item->id) + "x" + std::to_string(item->count) : "-";
        }
        return out;
    }
};

// Records the inventory events as text while it lives.
class EventLog {
public:
    EventLog() {
        ids.push_back(EventManager::OnInventoryAdd.Add([this](InvItem* i, int n) { Say("add", i, n); }));
        ids.push_back(EventManager::OnInventoryRemove.Add([this](InvItem* i, int n) { Say("remove", i, n); }));
        ids.push_back(EventManager::OnInventorySelect.Add([this](InvItem* i) { Say("select", i); }));
        ids.push_back(EventManager::OnInventoryDeselect.Add([this](InvItem* i) { Say("deselect", i); }));
        ids.push_back(EventManager::OnInventoryCombine.Add(
            [this](InvItem* a, InvItem* b) { lines.push_back("combine " + a->label + " " + b->label); }));
    }
    ~EventLog() {
        EventManager::OnInventoryAdd.Remove(ids[0]);
        EventManager::OnInventoryRemove.Remove(ids[1]);
        EventManager::OnInventorySelect.Remove(ids[2]);
        EventManager::OnInventoryDeselect.Remove(ids[3]);
        EventManager::OnInventoryCombine.Remove(ids[4]);
    }
    std::vector<std::string> lines;

private:
    void Say(const std::string& what, InvItem* item, int amount = -1) {
        lines.push_back(what + " " + item->label + (amount >= 0 ? " " + std::to_string(amount) : ""));
    }
    std::vector<SubscriptionId> ids;
};

}  // namespace Kelv::test
