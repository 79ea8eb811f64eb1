#pragma once
// DragTrack: the path a Moveable_Drag in LockToTrack mode moves along, on an object of its own.
// Places along a track are values from 0 (its start) to 1 (its end); those are the track's
// limits. A looping track (a hinge that turns freely) counts whole turns as revolutions instead.
//
// A draggable keeps its own pose relative to the track (its rest pose, taken the first time it
// is placed), so an author may put it beside the track's line: the track moves that pose along.
// Tracks are read-only while dragging: one track may carry several draggables.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Kelv {

class Moveable_Drag;

class DragTrack : public engine::Component {
public:
    // The draggable's world pose at `value` (clamped to 0..1 unless the track loops) from its
    // rest pose.
    virtual void PoseAt(float value, engine::Vector3 restOffset, engine::Quaternion restRotation,
                        engine::Vector3& position, engine::Quaternion& rotation) const = 0;
    // The rest pose of a draggable whose world pose is (position, rotation) at `value`.
    virtual void RestPoseOf(float value, engine::Vector3 position, engine::Quaternion rotation,
                            engine::Vector3& restOffset, engine::Quaternion& restRotation) const = 0;
    // The track coordinate (in values, unbounded) of a world point: moving the pointer by one
    // unit of it moves the draggable by one value.
    virtual float Along(engine::Vector3 worldPoint) const = 0;
    // For an angular track, the values of one whole turn (the difference of two Along readings
    // is taken the short way round); 0 for a straight one.
    virtual float Period() const { return 0; }
    virtual bool Loops() const { return false; }

    // Places the draggable at `value` along this track.
    virtual void SetPositionAlong(float value, Moveable_Drag& draggable) const;

    BOOST_DESCRIBE_CLASS(DragTrack, (), (), (), ())
};

}  // namespace Kelv
