#pragma once
// "Control Timeline": plays or stops a director's timeline, optionally swapping its timeline
// (keeping its track bindings by index), rebinding tracks, and switching the main camera off
// while a waiting play runs.
//
// - A waiting play waits the timeline's remaining time (duration - time, in game time, the clock
//   the director runs on). With nothing left (an empty timeline, or a resumed director at its
//   end) it ends at once, as a normal end does.
// - Every way a waiting play ends switches the main camera back on when it switched it off:
//   its end, a skip, a reset of its list, and a Stop with disableCamera.
// - Characters bound to tracks are told that the timeline takes them over and lets them go;
//   characters do not answer that yet, which the log says once.
// - The director and the bound objects are weak handles; bindings resolved for one run stay in
//   the shared action (an asset's) until the next run resolves them again.

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/TimelineAsset.h"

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
    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<engine::PlayableDirector> runtimeDirector;
    engine::TimelineAsset* newTimeline = nullptr;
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
    void PrepareDirector();
    void PrepareDirectorEnd();

    BOOST_DESCRIBE_CLASS(ActionTimeline, (Action),
                         (disableCamera, director, newTimeline, directorConstantID, directorParameterID, method,
                          restart, pause, updateBindings, newBindings),
                         (), ())

private:
    void SetCamera(bool on);
    // Ends a waiting play: the camera back on, characters let go.
    float Finish();
    bool cameraOff = false;
};

// Switches the framework's main camera's rendering on or off (nothing without one).
void SetMainCameraRendering(bool on);

// Registers "Control Timeline" for design data. Idempotent.
void RegisterTimelineActions();

}  // namespace Kelv
