#pragma once
// The transform action: moves, turns, scales a Moveable (or the player's) over time, or copies
// a Marker's transform. It waits (a frame at a time) while the move runs when willWait is set.
//
// - "By" targets are relative: position and scale add the present local value; a turn about one
//   axis adds the present world Euler angles; any other turn takes the local angles the object
//   would have after turning by the vector about the world axes. By moves of position and
//   rotation, and every scale move, run in local space.
// - Each normal run computes its relative target afresh (a second press of "turn by 90" turns
//   again) and remembers it; a skip reuses the remembered target only when the action has run
//   since its skip state was last reset or its move is still under way, so a skip after or
//   during a run does not add twice.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "core/GVar.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "motion/MoveMethod.h"
#include "motion/Moveable.h"

namespace Kelv {

class Marker;

enum class ToBy : int { To = 0, By = 1 };
BOOST_DESCRIBE_ENUM(ToBy, To, By)
enum class SetVectorMethod : int { EnteredHere = 0, FromVector3Variable = 1 };
BOOST_DESCRIBE_ENUM(SetVectorMethod, EnteredHere, FromVector3Variable)

class ActionTransform : public Action {
public:
    bool isPlayer = false;
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Moveable> linkedProp;
    int markerParameterID = -1;
    int markerID = 0;
    engine::Ref<Marker> marker;
    TransformType transformType = TransformType::Translate;
    ToBy toBy = ToBy::To;
    SetVectorMethod setVectorMethod = SetVectorMethod::EnteredHere;
    engine::Vector3 newVector;
    int newVectorParameterID = -1;
    VariableLocation variableLocation = VariableLocation::Global;
    int vectorVarID = 0;
    MoveMethod moveMethod = MoveMethod::Linear;
    float transitionTime = 0;
    int transitionTimeParameterID = -1;
    engine::AnimationCurve timeCurve;
    bool doEulerRotation = false;
    bool clearExisting = true;
    bool inWorldSpace = false;

    ActionTransform();
    KELV_ACTION_CLONE(ActionTransform)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionTransform, (Action),
                         (isPlayer, parameterID, constantID, linkedProp, markerParameterID, markerID, marker,
                          transformType, toBy, setVectorMethod, newVector, newVectorParameterID, variableLocation,
                          vectorVarID, moveMethod, transitionTime, transitionTimeParameterID, timeCurve,
                          doEulerRotation, clearExisting, inWorldSpace),
                         (), ())

private:
    engine::Ref<Moveable> runtimeLinkedProp;
    engine::Ref<Marker> runtimeMarker;
    engine::Vector3 runtimeVector;
    bool runtimeInWorldSpace = false;
    engine::Vector3 rememberedTarget;
    bool hasRememberedTarget = false;
    bool moveStartedByRun = false;

    engine::Vector3 TargetFor(const Moveable& moveable) const;
    void StartMove(Moveable& moveable, float time, bool reuseTarget);
};

// Registers the transform action for design data. Idempotent.
void RegisterMoveableActions();

}  // namespace Kelv
