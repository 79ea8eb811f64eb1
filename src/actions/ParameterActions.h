#pragma once
// The parameter actions: "Set parameter" writes a value into a parameter of the running list,
// of another scene list or of a list asset; "Check parameter" compares one with a value or with
// a second parameter.
//
// - A parameter found for a run is held as (list, parameter ID), never as a pointer: the list
//   may be a scene list that is gone by the next run, and then the parameter reads as missing.
// - Setting an asset's parameter changes the copies started afterwards (a running copy took its
//   values when it started) and every scene list that shares its values with the asset.
// - A scene object set from a parameter of the running list is stored with that object's own
//   constant ID (0 when it has none), so later readers that prefer the ID find the same object.
// - Random integers take both bounds in either order, the largest int included; random floats
//   are drawn between the bounds, both included.
// - An item, variable or document compared by ID -1 takes the stop ending, compare parameter
//   or not.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/ActionList.h"
#include "actions/VariableActions.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

class ActionListAsset;
class Variables;

enum class SetParamMethod : int { EnteredHere = 0, CopiedFromGlobalVariable = 1, Random = 2, CopiedFromParameter = 3 };
BOOST_DESCRIBE_ENUM(SetParamMethod, EnteredHere, CopiedFromGlobalVariable, Random, CopiedFromParameter)

// A parameter named by where it lives and its ID.
struct ParameterHandle {
    engine::Ref<ActionList> list;     // a scene list's own parameters
    ActionListAsset* asset = nullptr;  // an asset's parameters
    ParameterList* running = nullptr;  // the running list's, valid while runningGuard lives
    engine::Ref<ActionList> runningGuard;
    bool guarded = false;
    int id = -1;

    ActionParameter* Get() const;
    void Clear() { *this = ParameterHandle{}; }
};

// Where an action's parameter comes from: its own list, an asset, or a scene list.
struct ParameterSource {
    bool own = false;
    ActionListSource source = ActionListSource::InScene;
    ActionList* list = nullptr;
    ActionListAsset* asset = nullptr;
};

class ActionParamSet : public Action {
public:
    ActionListSource actionListSource = ActionListSource::InScene;
    engine::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    ActionListAsset* actionListAsset = nullptr;
    bool changeOwn = false;
    int parameterID = -1;
    int parameterToCopyID = -1;
    int intValue = 0;
    int intValueMax = 0;
    float floatValue = 0;
    float floatValueMax = 0;
    std::string stringValue;
    engine::Ref<engine::GameObject> gameobjectValue;
    engine::Ref<engine::GameObject> runtimeGameobjectValue;
    int gameObjectConstantID = 0;
    engine::Asset* assetObjectValue = nullptr;
    engine::Vector3 vector3Value{};
    SetParamMethod setParamMethod = SetParamMethod::EnteredHere;
    int globalVariableID = 0;
    int ownParamID = -1;
    engine::Ref<Variables> variables;
    engine::Ref<Variables> runtimeVariables;
    ParameterHandle _parameter;
    ParameterHandle _parameterToCopy;

    ActionParamSet();
    KELV_ACTION_CLONE(ActionParamSet)

    void AssignParentList(ActionList* actionList) override { runningList = actionList; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionParamSet, (Action),
                         (actionListSource, actionList, actionListConstantID, actionListAsset, changeOwn, parameterID,
                          parameterToCopyID, intValue, intValueMax, floatValue, floatValueMax, stringValue,
                          gameobjectValue, gameObjectConstantID, assetObjectValue, vector3Value, setParamMethod,
                          globalVariableID, ownParamID, variables),
                         (), ())

private:
    void FillConstantID();
    void TakeFromOwnParameter(ParameterList* parameters, ParameterType type);
    engine::Ref<ActionList> runningList;
};

class ActionParamCheck : public ActionCheck {
public:
    ActionListSource actionListSource = ActionListSource::InScene;
    ActionListAsset* actionListAsset = nullptr;
    engine::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    int parameterID = -1;
    int compareParameterID = -1;
    bool checkOwn = true;
    int intValue = 0;
    float floatValue = 0;
    IntCondition intCondition = IntCondition::EqualTo;
    std::string stringValue;
    int compareVariableID = 0;
    engine::Ref<Variables> compareVariables;
    engine::Vector3 vector3Value{};
    engine::Ref<engine::GameObject> compareObject;
    int compareObjectConstantID = 0;
    engine::Ref<engine::GameObject> runtimeCompareObject;
    engine::Asset* compareAssetObject = nullptr;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    ParameterHandle _parameter;
    ParameterHandle _compareParameter;
    engine::Ref<Variables> runtimeCompareVariables;

    ActionParamCheck();
    KELV_ACTION_CLONE(ActionParamCheck)

    void AssignParentList(ActionList* actionList) override { runningList = actionList; }
    void AssignValues(ParameterList* parameters) override;
    ActionEnd End(const std::vector<Action*>& actions) override;
    // `lookedUpID` is the ID of the item, variable or document looked up by compareVariableID
    // (-1 when none was found); other types ignore it.
    bool ConditionHolds(int lookedUpID);

    BOOST_DESCRIBE_CLASS(ActionParamCheck, (ActionCheck),
                         (actionListSource, actionListAsset, actionList, actionListConstantID, parameterID,
                          compareParameterID, checkOwn, intValue, floatValue, intCondition, stringValue,
                          compareVariableID, compareVariables, vector3Value, compareObject, compareObjectConstantID,
                          compareAssetObject, boolValue, boolCondition, vectorCondition),
                         (), ())

private:
    int LookUp(const ActionParameter& parameter);
    engine::Ref<ActionList> runningList;
};

// Finds the parameter `id` by the source rules; leaves `handle` as it was when the source has
// no parameters to search.
void FindParameter(const ParameterSource& from, ParameterList* running, const engine::Ref<ActionList>& runningList,
                   int id, ParameterHandle& handle);

// Registers both actions for design data. Idempotent.
void RegisterParameterActions();

}  // namespace Kelv
