#pragma once
// DragTrack_Straight: a straight track from the track object's position along its right (local x)
// axis, maxDistance world units long: a drawer or a sliding lid. Its ends are its limits.

#include <boost/describe/class.hpp>

#include "motion/DragTrack.h"

namespace Kelv {

class DragTrack_Straight : public DragTrack {
public:
    float maxDistance = 1;

    void PoseAt(float value, engine::Vector3 restOffset, engine::Quaternion restRotation, engine::Vector3& position,
                engine::Quaternion& rotation) const override;
    void RestPoseOf(float value, engine::Vector3 position, engine::Quaternion rotation, engine::Vector3& restOffset,
                    engine::Quaternion& restRotation) const override;
    float Along(engine::Vector3 worldPoint) const override;

    BOOST_DESCRIBE_CLASS(DragTrack_Straight, (DragTrack), (maxDistance), (), ())

private:
    engine::Vector3 PointAt(float value) const;
};

}  // namespace Kelv
