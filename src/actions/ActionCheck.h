#pragma once
// A two-way branch: the true ending when CheckCondition() holds, else the fail ending.

#include "actions/Action.h"

namespace Kelv {

class ActionCheck : public Action {
public:
    ResultAction resultActionTrue = ResultAction::Continue;
    int skipActionTrue = -1;
    Action* skipActionTrueActual = nullptr;
    engine::Ref<Cutscene> linkedCutsceneTrue;
    ActionListAsset* linkedAssetTrue = nullptr;
    ResultAction resultActionFail = ResultAction::Stop;
    int skipActionFail = -1;
    Action* skipActionFailActual = nullptr;
    engine::Ref<Cutscene> linkedCutsceneFail;
    ActionListAsset* linkedAssetFail = nullptr;

    ActionCheck() { numSockets = 2; }
    KELV_ACTION_CLONE(ActionCheck)

    // ProcessResult(CheckCondition(), actions).
    ActionEnd End(const std::vector<Action*>& actions) override;
    void RemapActions(const ActionMap& map) override;
    virtual bool CheckCondition();

    // The true or the fail ending, built by GenerateActionEnd.
    ActionEnd ProcessResult(bool result, const std::vector<Action*>& actions) const;

    BOOST_DESCRIBE_CLASS(ActionCheck, (Action),
                         (resultActionTrue, skipActionTrue, linkedCutsceneTrue, linkedAssetTrue, resultActionFail,
                          skipActionFail, linkedCutsceneFail, linkedAssetFail),
                         (), ())
};

}  // namespace Kelv
