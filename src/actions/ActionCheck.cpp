/*
 * Turns a yes/no test into an ending: End asks the virtual CheckCondition once, and ProcessResult
 * hands that branch's own targets to GenerateActionEnd.
 */
#include "actions/ActionCheck.h"

#include "actions/Cutscene.h"

namespace Kelv {

ActionEnd ActionCheck::End(const std::vector<Action*>& actions) { return ProcessResult(CheckCondition(), actions); }

void ActionCheck::RemapActions(const ActionMap& map) {
    Action::RemapActions(map);
    // Without this, a copied list's Skip would look for the original action, not find it and fall
    // back to the skip number.
    skipActionTrueActual = map.Map(skipActionTrueActual);
    skipActionFailActual = map.Map(skipActionFailActual);
}

// Unless overridden, the fail ending is taken.
bool ActionCheck::CheckCondition() { return false; }

ActionEnd ActionCheck::ProcessResult(bool result, const std::vector<Action*>& actions) const {
    if (result) {
        return GenerateActionEnd(resultActionTrue, linkedAssetTrue, linkedCutsceneTrue, skipActionTrue,
                                 skipActionTrueActual, actions);
    }
    return GenerateActionEnd(resultActionFail, linkedAssetFail, linkedCutsceneFail, skipActionFail,
                             skipActionFailActual, actions);
}

}  // namespace Kelv
