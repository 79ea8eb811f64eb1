#pragma once
// ActionListAsset: an action list stored as an asset ("kind": "ActionListAsset"), shared by all
// scenes. It never runs by itself: running it makes a RuntimeActionList copy (DodEduz).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "actions/ActionList.h"
#include "engine/Resources.h"

namespace Kelv {

class RuntimeActionList;

class ActionListAsset : public engine::Asset {
public:
    std::vector<std::unique_ptr<Action>> actions;
    bool isSkippable = true;
    ActionListType actionListType = ActionListType::PauseGameplay;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    bool canRunMultipleInstances = false;
    bool canSurviveSceneChanges = false;
    ParameterList parameters;
    int tagID = 0;

    explicit ActionListAsset(std::string name = "ActionListAsset") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "ActionListAsset"; }

    // DodEduz::RunActionListAsset(this, -1, 0).
    RuntimeActionList* Interact();
    RuntimeActionList* RunFromIndex(int index);
    RuntimeActionList* Interact(int parameterID, int parameterValue);
    // Ends every running copy and logs how many.
    void KillAllInstances();
    ActionParameter* GetParameter(int ID);
    bool IsSkippable() const { return isSkippable && actionListType == ActionListType::PauseGameplay; }
    bool HasActions() const { return !actions.empty(); }

    // The actions in order (empty slots as null), each marked as belonging to an asset file.
    const std::vector<Action*>& GetActions();

    BOOST_DESCRIBE_CLASS(ActionListAsset, (),
                         (actions, isSkippable, actionListType, unfreezePauseMenus, useParameters,
                          canRunMultipleInstances, canSurviveSceneChanges, parameters, tagID),
                         (), ())

private:
    std::vector<Action*> actionView;
};

}  // namespace Kelv
