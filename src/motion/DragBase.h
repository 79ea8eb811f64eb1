#pragma once
// DragBase: an object the player grabs and drags with a finger or the mouse. PlayerInput does the
// grabbing and letting go; a kind of draggable (Moveable_Drag) decides where its object goes.
//
// - On and off: a draggable that is on sits on the settings' hotspotLayer, one that is off on
//   their deactivatedLayer. The pointer's ray only looks at the hotspot layer, so only draggables
//   that are on can be grabbed. Turning off lets go.
// - While held, the object follows the pointer without physics: every frame, in the input step
//   of the state owner's pass (before anything else reads positions), PlayerInput hands the
//   pointer to DragTo. Objects pushed by drag forces (mass, friction, sliding on after release)
//   need physics bodies, which the engine does not have: ApplyDragForce, called each physics step
//   with the force, says once that they are not available yet.
// - UpdateMovement runs every frame from the state owner's movement step: automatic moves.
// - A draggable is held only between Grab and LetGo; switching it off or destroying it lets go.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace Kelv {

class DragBase : public engine::Component {
public:
    // The drag force points against the pointer's movement.
    bool invertInput = false;
    // How much the camera's own movement adds to the drag force (0: none).
    float playerMovementInfluence = 0;
    bool isHeld = false;

    void OnEnable() override;
    void OnDisable() override;

    void TurnOn();
    void TurnOff();
    // On the hotspot layer.
    bool IsOn() const;

    // Grabbed at a world point (where the pointer's ray met the object).
    virtual void Grab(engine::Vector3 grabPosition);
    virtual void LetGo();
    // The pointer (screen pixels, bottom-left origin) while held.
    virtual void DragTo(engine::Vector2 /*screenPoint*/, const engine::Camera& /*camera*/) {}
    // The drag force of a physics step, for objects with physics bodies.
    virtual void ApplyDragForce(engine::Vector3 force, engine::Vector3 mousePosition, float distanceToCamera);
    virtual void UpdateMovement() {}
    // Grab icons have no design data yet: nothing is drawn.
    void DrawGrabIcon() {}

    // The object's position lies within the camera's view.
    bool IsOnScreen() const;
    bool IsCloseToCamera(float maxDistance) const;
    // Walking players are not built, so no boundary keeps one away.
    bool PlayerIsWithinBoundary() const { return true; }
    bool CanToggleCursor() const { return !isHeld; }

    BOOST_DESCRIBE_CLASS(DragBase, (), (invertInput, playerMovementInfluence), (), ())

protected:
    engine::Vector3 grabPoint;
};

}  // namespace Kelv
