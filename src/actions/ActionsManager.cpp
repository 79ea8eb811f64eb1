/*
 * Builds the action a new list starts with, and the text that names an action in messages.
 */
#include "actions/ActionsManager.h"

#include "actions/Action.h"
#include "engine/loader/LoaderRegistry.h"

namespace Kelv {

std::unique_ptr<Action> ActionsManager::GetDefaultAction() const {
    if (!defaultClassName.empty()) {
        // A name that creates nothing falls through to the plain action, so the caller still gets
        // an object.
        if (std::unique_ptr<Action> action = engine::loader::CreateRecord<Action>(defaultClassName)) return action;
    }
    return std::make_unique<Action>();
}

std::string ActionsManager::GetActionTypeLabel(const Action& action) const {
    return std::string(ActionCategoryName(action.category)) + ": " + action.title;
}

}  // namespace Kelv
