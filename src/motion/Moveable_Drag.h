#pragma once
// Moveable_Drag: a draggable that moves in one of three ways (dragMode):
// - LockToTrack: along its track (DragTrack), at trackValue from 0 to 1, the track's limits; a
//   looping track counts whole turns in revolutions. Its place follows the pointer's movement
//   since the grab, so a finger that runs past an end and comes back picks the object up again
//   where it left it. An automatic move (AutoMoveAlongTrack) runs it to a value at a speed, in
//   game time; a grab stops it where it is.
// - RotateOnly: it turns about its own position and the camera's view axis, following the
//   pointer's angle round it.
// - MoveAlongPlane: it follows the pointer in the plane through it that faces the camera, kept
//   inside [planeMin, planeMax] (world x and y) when limitToPlane is set.
//
// Reaching the end of its track (value 1, from below, by a drag or an automatic move; never by a
// load) runs actionListOnEnd once per arrival. Without a track (or without a camera) nothing
// moves. Per frame, a draggable that is neither held nor moving automatically does nothing, and
// none allocates.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "motion/DragBase.h"

namespace Kelv {

class ActionListAsset;
class DragTrack;

enum class DragMode : int { LockToTrack = 0, RotateOnly = 1, MoveAlongPlane = 2 };
BOOST_DESCRIBE_ENUM(DragMode, LockToTrack, RotateOnly, MoveAlongPlane)

class Moveable_Drag : public DragBase {
public:
    DragMode dragMode = DragMode::LockToTrack;
    engine::Ref<DragTrack> track;
    float trackValue = 0;
    int revolutions = 0;
    bool limitToPlane = false;
    engine::Vector2 planeMin;
    engine::Vector2 planeMax;
    ActionListAsset* actionListOnEnd = nullptr;

    void Start() override;

    void Grab(engine::Vector3 grabPosition) override;
    void DragTo(engine::Vector2 screenPoint, const engine::Camera& camera) override;
    void UpdateMovement() override;

    // Runs along the track to targetValue (clamped unless the track loops) at `speed` values a
    // second; a speed of 0 or less moves there at once.
    void AutoMoveAlongTrack(float targetValue, float speed);
    bool IsAutoMoving() const { return autoMoving; }
    // Stops an automatic move, at its target with snapToTarget, else where it is.
    void StopAutoMove(bool snapToTarget);

    // Places the object at `value` along its track (revolutions of a looping track included in
    // whole values), setting trackValue and revolutions; no end list runs.
    void PlaceAt(float value);
    // trackValue plus revolutions: the place along the track as one number.
    float TotalValue() const { return trackValue + static_cast<float>(revolutions); }

    BOOST_DESCRIBE_CLASS(Moveable_Drag, (DragBase),
                         (dragMode, track, trackValue, revolutions, limitToPlane, planeMin, planeMax, actionListOnEnd),
                         (), ())

private:
    // Takes the rest pose relative to the track the first time the object is placed.
    bool Connect();
    // Moves to a value by the player or an automatic move: runs the end list on arrival.
    void MoveTo(float value);
    engine::Vector3 PointerInWorld(engine::Vector2 screenPoint, const engine::Camera& camera) const;

    bool connected = false;
    engine::Vector3 restOffset;
    engine::Quaternion restRotation;
    bool autoMoving = false;
    float autoTarget = 0;
    float autoSpeed = 0;
    // The drag since the grab, in track values: where the pointer's reading started and its sum.
    float lastAlong = 0;
    float draggedValue = 0;
    // RotateOnly: the pointer's last angle round the object, in degrees.
    float lastAngle = 0;
    // MoveAlongPlane: the grabbed point's offset from the object's position.
    engine::Vector3 grabOffset;
};

// Registers the draggables and their tracks for design data, with their checks. Idempotent.
void RegisterDragTypes();

}  // namespace Kelv
