#pragma once
// DragTrack_Hinge: a turn about the track object's position and its forward (local z) axis, from
// 0 to maxAngle degrees: a lid, a door, a lever. With doLoop it turns freely: one value is one
// whole turn and the draggable counts its revolutions, so maxAngle is not used.

#include <boost/describe/class.hpp>

#include "motion/DragTrack.h"

namespace Kelv {

class DragTrack_Hinge : public DragTrack {
public:
    float maxAngle = 90;
    bool doLoop = false;

    void PoseAt(float value, engine::Vector3 restOffset, engine::Quaternion restRotation, engine::Vector3& position,
                engine::Quaternion& rotation) const override;
    void RestPoseOf(float value, engine::Vector3 position, engine::Quaternion rotation, engine::Vector3& restOffset,
                    engine::Quaternion& restRotation) const override;
    float Along(engine::Vector3 worldPoint) const override;
    float Period() const override;
    bool Loops() const override { return doLoop; }

    BOOST_DESCRIBE_CLASS(DragTrack_Hinge, (DragTrack), (maxAngle, doLoop), (), ())

private:
    float Span() const { return doLoop ? 360.0f : maxAngle; }
    engine::Quaternion TurnAt(float value) const;
};

}  // namespace Kelv
