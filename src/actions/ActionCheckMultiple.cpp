/*
 * Picks a stored ending by number, refreshing a Skip ending's index against the list passed in,
 * and answers a number outside the vector with a warning and a stop.
 */
#include "actions/ActionCheckMultiple.h"

#include <string>

#include "actions/Cutscene.h"
#include "core/KelvDebug.h"

namespace Kelv {

ActionEnd ActionCheckMultiple::End(const std::vector<Action*>& actions) { return ProcessResult(-1, actions); }

void ActionCheckMultiple::RemapActions(const ActionMap& map) {
    Action::RemapActions(map);
    for (ActionEnd& ending : endings) ending.skipActionActual = map.Map(ending.skipActionActual);
}

ActionEnd ActionCheckMultiple::ProcessResult(int i, const std::vector<Action*>& actions) {
    // With two endings, 0 and 1 pass; the base End's -1 does not.
    if (i >= 0 && i < static_cast<int>(endings.size())) {
        // The stored ending itself is updated and handed on.
        ActionEnd& ending = endings[static_cast<std::size_t>(i)];
        if (ending.resultAction == ResultAction::Skip) {
            // A target third in the list gives 2; no target and -1 give 0, which overwrites the
            // stored -1.
            ending.skipAction = SkipIndex(ending.skipAction, ending.skipActionActual, actions);
        }
        return ending;
    }
    KelvDebug::LogWarning("Attempting to follow socket " + std::to_string(i) + ", but it doesn't exist! (" +
                          std::string(ActionCategoryName(category)) + ": " + title + ")");
    return GenerateStopActionEnd();
}

}  // namespace Kelv
