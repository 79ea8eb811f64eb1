#pragma once
// "Control Timeline": plays or stops a director's timeline, optionally swapping its timeline,
// rebinding tracks and switching the main camera off while it plays.
//
// The engine has no timeline surface yet: the action says so once in the log and ends at once.
// Track bindings to the player are resolved already (a missing player warns), so data mistakes
// show now.

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

enum class ActionDirectorMethod : int { Play = 0, Stop = 1 };
BOOST_DESCRIBE_ENUM(ActionDirectorMethod, Play, Stop)

struct BindingData {
    engine::Ref<engine::GameObject> gameObject;
    bool isPlayer = false;
    int constantID = 0;
    int parameterID = -1;

    BOOST_DESCRIBE_CLASS(BindingData, (), (gameObject, isPlayer, constantID, parameterID), (), ())
};

class ActionTimeline : public Action {
public:
    bool disableCamera = false;
    engine::Ref<engine::GameObject> director;
    engine::Ref<engine::GameObject> runtimeDirector;
    int directorConstantID = 0;
    int directorParameterID = -1;
    ActionDirectorMethod method = ActionDirectorMethod::Play;
    bool restart = true;
    bool pause = false;
    bool updateBindings = false;
    std::vector<BindingData> newBindings;

    ActionTimeline();
    KELV_ACTION_CLONE(ActionTimeline)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    void Reset(ActionList* actionList) override;

    BOOST_DESCRIBE_CLASS(ActionTimeline, (Action),
                         (disableCamera, director, directorConstantID, directorParameterID, method, restart, pause,
                          updateBindings, newBindings),
                         (), ())
};

// Registers "Control Timeline" for design data. Idempotent.
void RegisterTimelineActions();

}  // namespace Kelv
