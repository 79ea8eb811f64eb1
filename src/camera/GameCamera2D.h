#pragma once
// GameCamera2D: the game camera of 2D scenes. It follows its target sideways and up and down
// with a dead zone (freedom), damping, a lead in the facing direction and a constant shift
// (afterOffset), within optional limits, optionally snapped to a grid. It never rotates: an
// orthographic camera moves within its plane, a perspective one shifts its vanishing point.
//
// - Both axes start locked, so a camera that nobody configures never moves.
// - The dead zone holds the followed offset without the shift; afterOffset is added once, so
//   the offset does not grow while the target idles inside the zone.
// - A jump (MoveCameraInstant) sets the offset to the desired one and restarts the dampers.
// - Offsets that would divide by (nearly) zero give no shift on that axis; a snap grid that is
//   not above 0 does not snap.

#include <boost/describe/class.hpp>

#include "camera/_Camera.h"
#include "input/LerpUtils.h"

namespace Kelv {

class GameCamera2D : public _Camera {
public:
    bool lockHorizontal = true;
    bool lockVertical = true;
    bool limitHorizontal = false;
    bool limitVertical = false;
    engine::Vector2 constrainHorizontal;
    engine::Vector2 constrainVertical;
    engine::Vector2 freedom;
    float dampSpeed = 0.9f;
    engine::Vector2 directionInfluence;
    engine::Vector2 afterOffset;
    bool doSnapping = false;
    float unitSnap = 0.1f;
    engine::Vector2 perspectiveOffset;
    engine::Vector3 originalPosition;
    engine::Vector2 desiredOffset;
    bool haveSetOriginalPosition = false;

    void OnAwake() override;
    void OnStart() override;
    bool Is2D() const override { return true; }
    void _Update() override { MoveCamera(); }
    void ResetTarget() override;
    void MoveCameraInstant() override;
    engine::Vector2 GetPerspectiveOffset() const override { return GetSnapOffset(); }

    void SetOriginalPosition();
    void SetPerspectiveOffset(engine::Vector2 offset) { perspectiveOffset = offset; }
    void SnapToOffset();
    void MoveCamera();
    engine::Vector2 GetSnapOffset() const;
    // The offset that puts `t` (world) in the view's centre, in this camera's offset units.
    engine::Vector2 GetOffsetForPosition(engine::Vector3 t);
    static float ConstrainAxis(float value, engine::Vector2 range);

    BOOST_DESCRIBE_CLASS(GameCamera2D, (_Camera),
                         (lockHorizontal, lockVertical, limitHorizontal, limitVertical, constrainHorizontal,
                          constrainVertical, freedom, dampSpeed, directionInfluence, afterOffset, doSnapping, unitSnap),
                         (), ())

private:
    LerpUtils::FloatLerp xLerp{false};
    LerpUtils::FloatLerp yLerp{false};
    engine::Vector2 followBase;  // the followed offset before afterOffset
    bool haveFollowBase = false;

    void TakePlayerAsTarget();
    void SetDesired();
    void SetProjection();
};

}  // namespace Kelv
