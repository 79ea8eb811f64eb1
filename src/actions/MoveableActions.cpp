/*
 * Carries one Moveable through a timed transform. AssignValues resolves the object, marker, vector
 * and space; StartMove picks the target and hands it to Moveable::Move; Run starts that move and
 * then polls it until it ends. Skip goes through the same StartMove with zero time. The two are
 * linked by the remembered target and moveStartedByRun, from which Skip tells whether a relative
 * vector has already been added. AssignValues has to come before either, since both work on the
 * object it resolved.
 */
#include "actions/MoveableActions.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "motion/Marker.h"
#include "motion/Player.h"

namespace Kelv {

using engine::Vector3;

namespace {

// The bound is absolute, so rounding residue in a turn such as (0, 90, 0.000001) still leaves it a
// turn about one axis.
bool NearZero(float v) { return std::fabs(v) < 1e-5f; }

// Exactly two of the three parts are (about) zero: a turn about one axis.
bool SingleAxis(Vector3 v) { return (NearZero(v.x) ? 1 : 0) + (NearZero(v.y) ? 1 : 0) + (NearZero(v.z) ? 1 : 0) == 2; }

}  // namespace

ActionTransform::ActionTransform() {
    category = ActionCategory::Moveable;
    title = "Transform";
    description = "Transforms a GameObject over time, by or to a given amount, or towards a Marker in the scene.";
}

void ActionTransform::AssignValues(ParameterList* parameters) {
    // A player without a Moveable gets a warning; with no player at all the target is just null,
    // and Run and Skip then do nothing.
    if (isPlayer) {
        Player* player = ViriZeredoz::player();
        runtimeLinkedProp = player ? player->GetComponent<Moveable>() : nullptr;
        if (player && !runtimeLinkedProp) {
            KelvDebug::LogWarning("The player " + player->gameObject().GetName() +
                                      " requires a Moveable component to be moved with the 'Object: Transform' Action.",
                                  player);
        }
    } else {
        runtimeLinkedProp = AssignFile<Moveable>(parameters, parameterID, constantID, linkedProp.Get());
    }
    runtimeMarker = AssignFile<Marker>(parameters, markerParameterID, markerID, marker.Get());
    transitionTime = AssignFloat(parameters, transitionTimeParameterID, transitionTime);
    runtimeVector = AssignVector3(parameters, newVectorParameterID, newVector);
    if (setVectorMethod == SetVectorMethod::FromVector3Variable) {
        // A variable that isn't found leaves the vector assigned above in place.
        GVar* variable = variableLocation == VariableLocation::Local ? LocalVariables::GetVariable(vectorVarID)
                                                                     : GlobalVariables::GetVariable(vectorVarID, true);
        if (variable) runtimeVector = variable->Vector3Value();
    }
    runtimeInWorldSpace = inWorldSpace;
    // By targets for position are built on localPosition, so running them in world space would
    // misplace an object whose parent isn't at the origin. Copying a marker keeps the chosen space
    // even with By.
    const bool relativePlace =
        toBy == ToBy::By && transformType != TransformType::Scale && transformType != TransformType::CopyMarker;
    if (relativePlace || transformType == TransformType::Scale) runtimeInWorldSpace = false;
}

// Turns the vector into the end value to move to. With By, a local position of (1, 0, 0) and a
// vector of (0, 2, 0) give (1, 2, 0); with To the vector is already the end value.
Vector3 ActionTransform::TargetFor(const Moveable& moveable) const {
    if (toBy != ToBy::By) return runtimeVector;
    engine::Transform& place = const_cast<Moveable&>(moveable).transform();
    switch (transformType) {
        case TransformType::Translate: return place.localPosition() + runtimeVector;
        case TransformType::Scale: return place.localScale() + runtimeVector;
        case TransformType::Rotate: {
            // Plain addition with no wrapping: (0, 90, 0) on a heading of 30 gives 120, and 180 on
            // 270 gives 450. A zero vector has three zero parts, not two, so it takes the other
            // way.
            if (SingleAxis(runtimeVector)) return place.eulerAngles() + runtimeVector;
            // Turned about the world axes, read, and put back.
            const engine::Quaternion before = place.localRotation();
            place.Rotate(runtimeVector, engine::Space::World);
            const Vector3 angles = place.localEulerAngles();
            // Without this the object would already stand at its end rotation before the move
            // begins.
            place.SetLocalRotation(before);
            return angles;
        }
        case TransformType::CopyMarker: break;
    }
    return runtimeVector;
}

void ActionTransform::StartMove(Moveable& moveable, float time, bool reuseTarget) {
    // A marker is an absolute target, so nothing is remembered here and a repeat can't add up.
    // Without a marker no move starts.
    if (transformType == TransformType::CopyMarker) {
        if (const Marker* mark = runtimeMarker.Get()) {
            moveable.Move(*mark, moveMethod, runtimeInWorldSpace, time, &timeCurve);
        }
        return;
    }
    // Reuse counts only once a target exists, so a first skip still computes one. For a By move of
    // 2 from x = 1, the run remembers 3; a reusing skip ends at 3, where computing again after the
    // run would give 5.
    if (!reuseTarget || !hasRememberedTarget) {
        rememberedTarget = TargetFor(moveable);
        hasRememberedTarget = true;
    }
    const bool euler = transformType == TransformType::Rotate && doEulerRotation;
    moveable.Move(rememberedTarget, moveMethod, runtimeInWorldSpace, time, transformType, euler, &timeCurve,
                  clearExisting);
}

// The first call starts the move, later calls only poll it. A return of 0 ends the action, any
// other value is the pause before the next call.
float ActionTransform::Run() {
    Moveable* moveable = runtimeLinkedProp.Get();
    if (!isRunning) {
        if (!moveable) return 0;
        // A negative time becomes 0, which also means there is nothing to wait for.
        const float time = std::max(transitionTime, 0.0f);
        StartMove(*moveable, time, false);
        // Set even when the action doesn't wait, because isRunning stays false then and Skip could
        // not otherwise know of the move.
        moveStartedByRun = true;
        if (time > 0 && willWait) {
            isRunning = true;
            return defaultPauseTime;
        }
        return 0;
    }
    // If the Moveable is gone by now, the wait ends instead of holding up the list.
    if (moveable && moveable->IsMoving(transformType)) return defaultPauseTime;
    isRunning = false;
    return 0;
}

void ActionTransform::Skip() {
    Moveable* moveable = runtimeLinkedProp.Get();
    if (!moveable) return;
    // A run that ended since the skip state was reset, or whose move is still under way (a list
    // skipped mid-move starts its skip pass afresh), keeps the target it had.
    const bool ranSinceReset = lastResult.skipAction != ActionEnd::kRunMarker;
    // IsMoving alone could report a move that something else started, hence the flag as well.
    const bool cutShort = moveStartedByRun && moveable->IsMoving(transformType);
    StartMove(*moveable, 0, ranSinceReset || cutShort);
    moveStartedByRun = false;
}

void RegisterMoveableActions() {
    using engine::loader::Checker;
    RegisterAction<ActionTransform>("ActionTransform")
        .Summary("Moves, turns or scales a Moveable to or by a vector over time, or to a Marker.")
        .Rule([](const ActionTransform& a, Checker& check) {
            // With a parameter the object is known only at run time, so the constant ID is checked
            // only without one.
            if (!a.isPlayer && a.parameterID < 0) {
                if (a.constantID == 0 && !a.linkedProp) {
                    check.Problem("constantID", "expected the constant ID of an object with a Moveable, got none");
                }
                DataRules::ConstantIDExists(check, "constantID", a.constantID);
            }
            if (a.transformType == TransformType::CopyMarker && a.markerParameterID < 0) {
                if (a.markerID == 0 && !a.marker) {
                    check.Problem("markerID", "expected the constant ID of an object with a Marker, got none");
                }
                DataRules::ConstantIDExists(check, "markerID", a.markerID);
            }
            if (a.setVectorMethod == SetVectorMethod::FromVector3Variable) {
                DataRules::VariableExists(check, "vectorVarID", a.variableLocation, a.vectorVarID);
            }
            // Compared as a number because the field can hold a value outside the named methods.
            const int method = static_cast<int>(a.moveMethod);
            if (method < 0 || method > static_cast<int>(MoveMethod::CustomCurve)) {
                check.Problem("moveMethod",
                              "expected 0 (Linear), 1 (Smooth), 2 (Curved), 3 (EaseIn), 4 (EaseOut) or "
                              "5 (CustomCurve), got " +
                                  std::to_string(method));
            }
            if (a.moveMethod == MoveMethod::CustomCurve && a.timeCurve.keys.empty()) {
                check.Problem("timeCurve", "expected keys for the custom move (without them it jumps at once)");
            }
        });
}

}  // namespace Kelv
