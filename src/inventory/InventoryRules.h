#pragma once
// Checks of meaning for inventory data (see engine/loader/Checker.h): item, category and recipe
// IDs must be unique and must name something, and the lists that go together must agree.
// Item IDs are looked up in the game's inventory settings; without any, nothing is said here
// (their absence is reported where the managers are required).

#include <string_view>

namespace engine::loader {
class Checker;
}

namespace Kelv {

class Container;
class InventoryManager;

class InventoryRules {
public:
    static void CheckManager(const InventoryManager& manager, engine::loader::Checker& check);
    static void CheckContainer(const Container& container, engine::loader::Checker& check);
    // An item ID stored in data names an item of the inventory settings.
    static void ItemExists(engine::loader::Checker& check, std::string_view field, int itemID);
    // A category ID names a category of the inventory settings.
    static void CategoryExists(engine::loader::Checker& check, std::string_view field, int categoryID);
};

}  // namespace Kelv
