/*
 * Makes the inventory's classes known by name, each with a short summary, and attaches the
 * InventoryRules checks to the two types whose data needs them. A single call covers the carried
 * inventory, the item asset, the room container and its save companion, then hands over to three
 * menu element types.
 */
#include "inventory/InventoryTypes.h"

#include "actions/ActionListAsset.h"
#include "core/KelvRegistration.h"
#include "engine/media/Sprite.h"
#include "inventory/Container.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryRules.h"
#include "inventory/RuntimeInventory.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "save/ConstantID.h"
#include "save/RememberContainer.h"

namespace Kelv {

void RegisterInventoryTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<RuntimeInventory>("RuntimeInventory")
        .Summary("The player's carried items, the selected item and the crafting grid.");
    RegisterKelvAsset<InventoryManager>("InventoryManager")
        .Summary("Every item of the game, its categories, properties and crafting recipes.")
        .Rule(InventoryRules::CheckManager);
    RegisterKelvComponent<Container>("Container")
        .Summary("Stores inventory items in a room, apart from the player's inventory.")
        .Method("Interact", &Container::Interact)
        .Rule(InventoryRules::CheckContainer);
    RegisterKelvComponent<RememberContainer>("RememberContainer")
        .Summary("Saves the entries of the Container beside it.")
        .Base<ConstantID>();
    // The menu elements have registration functions of their own, so changes to their entries
    // belong there.
    RegisterMenuInventoryBox();
    RegisterMenuCrafting();
    RegisterMenuInteraction();
}

}  // namespace Kelv
