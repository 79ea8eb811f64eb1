/*
 * Runs timed and instant changes of an object's position, rotation and scale, and writes or
 * restores them for a saved game. A Move call records start, target, method, start time and
 * duration; Update then advances the kinds whose change time is above 0 and sets that time to 0 on
 * arrival. The Current and Apply helpers choose world or local values by the one flag
 * inWorldSpace, which the three kinds share, so a move must set it before using them. Timed moves
 * that have nowhere to go call Move again with a time of 0.
 */
#include "motion/Moveable.h"

#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "motion/Char.h"
#include "motion/Marker.h"
#include "save/MoveableData.h"

namespace Kelv {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The limit is on the squared distance, so vectors less than 0.00001 units apart count as equal.
bool SameVector(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The dot product of two unit quaternions is the cosine of half the angle between them, so
// 0.999999 accepts rotations up to about 0.16 degrees apart.
bool SameRotation(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }

// The curve kept for a move: the given one only for CustomCurve; the old keys' storage is reused.
void KeepCurve(engine::AnimationCurve& kept, MoveMethod method, const engine::AnimationCurve* given) {
    // The keys are copied, so the move does not depend on the caller's curve living as long as the
    // transition.
    if (method == MoveMethod::CustomCurve && given) {
        kept.keys.assign(given->keys.begin(), given->keys.end());
    } else {
        // Clearing also drops the keys of an earlier custom move, which a CustomCurve move without
        // a curve would otherwise pick up.
        kept.keys.clear();
    }
}

// Gives null for an empty curve too, so Interpolate is handed a curve only when it has keys. The
// pointer refers to the component's own member and is used within the same frame.
const engine::AnimationCurve* CurveOrNone(const engine::AnimationCurve& kept, MoveMethod method) {
    return method == MoveMethod::CustomCurve && !kept.keys.empty() ? &kept : nullptr;
}

}  // namespace

void Moveable::Awake() { character = GetComponent<Char>(); }

Vector3 Moveable::CurrentPosition() const {
    return inWorldSpace ? transform().position() : transform().localPosition();
}

void Moveable::ApplyPosition(Vector3 value) {
    if (inWorldSpace) {
        transform().SetPosition(value);
    } else {
        transform().SetLocalPosition(value);
    }
}

Quaternion Moveable::CurrentRotation() const {
    return inWorldSpace ? transform().rotation() : transform().localRotation();
}

void Moveable::ApplyRotation(Quaternion value) {
    if (inWorldSpace) {
        transform().SetRotation(value);
    } else {
        transform().SetLocalRotation(value);
    }
}

void Moveable::ApplyEuler(Vector3 value) {
    if (inWorldSpace) {
        transform().SetEulerAngles(value);
    } else {
        transform().SetLocalEulerAngles(value);
    }
}

void Moveable::ApplyScaleInstant(Vector3 value, bool worldSpace) {
    engine::Transform& own = transform();
    engine::Transform* parent = own.parent();
    if (worldSpace && parent) {
        // Without a parent the local scale is the world scale, so the value can be set directly.
        // Re-attaching recomputes the local scale: under an unrotated parent of scale 2, a world
        // value of 1 ends as a local 0.5.
        own.SetParent(nullptr, true);
        own.SetLocalScale(value);
        own.SetParent(parent, true);
        return;
    }
    own.SetLocalScale(value);
}

// ---- per frame ----

void Moveable::Update() {
    // The time is read once, so transitions with the same start and duration finish in the same
    // frame.
    const float now = engine::Time::time();
    if (positionChangeTime > 0) AdvancePosition(now);
    if (rotateChangeTime > 0) AdvanceRotation(now);
    if (scaleChangeTime > 0) AdvanceScale(now);
}

void Moveable::AdvancePosition(float now) {
    // The end is tested before any easing, so a long frame cannot overshoot and the last value
    // written is the exact target. A move started at 10 with a duration of 2 snaps on the first
    // frame at 12 or later.
    if (now >= positionStartTime + positionChangeTime) {
        ApplyPosition(endPosition);
        positionChangeTime = 0;
        return;
    }
    const float t = DodEduz::Interpolate(positionStartTime, positionChangeTime, positionMethod,
                                         CurveOrNone(positionTimeCurve, positionMethod));
    // Only the Curved branch clamps t; the linear blend takes it as it comes, so a custom curve
    // value of 1.1 goes a tenth of the distance past the target.
    ApplyPosition(positionMethod == MoveMethod::Curved
                      ? Vector3::Slerp(startPosition, endPosition, engine::Mathf::Clamp01(t))
                      : DodEduz::Lerp(startPosition, endPosition, t));
}

// Writes the target in the form the turn was started with; the other form may hold values from an
// earlier move.
void Moveable::EndRotation() {
    if (doEulerRotation) {
        ApplyEuler(endEulerRotation);
    } else {
        ApplyRotation(endRotation);
    }
    // A character would face its new forward direction here; characters do not turn yet.
    rotateChangeTime = 0;
}

void Moveable::AdvanceRotation(float now) {
    if (now >= rotateStartTime + rotateChangeTime) {
        EndRotation();
        return;
    }
    const float t = DodEduz::Interpolate(rotateStartTime, rotateChangeTime, rotateMethod,
                                         CurveOrNone(rotateTimeCurve, rotateMethod));
    const bool curved = rotateMethod == MoveMethod::Curved;
    // Euler angles are blended as plain numbers, so a linear turn from 0 to 270 stands at 135
    // halfway. The quaternion branch blends orientations and knows nothing of the route or of
    // whole turns.
    if (doEulerRotation) {
        ApplyEuler(curved ? Vector3::Slerp(startEulerRotation, endEulerRotation, engine::Mathf::Clamp01(t))
                          : DodEduz::Lerp(startEulerRotation, endEulerRotation, t));
        return;
    }
    ApplyRotation(curved ? Quaternion::Slerp(startRotation, endRotation, engine::Mathf::Clamp01(t))
                         : DodEduz::Lerp(startRotation, endRotation, t));
}

// Works on the local scale whatever inWorldSpace says, because startScale and endScale are local
// values in both Move overloads.
void Moveable::AdvanceScale(float now) {
    if (now >= scaleStartTime + scaleChangeTime) {
        transform().SetLocalScale(endScale);
        scaleChangeTime = 0;
        return;
    }
    const float t =
        DodEduz::Interpolate(scaleStartTime, scaleChangeTime, scaleMethod, CurveOrNone(scaleTimeCurve, scaleMethod));
    transform().SetLocalScale(scaleMethod == MoveMethod::Curved
                                  ? Vector3::Slerp(startScale, endScale, engine::Mathf::Clamp01(t))
                                  : DodEduz::Lerp(startScale, endScale, t));
}

// ---- moves ----

void Moveable::Move(Vector3 _newVector, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
                    TransformType _transformType, bool _doEulerRotation, const engine::AnimationCurve* _timeCurve,
                    bool clearExisting) {
    // Set before anything else, because CurrentPosition, CurrentRotation and the Apply helpers
    // below read it.
    inWorldSpace = _inWorldSpace;
    const float now = engine::Time::time();
    // Repeats the call with a time of 0, which takes the branch below and writes the exact target.
    // It recurses once at most, and clearExisting still has its effect.
    const auto instant = [&] {
        Move(_newVector, _moveMethod, _inWorldSpace, 0, _transformType, _doEulerRotation, _timeCurve, clearExisting);
    };
    if (_transitionTime <= 0) {
        if (clearExisting) StopMoving();
        switch (_transformType) {
            case TransformType::Translate:
                ApplyPosition(_newVector);
                // Needed when clearExisting is false: a transition still running would overwrite
                // the new position on the next Update.
                positionChangeTime = 0;
                break;
            case TransformType::Rotate:
                // An instant turn takes the Euler angles directly; _doEulerRotation matters only
                // for timed turns.
                ApplyEuler(_newVector);
                rotateChangeTime = 0;
                break;
            case TransformType::Scale:
                ApplyScaleInstant(_newVector, inWorldSpace);
                scaleChangeTime = 0;
                break;
            case TransformType::CopyMarker: break;
        }
        return;
    }
    switch (_transformType) {
        case TransformType::Translate:
            // The start is the present place, not the old start, so replacing a running move
            // causes no jump.
            startPosition = CurrentPosition();
            // Leaves before the duration is set, so IsMoving does not report a move that has no
            // distance to cover.
            if (SameVector(startPosition, _newVector)) return instant();
            endPosition = _newVector;
            positionMethod = _moveMethod;
            positionChangeTime = _transitionTime;
            positionStartTime = now;
            KeepCurve(positionTimeCurve, _moveMethod, _timeCurve);
            // Only the other two kinds are stopped here; StopMoving would also cancel the move
            // just set up.
            if (clearExisting) rotateChangeTime = scaleChangeTime = 0;
            return;
        case TransformType::Scale:
            if (inWorldSpace) {
                KelvDebug::LogWarning(
                    "Cannot change the world-space scale value of " + gameObject().GetName() + " over time.", this);
                inWorldSpace = false;
            }
            startScale = transform().localScale();
            if (SameVector(startScale, _newVector)) return instant();
            endScale = _newVector;
            scaleMethod = _moveMethod;
            scaleChangeTime = _transitionTime;
            scaleStartTime = now;
            KeepCurve(scaleTimeCurve, _moveMethod, _timeCurve);
            if (clearExisting) rotateChangeTime = positionChangeTime = 0;
            return;
        case TransformType::Rotate: {
            // Both forms of start and end are recorded, and doEulerRotation decides which pair the
            // comparison and the later frames use.
            startEulerRotation = inWorldSpace ? transform().eulerAngles() : transform().localEulerAngles();
            startRotation = CurrentRotation();
            endRotation = Quaternion::Euler(_newVector);
            endEulerRotation = _newVector;
            doEulerRotation = _doEulerRotation;
            // The form matters for whole turns. From 0 to 720 degrees about one axis, the Euler
            // values differ and two turns are run, while the quaternions are equal and the call
            // completes at once.
            const bool same = doEulerRotation ? SameVector(startEulerRotation, endEulerRotation)
                                              : SameRotation(startRotation, endRotation);
            if (same) return instant();
            rotateMethod = _moveMethod;
            rotateChangeTime = _transitionTime;
            rotateStartTime = now;
            KeepCurve(rotateTimeCurve, _moveMethod, _timeCurve);
            if (clearExisting) scaleChangeTime = positionChangeTime = 0;
            return;
        }
        case TransformType::CopyMarker: return;
    }
}

// A timed call fills in all three transitions and lets Update run them; an instant one copies the
// marker's placement directly. Any transition already running is stopped or replaced.
void Moveable::Move(const Marker& _marker, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
                    const engine::AnimationCurve* _timeCurve) {
    inWorldSpace = _inWorldSpace;
    const engine::Transform& mark = _marker.transform();
    engine::Transform& own = transform();
    if (_transitionTime <= 0) {
        StopMoving();
        if (!inWorldSpace) {
            own.SetLocalPosition(mark.localPosition());
            own.SetLocalEulerAngles(mark.localEulerAngles());
            own.SetLocalScale(mark.localScale());
            return;
        }
        engine::Transform* parent = own.parent();
        // Detached, the object's local scale equals its world scale, so the marker's lossyScale
        // can be assigned as it is. The parent is put back last, which keeps the world placement
        // just set.
        if (parent) own.SetParent(nullptr, true);
        own.SetLocalScale(mark.lossyScale());
        own.SetPosition(mark.position());
        own.SetRotation(mark.rotation());
        if (parent) own.SetParent(parent, true);
        return;
    }
    // The targets below are quaternions; left true, the flag would make AdvanceRotation use Euler
    // values from an earlier turn.
    doEulerRotation = false;
    positionMethod = rotateMethod = scaleMethod = _moveMethod;
    startPosition = CurrentPosition();
    startRotation = CurrentRotation();
    startScale = own.localScale();
    endPosition = inWorldSpace ? mark.position() : mark.localPosition();
    endRotation = inWorldSpace ? mark.rotation() : mark.localRotation();
    endScale = mark.localScale();
    // All three must match to finish at once. If only one differs, the other two run as well,
    // blending between practically equal values.
    if (SameVector(startPosition, endPosition) && SameRotation(startRotation, endRotation) &&
        SameVector(startScale, endScale)) {
        Move(_marker, _moveMethod, _inWorldSpace, 0, _timeCurve);
        return;
    }
    const float now = engine::Time::time();
    positionChangeTime = rotateChangeTime = scaleChangeTime = _transitionTime;
    positionStartTime = rotateStartTime = scaleStartTime = now;
    KeepCurve(positionTimeCurve, _moveMethod, _timeCurve);
    KeepCurve(rotateTimeCurve, _moveMethod, _timeCurve);
    KeepCurve(scaleTimeCurve, _moveMethod, _timeCurve);
}

// CopyMarker is answered from the position alone, which suffices for a marker move because it
// gives the three kinds the same start and duration.
bool Moveable::IsMoving(TransformType transformType) const {
    switch (transformType) {
        case TransformType::Translate:
        case TransformType::CopyMarker: return positionChangeTime > 0;
        case TransformType::Rotate: return rotateChangeTime > 0;
        case TransformType::Scale: return scaleChangeTime > 0;
    }
    return false;
}

void Moveable::EndMovement() {
    engine::Transform& own = transform();
    if (positionChangeTime > 0) own.SetLocalPosition(endPosition);
    if (rotateChangeTime > 0) {
        if (doEulerRotation) {
            own.SetLocalEulerAngles(endEulerRotation);
        } else {
            own.SetLocalRotation(endRotation);
        }
    }
    if (scaleChangeTime > 0) own.SetLocalScale(endScale);
    // Must come last, since the tests above read the change times that this clears.
    StopMoving();
}

// Leaves the object where the last frame put it; the recorded starts and targets stay but are no
// longer read by Update.
void Moveable::StopMoving() { positionChangeTime = rotateChangeTime = scaleChangeTime = 0; }

// ---- saving ----

MoveableData& Moveable::SaveData(MoveableData& saveData) const {
    // The record holds a world position and world Euler angles: local targets are turned into
    // world ones, or a move inside a moved parent would load displaced by the parent.
    const engine::Transform* parent = inWorldSpace ? nullptr : transform().parent();
    // A kind that is idle writes no values, so whatever the caller has put in the record for it
    // stays.
    if (positionChangeTime > 0) {
        // With an unrotated parent of scale 1 at x = 10, a local target of x = 2 is saved as 12.
        const Vector3 end = parent ? parent->TransformPoint(endPosition) : endPosition;
        saveData.LocX = end.x;
        saveData.LocY = end.y;
        saveData.LocZ = end.z;
    }
    if (rotateChangeTime > 0) {
        saveData.doEulerRotation = doEulerRotation;
        if (doEulerRotation) {
            // Parent rotation times local rotation gives the world rotation: a parent turned 90
            // degrees about y and a local 30 about y give 120.
            const Vector3 end =
                parent ? (parent->rotation() * Quaternion::Euler(endEulerRotation)).eulerAngles() : endEulerRotation;
            saveData.RotX = end.x;
            saveData.RotY = end.y;
            saveData.RotZ = end.z;
        } else {
            saveData.RotW = endRotation.w;
            saveData.RotX = endRotation.x;
            saveData.RotY = endRotation.y;
            saveData.RotZ = endRotation.z;
        }
    } else {
        // Marks the rotation already in the record as Euler angles, so LoadData does not read
        // those fields as parts of a quaternion.
        saveData.doEulerRotation = true;
    }
    if (scaleChangeTime > 0) {
        saveData.ScaleX = endScale.x;
        saveData.ScaleY = endScale.y;
        saveData.ScaleZ = endScale.z;
    }
    saveData.inWorldSpace = inWorldSpace;
    return saveData;
}

void Moveable::LoadData(const MoveableData& saveData) {
    // Restored first, because ApplyRotation uses it to choose between world and local.
    inWorldSpace = saveData.inWorldSpace;
    if (!saveData.doEulerRotation) {
        ApplyRotation(Quaternion(saveData.RotX, saveData.RotY, saveData.RotZ, saveData.RotW));
    }
    // A transition begun before the load would otherwise go on and overwrite the loaded placement.
    StopMoving();
}

}  // namespace Kelv
