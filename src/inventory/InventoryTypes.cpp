#include "inventory/InventoryTypes.h"

#include "core/KelvRegistration.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"

namespace Kelv {

void RegisterInventoryTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<RuntimeInventory>("RuntimeInventory");
    RegisterKelvAsset<InventoryManager>("InventoryManager");
}

}  // namespace Kelv
