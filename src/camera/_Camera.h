#pragma once
// _Camera: the base of every game camera. A game camera never renders: the main camera
// (MainCamera) follows the one attached to it and copies its view after each frame's updates.
//
// - Its camera component is looked up on first use: the object's own, else the first among its
//   children; without either it warns "<name> has no Camera component!" and answers null.
// - At creation its own camera component is switched off when a main camera exists, so only
//   the main camera renders; then it takes its target (SwitchTarget).
// - While enabled it is registered with the state owner, which calls _Update on every registered
//   game camera each frame (attached or not) unless the camera system is off.
// The virtual operations are the hooks the kinds of game camera override.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Kelv {

class _Camera : public engine::Component {
public:
    bool targetIsPlayer = false;
    engine::Ref<engine::GameObject> target;
    bool isDragControlled = false;
    float focalDistance = 10;
    engine::Vector2 inputMovement;
    bool is2D = false;

    // The camera component (see the lookup above); null with the warning.
    engine::Camera* GetCamera();
    engine::Camera* Camera() { return GetCamera(); }

    virtual void OnAwake();
    virtual void OnStart() {}
    // A rotation offset of the view (x, y); the base has none.
    virtual engine::Vector2 CreateRotationOffset() { return {}; }
    virtual void SwitchTarget(engine::GameObject* newTarget);
    virtual bool Is2D() const { return is2D; }
    virtual void _Update() {}
    virtual void ResetTarget() {}
    // Jumps to where the camera is heading at once.
    virtual void MoveCameraInstant() {}
    virtual engine::Vector2 GetPerspectiveOffset() const { return {}; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(_Camera, (), (targetIsPlayer, target, isDragControlled, focalDistance, is2D), (), ())

private:
    engine::Ref<engine::Camera> _camera;
    bool lookedUp = false;
    void RegisterWithStateHandler();
};

}  // namespace Kelv
