/*
 * Reads the drag, turns it into a velocity for each axis, and adds that velocity to a scroll
 * position. MoveAxis does this for x and y alike, writing through references into deltaX/xPos and
 * deltaY/yPos. The offsets are then rebuilt from the scroll positions and projected, while
 * TakeScrollFromPosition runs the same sum backwards.
 */
#include "camera/GameCamera2DDrag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "input/PlayerInput.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSoftEdge = 5;

// Clamping t keeps a long frame from overshooting the goal.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

bool IsZero(float v) { return std::fabs(v) < 8 * std::numeric_limits<float>::denorm_min(); }

}  // namespace

void GameCamera2DDrag::OnAwake() {
    isDragControlled = true;
    targetIsPlayer = false;
    SetOriginalPosition();
    if (ViriZeredoz::settingsManager()) _is2D = SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD;
    _Camera::OnAwake();
}

void GameCamera2DDrag::SetOriginalPosition() { originalPosition = transform().position(); }

Vector2 GameCamera2DDrag::GetInputVector() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    const PlayerInput* input = ViriZeredoz::playerInput();
    if (!state || !input || state->gameState() != GameState::Normal) return noInput;
    if (input->GetDragState() != DragState::_Camera) return noInput;
    return input->GetDragVector();
}

void GameCamera2DDrag::MoveAxis(const Axis& axis, float v, float dt, float& delta, float& pos) {
    if (axis.lock == RotationLock::Locked) return;
    // With deceleration 5 and a frame of 0.02 s, the velocity loses a tenth of itself each frame.
    if (IsZero(v)) {
        delta = Lerp01(delta, 0, axis.deceleration * dt);
    } else {
        // A drag of 200 at speed 5 aims for a velocity of 1. The blend factor also grows with the
        // drag, so a fast drag reaches its goal almost at once.
        const float s = std::fabs(v) / 1000;
        const float goal = v > 0 ? s * axis.speed : -s * axis.speed;
        delta = Lerp01(delta, goal, axis.acceleration * dt * std::fabs(v));
    }
    const float lo = std::min(axis.min, axis.max);
    const float hi = std::max(axis.min, axis.max);
    const bool limited = axis.lock == RotationLock::Limited;
    if (limited && delta != 0) {
        // The position rises with a positive delta only when the axis is inverted, hence the
        // comparison with invert. Two units before the bound the velocity is cut to 2/5, and on
        // the bound it is 0.
        const bool towardsMax = (delta > 0) == axis.invert;
        if (towardsMax) {
            const float d = hi - pos;
            if (d < kSoftEdge) delta = delta * d / kSoftEdge;
        } else {
            const float d = lo - pos;
            if (d > -kSoftEdge) delta = delta * d / -kSoftEdge;
        }
    }
    pos = axis.invert ? pos + delta / 100 : pos - delta / 100;
    if (limited) pos = std::clamp(pos, lo, hi);
}

void GameCamera2DDrag::_Update() {
    const Vector2 v = GetInputVector();
    inputMovement = v;
    const float dt = engine::Time::deltaTime();
    MoveAxis({xLock, xSpeed, xAcceleration, xDeceleration, invertX, minX, maxX}, v.x, dt, deltaX, xPos);
    MoveAxis({yLock, ySpeed, yAcceleration, yDeceleration, invertY, minY, maxY}, v.y, dt, deltaY, yPos);
    if (xLock != RotationLock::Locked) perspectiveOffset.x = xPos + xOffset;
    if (yLock != RotationLock::Locked) perspectiveOffset.y = yPos + yOffset;
    SetProjection();
}

void GameCamera2DDrag::TakeScrollFromPosition() {
    const engine::Camera* camera = GetCamera();
    if (!camera || (!camera->orthographic && _is2D)) return;
    const Vector3 at = transform().position();
    // The inverse of SetProjection: a camera at 12 with its origin at 10 and an xOffset of 0.5
    // gives a scroll position of 1.5. Zeroing the velocity stops an earlier drag from carrying on.
    if (xLock != RotationLock::Locked) {
        xPos = at.x - originalPosition.x - xOffset;
        deltaX = 0;
        perspectiveOffset.x = xPos + xOffset;
    }
    if (yLock != RotationLock::Locked) {
        yPos = at.y - originalPosition.y - yOffset;
        deltaY = 0;
        perspectiveOffset.y = yPos + yOffset;
    }
}

void GameCamera2DDrag::SetProjection() {
    engine::Camera* camera = GetCamera();
    if (!camera) return;
    if (camera->orthographic || !_is2D) {
        transform().SetPosition(Vector3(originalPosition.x + perspectiveOffset.x,
                                        originalPosition.y + perspectiveOffset.y, originalPosition.z));
        return;
    }
    camera->SetVanishingPoint(perspectiveOffset);
}

}  // namespace Kelv
