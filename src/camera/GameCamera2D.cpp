/*
 * Turns a followed object's position into a two-axis offset and applies it to the view. Each
 * update refreshes the target, works out desiredOffset in SetDesired, moves perspectiveOffset
 * towards it, and hands the snapped result to SetProjection. The instant path runs the same steps
 * but skips the damping. All offsets are measured from originalPosition or from the camera's own
 * axes, so that position has to be captured before the first projection moves the transform.
 */
#include "camera/GameCamera2D.h"

#include <cmath>

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "motion/Player.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTiny = 1e-6f;

// a / b, or 0 (no shift) when b is too small to divide by.
float SafeRatio(float a, float b) { return std::fabs(b) > kTiny ? a / b : 0.0f; }

// Halves round to the even neighbour.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

void GameCamera2D::OnAwake() {
    SetOriginalPosition();
    _Camera::OnAwake();
}

void GameCamera2D::OnStart() {
    ResetTarget();
    if (target) MoveCameraInstant();
}

void GameCamera2D::SetOriginalPosition() {
    // The first call wins. MoveCameraInstant calls this again after the camera may have moved, and
    // capturing then would fold the applied offset into the base.
    if (haveSetOriginalPosition) return;
    originalPosition = transform().position();
    haveSetOriginalPosition = true;
}

void GameCamera2D::ResetTarget() {
    if (!targetIsPlayer) return;
    if (Player* player = ViriZeredoz::player()) SwitchTarget(&player->gameObject());
}

// Runs on every move, so a player object that is replaced gets followed at once. Without a player
// the earlier target stays. Unlike ResetTarget it writes target directly and does not go through
// SwitchTarget.
void GameCamera2D::TakePlayerAsTarget() {
    if (!targetIsPlayer) return;
    if (Player* player = ViriZeredoz::player()) target = &player->gameObject();
}

float GameCamera2D::ConstrainAxis(float value, Vector2 range) {
    // A range given backwards works too, and equal ends pin the axis to that one value.
    if (range.x < range.y) return engine::Mathf::Clamp(value, range.x, range.y);
    if (range.x > range.y) return engine::Mathf::Clamp(value, range.y, range.x);
    return range.x;
}

Vector2 GameCamera2D::GetOffsetForPosition(Vector3 t) {
    const engine::Transform& own = transform();
    const engine::Camera* camera = GetCamera();
    const bool orthographic = !camera || camera->orthographic;
    const bool topDown = SceneSettings::IsTopDown();
    const Vector3 c = own.position();
    // A missing camera component counts as orthographic here and in SetProjection, so both use the
    // same offset units.
    if (orthographic) {
        // Top-down: follow across the ground plane (x and z).
        if (topDown) return {t.x - originalPosition.x, t.z - originalPosition.z};
        const Vector3 v = own.TransformVector(Vector3(t.x, t.y, -t.z));
        return {v.x, v.y};
    }
    // With a near plane of 0.3 this factor is 3.3. It scales the depth, so sideways distance
    // divided by depth gives a vanishing-point shift, not world units.
    const float k = 93 - 299 * camera->nearClipPlane;
    if (topDown) {
        const float depth = k * (t.y - c.y);
        return {SafeRatio(-(t.x - c.x), depth), SafeRatio(-(t.z - c.z), depth)};
    }
    const Vector3 d = t - c;
    const float depth = k * Vector3::Dot(own.forward(), d);
    return {SafeRatio(Vector3::Dot(own.right(), d), depth), SafeRatio(Vector3::Dot(own.up(), d), depth)};
}

