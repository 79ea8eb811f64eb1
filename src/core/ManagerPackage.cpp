/*
 * Overlays a package's managers on the shared References asset, so that later readers of it get
 * the new set, and logs the outcome.
 */
#include "core/ManagerPackage.h"

#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/References.h"
#include "engine/NumberText.h"

namespace Kelv {

void ManagerPackage::AssignManagers() {
    References* references = DodEduz::GetReferences();
    if (!references) {
        KelvDebug::LogError("Can't assign managers - no References file found in Resources folder.");
        return;
    }
    int count = 0;
    // An empty slot in the package leaves the current manager in place, so a partial package
    // replaces only part of the set. With just a cursor and a menu manager set, count ends at 2
    // and the other six stay as they were.
    auto assign = [&count](auto*& target, auto* source) {
        if (!source) return;
        target = source;
        ++count;
    };
    assign(references->actionsManager, actionsManager);
    assign(references->sceneManager, sceneManager);
    assign(references->settingsManager, settingsManager);
    assign(references->inventoryManager, inventoryManager);
    assign(references->variablesManager, variablesManager);
    assign(references->speechManager, speechManager);
    assign(references->cursorManager, cursorManager);
    assign(references->menuManager, menuManager);

    if (count == 0) {
        KelvDebug::Log(GetName() + " No Mangers assigned.");
    } else {
        KelvDebug::Log(GetName() + " - (" + engine::FormatInt(count) + ") " + (count == 1 ? "Manager" : "Managers") +
                       " assigned.");
    }
}

}  // namespace Kelv
