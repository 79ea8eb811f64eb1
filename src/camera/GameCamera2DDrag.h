#pragma once
// GameCamera2DDrag: the game camera that the player moves by dragging a finger across the room.
// The drag gives a velocity per axis (deltaX, deltaY, hundredths of a world unit per frame) that
// approaches the drag speed, coasts to rest after release, and shrinks within 5 world units of a
// Limited axis's bounds; the scroll position moves by that velocity each frame (per frame, not
// per second) and is clamped to the bounds. The view is always originalPosition plus the
// perspective offset (scroll position + xOffset / yOffset).
//
// - Input counts only in the Normal game state while the player input's drag state is _Camera;
//   otherwise noInput (zero) is used, so the view coasts to rest in cutscenes too.
// - A Locked axis never moves and keeps its last offset.
// - Bounds given the wrong way round (min above max) are used swapped.
// - An orthographic camera, or one in a scene that is not 2D, moves; a perspective camera in a
//   2D scene stays and shifts its vanishing point instead.
// - Without a camera component the camera still computes its offset but projects nothing.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "camera/_Camera.h"

namespace Kelv {

enum class RotationLock : int { Free = 0, Locked = 1, Limited = 2 };
BOOST_DESCRIBE_ENUM(RotationLock, Free, Locked, Limited)

class GameCamera2DDrag : public _Camera {
public:
    RotationLock xLock = RotationLock::Free;
    RotationLock yLock = RotationLock::Free;
    float xSpeed = 5;
    float ySpeed = 5;
    float xAcceleration = 5;
    float xDeceleration = 5;
    float yAcceleration = 5;
    float yDeceleration = 5;
    bool invertX = false;
    bool invertY = false;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    float xOffset = 0;
    float yOffset = 0;

    // ---- state ----
    float deltaX = 0;
    float deltaY = 0;
    float xPos = 0;
    float yPos = 0;
    engine::Vector2 perspectiveOffset;
    engine::Vector3 originalPosition;
    bool _is2D = false;
    engine::Vector2 noInput;

    void OnAwake() override;
    bool Is2D() const override { return _is2D; }
    void _Update() override;
    engine::Vector2 GetPerspectiveOffset() const override { return perspectiveOffset; }
    // The drag this frame in screen pixels per second, or noInput when the player is not
    // dragging the camera.
    virtual engine::Vector2 GetInputVector();

    void SetOriginalPosition();
    void SetProjection();
    // Takes effect at the next update.
    void SetPosition(engine::Vector2 _position) {
        xPos = _position.x;
        yPos = _position.y;
    }
    engine::Vector2 GetPosition() const { return {xPos, yPos}; }
    // Takes the camera's world position as the place scrolled to, at rest, so a view put there
    // from outside (a restored saved game) is kept, not pulled back to the scroll position at
    // the next update. A perspective camera in a 2D scene, or one without a camera component,
    // never moves, so its position says nothing and this does nothing.
    void TakeScrollFromPosition();

    BOOST_DESCRIBE_CLASS(GameCamera2DDrag, (_Camera),
                         (xLock, yLock, xSpeed, ySpeed, xAcceleration, xDeceleration, yAcceleration, yDeceleration,
                          invertX, invertY, minX, maxX, minY, maxY, xOffset, yOffset),
                         (), ())

private:
    struct Axis {
        RotationLock lock;
        float speed, acceleration, deceleration;
        bool invert;
        float min, max;
    };
    // One axis of one frame: velocity, soft edges, position, hard bounds.
    static void MoveAxis(const Axis& axis, float input, float dt, float& delta, float& pos);
};

}  // namespace Kelv
