/*
 * Maps track values to points on a line and back. The draggable's offset is kept in world axes and
 * its rotation passes through unchanged.
 */
#include "motion/DragTrack_Straight.h"

namespace Kelv {

engine::Vector3 DragTrack_Straight::PointAt(float value) const {
    // With maxDistance 2, value 0.25 lies 0.5 units from the start.
    return transform().position() + transform().right() * (engine::Mathf::Clamp01(value) * maxDistance);
}

void DragTrack_Straight::PoseAt(float value, engine::Vector3 restOffset, engine::Quaternion restRotation,
                                engine::Vector3& position, engine::Quaternion& rotation) const {
    position = PointAt(value) + restOffset;
    rotation = restRotation;
}

void DragTrack_Straight::RestPoseOf(float value, engine::Vector3 position, engine::Quaternion rotation,
                                    engine::Vector3& restOffset, engine::Quaternion& restRotation) const {
    restOffset = position - PointAt(value);
    restRotation = rotation;
}

float DragTrack_Straight::Along(engine::Vector3 worldPoint) const {
    // A track of no length has one place: its start (check reports it).
    if (maxDistance <= 0) return 0;
    // Not clamped: a point 3 units along a track of length 2 reads 1.5, though PointAt would stop
    // at the end.
    return engine::Vector3::Dot(worldPoint - transform().position(), transform().right()) / maxDistance;
}

}  // namespace Kelv
