#pragma once
// The scene actions: "Switch" changes the main scene (or preloads one), "Add or remove" opens or
// closes a scene beside the open ones.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "core/ChooseSceneBy.h"
#include "engine/Ref.h"

namespace Kelv {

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

// Registers both actions for design data. Idempotent.
void RegisterSceneActions();

}  // namespace Kelv
