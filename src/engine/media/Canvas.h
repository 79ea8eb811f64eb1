#pragma once
// Canvas: the root of a UI tree drawn in screen space.
//
// Decided:
// - Scaling: the reference resolution (default 720 x 1280, the size the game is designed at) is
//   fitted inside the screen: scaleFactor = min(screenWidth / refWidth, screenHeight / refHeight).
//   The whole reference area is always visible; on a screen of another shape the canvas is longer
//   than the reference along one axis, and elements anchored to the edges follow the real edges.
//   A non-positive reference axis is ignored (both: scale 1).
// - The canvas covers the whole screen, in canvas units (screen size / scaleFactor) with its
//   pivot at the centre. The canvas object's own Transform and RectTransform do not move it.
// - ScreenSpaceCamera lays out exactly like an overlay (the camera is expected to cover the
//   screen); GetCamera() gives its live camera, or null for overlays (the defined mapping for an
//   overlay is "no camera": screen pixels are its world). Without a live camera a camera canvas
//   acts as an overlay.
// - Drawing and hit order: camera canvases behind overlays; within each kind by sortingOrder
//   (higher in front), then by creation order (later in front). Inside a canvas, hierarchy
//   pre-order: later siblings and children are in front of what precedes them.
// - A Canvas below another Canvas is part of its root canvas's tree (its own sorting is not used).
// - Show/hide is the object's active flag. A disabled Canvas component draws and hits nothing.

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Camera;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
BOOST_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    Vector2 referenceResolution{720, 1280};

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // In canvas units.
    Vector2 size() const;
    // The camera of a camera canvas with a live camera; null for overlays.
    Camera* GetCamera() const;
    bool isRootCanvas() const;
    // The outermost canvas at or above this object's (null when none).
    static Canvas* RootCanvasOf(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemapReferences(const CloneMap& map) override;

    BOOST_DESCRIBE_CLASS(Canvas, (), (renderMode, worldCamera, planeDistance, sortingOrder, referenceResolution), (),
                         ())
};

}  // namespace engine
