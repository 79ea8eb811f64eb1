/*
 * Relabels a hotspot during play and registers that action, with its design-data rules, for the
 * loader. AssignValues resolves the target into runtimeHotspot, and Run then passes it to
 * SetHotspotName, or does nothing when no hotspot was found.
 */
#include "actions/RenameActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "engine/loader/Checker.h"

namespace Kelv {

void SetHotspotName(Hotspot& hotspot, const std::string& newName, int lineID) {
    hotspot.hotspotName = newName;
    hotspot.displayLineID = lineID >= 0 ? lineID : hotspot.lineID;
}

ActionRename::ActionRename() {
    category = ActionCategory::Hotspot;
    title = "Rename";
}

void ActionRename::AssignValues(ParameterList* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

float ActionRename::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (target && !newName.empty()) SetHotspotName(*target, newName, lineID);
    return 0;
}

void RegisterRenameActions() {
    RegisterAction<ActionRename>("ActionRename")
        .Summary("Rename: gives a hotspot a new label (with its own translation line, or the hotspot's).")
        .Rule([](const ActionRename& a, engine::loader::Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            if (a.newName.empty()) check.Problem("newName", "expected a new name (an empty one changes nothing)");
        });
}

}  // namespace Kelv
