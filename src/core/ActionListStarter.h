#pragma once
// Runs an action list (a scene list or an asset) by itself when the scene starts and/or after
// a save game is loaded into its scene. Subscribed to EventManager's OnStartScene and
// OnAfterChangeScene while enabled (so a disabled starter runs on neither).
//
// Running the list needs the action-list runner: RunActionLists is completed with it (instant
// skipping, parameter sets and running once per set).

#include <boost/describe/class.hpp>

#include "actions/ActionList.h"
#include "core/LoadingGame.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Kelv {

class ActionListAsset;

class ActionListStarter : public engine::Component {
public:
    ActionListSource actionListSource = ActionListSource::InScene;
    engine::Ref<ActionList> actionList;
    ActionListAsset* actionListAsset = nullptr;
    bool runOnStart = false;
    bool runOnLoad = false;
    bool runInstantly = false;
    bool setParameters = false;
    bool runMultipleTimes = false;

    void OnEnable() override;
    void OnDisable() override;

    // OnStartScene: runs the list when runOnStart is set.
    void OnStartScene();
    // OnAfterChangeScene: runs the list when runOnLoad is set and a save game was loaded.
    void OnAfterChangeScene(LoadingGame loadingGame);

    virtual void RunActionLists();

    BOOST_DESCRIBE_CLASS(ActionListStarter, (),
                         (actionListSource, actionList, actionListAsset, runOnStart, runOnLoad, runInstantly,
                          setParameters, runMultipleTimes),
                         (), ())
};

}  // namespace Kelv
