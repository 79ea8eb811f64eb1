#pragma once
// The scene actions: "Switch" changes the main scene (or preloads one), "Add or remove" opens or
// closes a scene beside the open ones, "Switch previous" goes back to the scene left last, and
// "Check" and "Check attribute" test the current or previous scene and the scene's attributes.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/VariableActions.h"
#include "core/GVar.h"
#include "core/ChooseSceneBy.h"
#include "engine/Ref.h"

namespace Kelv {

class SceneSettings;

// "Switch". With assignScreenOverlay the change waits one frame, so the last frame can stay on
// screen. The list that runs it ends with it (the scene goes away), unless it only preloads or
// belongs to a list asset.
class ActionScene : public Action {
public:
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    // Place the player relative to a marker, keeping the offset into the next scene.
    bool relativePosition = false;
    engine::Ref<engine::GameObject> relativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;
    bool forceReload = false;

    engine::Ref<engine::GameObject> runtimeRelativeMarker;

    ActionScene();
    KELV_ACTION_CLONE(ActionScene)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionScene, (Action),
                         (chooseSceneBy, sceneNumber, sceneNumberParameterID, sceneName, sceneNameParameterID,
                          assignScreenOverlay, onlyPreload, relativePosition, relativeMarker, relativeMarkerID,
                          relativeMarkerParameterID, forceReload),
                         (), ())

private:
    void ChangeScene();
};

enum class SceneAddRemove : int { Add = 0, Remove = 1 };
BOOST_DESCRIBE_ENUM(SceneAddRemove, Add, Remove)

// "Add or remove": opens a scene beside the others (and, with runCutsceneOnStart, runs its start
// list once it is there, two frames later), or closes one.
class ActionSceneAdd : public Action {
public:
    SceneAddRemove sceneAddRemove = SceneAddRemove::Add;
    bool runCutsceneOnStart = false;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    bool waitedOneMoreFrame = false;

    ActionSceneAdd();
    KELV_ACTION_CLONE(ActionSceneAdd)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionSceneAdd, (Action),
                         (sceneAddRemove, runCutsceneOnStart, chooseSceneBy, sceneNumber, sceneNumberParameterID,
                          sceneName, sceneNameParameterID),
                         (), ())
};

// "Switch previous": back to the scene the player left last, with the options of "Switch".
// Without a previous scene it warns and the list goes on (nothing changes); otherwise the list
// ends with the scene, unless the action only preloads.
class ActionSceneSwitchPrevious : public Action {
public:
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    engine::Ref<engine::GameObject> relativeMarker;
    engine::Ref<engine::GameObject> runtimeRelativeMarker;
    int relativeMarkerID = 0;
    int relativeMarkerParameterID = -1;

    ActionSceneSwitchPrevious();
    KELV_ACTION_CLONE(ActionSceneSwitchPrevious)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    ActionEnd End(const std::vector<Action*>& actions) override;
    // False (with the warning) when there is no previous scene.
    bool ChangeScene();

    BOOST_DESCRIBE_CLASS(ActionSceneSwitchPrevious, (Action),
                         (assignScreenOverlay, onlyPreload, relativePosition, relativeMarker, relativeMarkerID,
                          relativeMarkerParameterID),
                         (), ())

private:
    bool hadNoPrevious = false;
};

enum class SceneToCheck : int { Current = 0, Previous = 1 };
BOOST_DESCRIBE_ENUM(SceneToCheck, Current, Previous)

// "Check": the current or the previous scene, by number or by exact (case-sensitive) name.
// EqualTo and NotEqualTo only; without a previous scene nothing matches.
class ActionSceneCheck : public ActionCheck {
public:
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    SceneToCheck sceneToCheck = SceneToCheck::Current;
    int sceneNumberParameterID = -1;
    int sceneNumber = 0;
    int sceneNameParameterID = -1;
    std::string sceneName;
    IntCondition intCondition = IntCondition::EqualTo;

    ActionSceneCheck();
    KELV_ACTION_CLONE(ActionSceneCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionSceneCheck, (ActionCheck),
                         (chooseSceneBy, sceneToCheck, sceneNumberParameterID, sceneNumber, sceneNameParameterID,
                          sceneName, intCondition),
                         (), ())
};

// "Check attribute": a scene attribute of the active scene's settings. An attributeID of -1
// stops the list silently; an attribute the scene lacks, or no scene settings at all, stops it
// with a warning. Texts compare after token replacement, case-folded (Unicode) without
// checkCase.
class ActionSceneCheckAttribute : public ActionCheck {
public:
    int attributeID = -1;
    int attributeNumber = 0;
    int intValue = 0;
    float floatValue = 0;
    IntCondition intCondition = IntCondition::EqualTo;
    bool isAdditive = false;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    bool checkCase = true;
    engine::Ref<SceneSettings> sceneSettings;

    ActionSceneCheckAttribute();
    KELV_ACTION_CLONE(ActionSceneCheckAttribute)

    void AssignParentList(ActionList* actionList) override;
    ActionEnd End(const std::vector<Action*>& actions) override;
    bool ConditionHolds(const GVar* attribute) const;

    BOOST_DESCRIBE_CLASS(ActionSceneCheckAttribute, (ActionCheck),
                         (attributeID, attributeNumber, intValue, floatValue, intCondition, isAdditive, boolValue,
                          boolCondition, stringValue, checkCase, sceneSettings),
                         (), ())
};

// Registers the scene actions for design data. Idempotent.
void RegisterSceneActions();

}  // namespace Kelv