void GameCamera2D::SetDesired() {
    const engine::GameObject* followed = target.Get();
    if (!followed) return;
    const Vector2 o = GetOffsetForPosition(followed->transform().position());
    if (!haveFollowBase) {
        followBase = perspectiveOffset - afterOffset;
        haveFollowBase = true;
    }
    // The dead zone is tested against the current view without the shift. With the view at 0 and
    // freedom 1, a target at 3 sets followBase to 2, leaving the target on the zone's edge. Inside
    // the zone followBase keeps its last value.
    const Vector2 view = perspectiveOffset - afterOffset;
    if (o.x < view.x - freedom.x) {
        followBase.x = o.x + freedom.x;
    } else if (o.x > view.x + freedom.x) {
        followBase.x = o.x - freedom.x;
    }
    if (o.y < view.y - freedom.y) {
        followBase.y = o.y + freedom.y;
    } else if (o.y > view.y + freedom.y) {
        followBase.y = o.y - freedom.y;
    }
    const Vector3 facing = followed->transform().forward();
    desiredOffset.x = followBase.x + afterOffset.x;
    // The lead is added after the dead zone, so turning round moves the view even when the target
    // stands still. With an influence of 2, facing along the camera's right adds 2 and facing left
    // takes 2 away. The limits come last and therefore bound the lead and the shift as well.
    if (!engine::Mathf::Approximately(directionInfluence.x, 0)) {
        desiredOffset.x += Vector3::Dot(facing, transform().right()) * directionInfluence.x;
    }
    if (limitHorizontal) desiredOffset.x = ConstrainAxis(desiredOffset.x, constrainHorizontal);
    desiredOffset.y = followBase.y + afterOffset.y;
    if (!engine::Mathf::Approximately(directionInfluence.y, 0)) {
        const Vector3 axis = SceneSettings::IsTopDown() ? transform().up() : transform().forward();
        desiredOffset.y += Vector3::Dot(facing, axis) * directionInfluence.y;
    }
    if (limitVertical) desiredOffset.y = ConstrainAxis(desiredOffset.y, constrainVertical);
}

void GameCamera2D::MoveCamera() {
    TakePlayerAsTarget();
    if (!target || (lockHorizontal && lockVertical)) {
        const engine::Camera* camera = GetCamera();
        if (camera && !camera->orthographic) perspectiveOffset = afterOffset;
        SetProjection();
        return;
    }
    SetDesired();
    if (!lockHorizontal) {
        perspectiveOffset.x =
            dampSpeed > 0 ? xLerp.Update(perspectiveOffset.x, desiredOffset.x, dampSpeed) : desiredOffset.x;
    }
    if (!lockVertical) {
        perspectiveOffset.y =
            dampSpeed > 0 ? yLerp.Update(perspectiveOffset.y, desiredOffset.y, dampSpeed) : desiredOffset.y;
    }
    SetProjection();
}

void GameCamera2D::MoveCameraInstant() {
    TakePlayerAsTarget();
    SetOriginalPosition();
    if (target && !(lockHorizontal && lockVertical)) {
        SetDesired();
        if (!lockHorizontal) {
            perspectiveOffset.x = desiredOffset.x;
            xLerp.Reset();
        }
        if (!lockVertical) {
            perspectiveOffset.y = desiredOffset.y;
            yLerp.Reset();
        }
    }
    SetProjection();
}

void GameCamera2D::SnapToOffset() {
    // Clearing haveFollowBase makes the next SetDesired start the followed offset from this view
    // instead of from where the target was last followed.
    perspectiveOffset = afterOffset;
    haveFollowBase = false;
    SetProjection();
}

Vector2 GameCamera2D::GetSnapOffset() const {
    // Only the returned copy is rounded: 0.26 on a grid of 0.1 gives 0.3. The damping keeps
    // working on the exact offset, so steps smaller than half a grid cell still add up.
    if (!doSnapping || !(unitSnap > 0)) return perspectiveOffset;
    return {RoundHalfEven(perspectiveOffset.x / unitSnap) * unitSnap,
            RoundHalfEven(perspectiveOffset.y / unitSnap) * unitSnap};
}

void GameCamera2D::SetProjection() {
    engine::Camera* camera = GetCamera();
    const Vector2 s = GetSnapOffset();
    if (!camera || camera->orthographic) {
        engine::Transform& own = transform();
        // Built from originalPosition each time, not from the present position, so repeated calls
        // do not drift.
        own.SetPosition(originalPosition + own.right() * s.x + own.up() * s.y);
        return;
    }
    camera->SetVanishingPoint(s);
}

}  // namespace Kelv
