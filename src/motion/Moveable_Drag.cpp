/*
 * Turns pointer movement into motion of a held object, and moves objects along a track by
 * themselves. Grab records reference readings, DragTo applies the change since the last reading,
 * and UpdateMovement steps an automatic move. Track motion by either route goes through MoveTo,
 * which detects arrival at the end, and then PlaceAt, which sets the value and the pose. PlaceAt
 * needs the rest pose that Connect measures, so it calls Connect before changing the value.
 */
#include "motion/Moveable_Drag.h"

#include <cmath>

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/KelvRegistration.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/loader/Checker.h"
#include "engine/media/Camera.h"
#include "motion/DragTrack.h"
#include "motion/DragTrack_Hinge.h"
#include "motion/DragTrack_Straight.h"

namespace Kelv {

namespace {

// Values closer than this to the end count as at the end (float sums of a drag rarely hit 1).
constexpr float kEndTolerance = 1e-4f;

// Degrees from -180 to 180, measured from the screen's right: a point 10 right of and 10 above the
// centre gives 45. The jump at 180 is left to the caller.
float ScreenAngle(engine::Vector2 screenPoint, const engine::Camera& camera, engine::Vector3 around) {
    const engine::Vector3 centre = camera.WorldToScreenPoint(around);
    return std::atan2(screenPoint.y - centre.y, screenPoint.x - centre.x) * engine::Mathf::Rad2Deg;
}

}  // namespace

void Moveable_Drag::Start() {
    if (dragMode != DragMode::LockToTrack) return;
    // References are resolved only at load, so a missing track is told here.
    if (!Connect()) KelvDebug::LogWarning(gameObject().GetName() + " cannot be dragged: it has no track to move along", &gameObject());
}

// The pose is measured once, against the track value held at that moment, which ties the object's
// placement to that value. Without a track nothing is marked, so a later call can still connect.
bool Moveable_Drag::Connect() {
    if (connected) return true;
    const DragTrack* path = track.Get();
    if (!path) return false;
    path->RestPoseOf(TotalValue(), transform().position(), transform().rotation(), restOffset, restRotation);
    connected = true;
    return true;
}

void Moveable_Drag::PlaceAt(float value) {
    const DragTrack* path = track.Get();
    // Connect has to run before trackValue and revolutions change, because it measures the rest
    // pose at TotalValue().
    if (!path || !Connect()) return;
    if (!std::isfinite(value)) value = 0;  // a damaged save
    if (path->Loops()) {
        // Rounding down keeps trackValue from 0 up to 1 for negative values too: 2.25 becomes 2
        // turns and 0.25, and -0.25 becomes -1 turn and 0.75.
        const float turns = std::floor(value);
        revolutions = static_cast<int>(turns);
        trackValue = value - turns;
    } else {
        revolutions = 0;
        trackValue = engine::Mathf::Clamp01(value);
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    path->PoseAt(TotalValue(), restOffset, restRotation, position, rotation);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

void Moveable_Drag::MoveTo(float value) {
    const DragTrack* path = track.Get();
    if (!path) return;
    // Compared with the state after the move, so pushing on against the end does not run the list
    // again; the object must first leave the end. A looping track has no end.
    const bool wasAtEnd = !path->Loops() && trackValue >= 1 - kEndTolerance;
    PlaceAt(value);
    const bool atEnd = !path->Loops() && trackValue >= 1 - kEndTolerance;
    if (atEnd && !wasAtEnd && actionListOnEnd) DodEduz::RunActionListAsset(actionListOnEnd, -1, 0);
}

engine::Vector3 Moveable_Drag::PointerInWorld(engine::Vector2 screenPoint, const engine::Camera& camera) const {
    const engine::Transform& view = camera.transform();
    // The object's distance along the view axis, not the straight line to the camera, puts the
    // result in the plane through the object that faces the camera.
    const float depth = engine::Vector3::Dot(transform().position() - view.position(), view.forward());
    return camera.ScreenToWorldPoint(engine::Vector3(screenPoint.x, screenPoint.y, depth));
}

void Moveable_Drag::Grab(engine::Vector3 grabPosition) {
    DragBase::Grab(grabPosition);
    StopAutoMove(false);
    grabOffset = grabPosition - transform().position();
    draggedValue = TotalValue();
    // Read at the grabbed point rather than the object's position, so the first DragTo sees only
    // the pointer's own travel and the object does not jump.
    if (const DragTrack* path = track.Get()) lastAlong = path->Along(grabPosition);
    if (const engine::Camera* camera = engine::Camera::main()) {
        lastAngle = ScreenAngle(engine::Vector2(camera->WorldToScreenPoint(grabPosition).x,
                                                camera->WorldToScreenPoint(grabPosition).y),
                                *camera, transform().position());
    }
}

void Moveable_Drag::DragTo(engine::Vector2 screenPoint, const engine::Camera& camera) {
    if (!isHeld) return;
    switch (dragMode) {
        case DragMode::LockToTrack: {
            const DragTrack* path = track.Get();
            if (!path) return;
            const float along = path->Along(PointerInWorld(screenPoint, camera));
            // With a period of 1, going from 0.95 to 0.05 reads as -0.9; the rounded turn of -1 is
            // taken off below and leaves 0.1. A period of 0 means no wrap.
            float delta = along - lastAlong;
            // An angular reading jumps by a whole turn where it wraps: take the short way round.
            if (const float period = path->Period(); period > 0) delta -= period * std::round(delta / period);
            lastAlong = along;
            // This sum is not clamped, unlike trackValue. From 0.9, a drag of 0.3 gives 1.2 with
            // the object at 1, and it starts back only once the sum falls below 1.
            draggedValue += invertInput ? -delta : delta;
            MoveTo(draggedValue);
            return;
        }
        case DragMode::RotateOnly: {
            const float angle = ScreenAngle(screenPoint, camera, transform().position());
            // DeltaAngle takes the short way across the wrap: from 170 to -170 is 20 degrees, not
            // -340.
            const float delta = engine::Mathf::DeltaAngle(lastAngle, angle);
            lastAngle = angle;
            const engine::Quaternion turn =
                engine::Quaternion::AngleAxis(invertInput ? -delta : delta, camera.transform().forward());
            // Multiplying on the left applies the turn about the world-space view axis, whatever
            // the object's own orientation.
            transform().SetRotation(turn * transform().rotation());
            return;
        }
        case DragMode::MoveAlongPlane: {
            // Taking off the offset keeps the grabbed point, not the object's origin, under the
            // pointer.
            engine::Vector3 target = PointerInWorld(screenPoint, camera) - grabOffset;
            if (limitToPlane) {
                // Min and Max let the two corners be given in either order. The z value is not
                // limited.
                target.x = engine::Mathf::Clamp(target.x, engine::Mathf::Min(planeMin.x, planeMax.x),
                                                engine::Mathf::Max(planeMin.x, planeMax.x));
                target.y = engine::Mathf::Clamp(target.y, engine::Mathf::Min(planeMin.y, planeMax.y),
                                                engine::Mathf::Max(planeMin.y, planeMax.y));
            }
            transform().SetPosition(target);
            return;
        }
    }
}

void Moveable_Drag::UpdateMovement() {
    if (!autoMoving) return;
    const float next =
        engine::Mathf::MoveTowards(TotalValue(), autoTarget, autoSpeed * engine::Time::deltaTime());
    // MoveTowards returns the target itself on arrival, so exact comparison works. The flag is
    // cleared before MoveTo, so if the end list starts another automatic move, that one is not
    // cancelled.
    if (next == autoTarget) autoMoving = false;
    MoveTo(next);
}

void Moveable_Drag::AutoMoveAlongTrack(float targetValue, float speed) {
    const DragTrack* path = track.Get();
    if (dragMode != DragMode::LockToTrack || !path) return;
    // On a looping track the target may include whole turns: from 0 to 2.5 goes round twice and
    // then half way.
    autoTarget = path->Loops() ? targetValue : engine::Mathf::Clamp01(targetValue);
    autoSpeed = speed;
    autoMoving = speed > 0;
    // Goes through MoveTo, so an immediate move also runs the end list on arrival.
    if (!autoMoving) MoveTo(autoTarget);
}

void Moveable_Drag::StopAutoMove(bool snapToTarget) {
    if (!autoMoving) return;
    autoMoving = false;
    // PlaceAt rather than MoveTo, so snapping to the end does not run the list.
    if (snapToTarget) PlaceAt(autoTarget);
}

namespace {

// The range holds for looping tracks too, since whole turns belong in revolutions.
void CheckDraggable(const Moveable_Drag& drag, engine::loader::Checker& check) {
    if (drag.trackValue < 0 || drag.trackValue > 1)
        check.Problem("trackValue", "expected a value from 0 to 1, got " + engine::FormatFloat(drag.trackValue));
}

}  // namespace

void RegisterDragTypes() {
    RegisterKelvComponent<Moveable_Drag>("Moveable_Drag")
        .Base<DragBase>()
        .Summary("An object the player drags along a track (a drawer, a lid), turns, or moves in the view's plane; "
                 "reaching the track's end can run a list.")
        .Rule(CheckDraggable);
    RegisterKelvComponent<DragTrack_Straight>("DragTrack_Straight")
        .Summary("A straight track along its object's right axis, maxDistance long, for Moveable_Drag.")
        .Rule([](const DragTrack_Straight& t, engine::loader::Checker& check) {
            // Written as a negated comparison so that NaN is reported as well.
            if (!(t.maxDistance > 0))
                check.Problem("maxDistance", "expected a length above 0, got " + engine::FormatFloat(t.maxDistance));
        });
    RegisterKelvComponent<DragTrack_Hinge>("DragTrack_Hinge")
        .Summary("A turn about its object's position and forward axis, up to maxAngle degrees (or freely with "
                 "doLoop), for Moveable_Drag.")
        .Rule([](const DragTrack_Hinge& t, engine::loader::Checker& check) {
            // A looping hinge is not held to the limit, so its maxAngle goes unchecked.
            if (!t.doLoop && !(t.maxAngle > 0 && t.maxAngle <= 360))
                check.Problem("maxAngle", "expected an angle above 0 and at most 360, got " + engine::FormatFloat(t.maxAngle));
        });
}

}  // namespace Kelv
