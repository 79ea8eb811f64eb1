/*
 * Passes run requests on to DodEduz and end requests to the persistent registry; the asset itself
 * holds only shared data, which lookups read in place.
 */
#include "actions/ActionListAsset.h"

#include <string>

#include "actions/ActionListAssetManager.h"
#include "actions/RuntimeActionList.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

RuntimeActionList* ActionListAsset::Interact() { return DodEduz::RunActionListAsset(this, -1, 0); }

RuntimeActionList* ActionListAsset::RunFromIndex(int index) {
    return DodEduz::RunActionListAssetFromIndex(this, index, true);
}

RuntimeActionList* ActionListAsset::Interact(int parameterID, int parameterValue) {
    return DodEduz::RunActionListAsset(this, parameterID, parameterValue);
}

void ActionListAsset::KillAllInstances() {
    ActionListAssetManager* registry = ViriZeredoz::actionListAssetManager();
    // forceEndAll is true because otherwise an asset with several instances would lose only one
    // copy. Without a registry the count is 0, which is still logged.
    const int count = registry ? registry->EndAssetList(this, nullptr, true) : 0;
    KelvDebug::Log("Ended " + std::to_string(count) + " instances of the ActionList Asset '" + GetName() + "'", this);
}

ActionParameter* ActionListAsset::GetParameter(int ID) {
    for (ActionParameter& parameter : parameters) {
        if (parameter.ID == ID) return &parameter;
    }
    return nullptr;
}

const std::vector<Action*>& ActionListAsset::GetActions() {
    // Refilling the one shared view invalidates iterators from earlier calls. Empty slots stay as
    // null, so indices match those of actions.
    actionView.clear();
    for (const auto& action : actions) {
        if (action) action->isAssetFile = true;
        actionView.push_back(action.get());
    }
    return actionView;
}

}  // namespace Kelv
