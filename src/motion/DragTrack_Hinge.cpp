/*
 * Converts between track values and turns about the hinge's forward axis. PoseAt and RestPoseOf
 * are inverses for the same value because both use TurnAt, while Along reads a value from a world
 * point.
 */
#include "motion/DragTrack_Hinge.h"

#include <cmath>

namespace Kelv {

engine::Quaternion DragTrack_Hinge::TurnAt(float value) const {
    const float v = doLoop ? value : engine::Mathf::Clamp01(value);
    // With maxAngle 90, value 0.5 turns 45 degrees; a looping hinge at 1.25 turns 450, a full turn
    // and a quarter.
    return engine::Quaternion::AngleAxis(v * Span(), transform().forward());
}

void DragTrack_Hinge::PoseAt(float value, engine::Vector3 restOffset, engine::Quaternion restRotation,
                             engine::Vector3& position, engine::Quaternion& rotation) const {
    const engine::Quaternion turn = TurnAt(value);
    position = transform().position() + turn * restOffset;
    rotation = turn * restRotation;
}

void DragTrack_Hinge::RestPoseOf(float value, engine::Vector3 position, engine::Quaternion rotation,
                                 engine::Vector3& restOffset, engine::Quaternion& restRotation) const {
    const engine::Quaternion back = engine::Quaternion::Inverse(TurnAt(value));
    restOffset = back * (position - transform().position());
    restRotation = back * rotation;
}

float DragTrack_Hinge::Along(engine::Vector3 worldPoint) const {
    // A hinge of no angle has one place: its start (check reports it).
    if (Span() <= 0) return 0;
    const engine::Vector3 local = transform().InverseTransformDirection(worldPoint - transform().position());
    const float degrees = std::atan2(local.y, local.x) * engine::Mathf::Rad2Deg;
    // The angle runs from -180 to 180 degrees, so a span of 90 gives readings from -2 to 2, and
    // Period gives 4.
    return degrees / Span();
}

float DragTrack_Hinge::Period() const { return Span() > 0 ? 360.0f / Span() : 0; }

}  // namespace Kelv
