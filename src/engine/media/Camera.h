#pragma once
// Camera: views the scene for the draw list and maps between world and screen points. It draws
// into its viewport `rect` (fractions of the screen, bottom-left origin; the whole screen by
// default), and viewport points run 0..1 across that rect. A disabled camera keeps and reports
// its properties; it only stops rendering and being the main camera.
//
// A perspective camera may have its vanishing point shifted (SetVanishingPoint): the view's
// window on the near plane moves by an offset in world units while the camera stays in place,
// so a 2D scene scrolls with depth. ResetProjectionMatrix undoes it.
//
// Screen points are pixels with the origin at the BOTTOM-LEFT; their z is the distance in front
// of the camera along its forward axis (world units). The camera's own scale is ignored.

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/media/Rect.h"

namespace engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height, world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.1921569f, 0.3019608f, 0.4745098f, 0};
    int cullingMask = -1;
    Rect rect{0, 0, 1, 1};

    // The main rendering camera: the first enabled camera (creation order) on an active object
    // tagged "MainCamera". Null when there is none.
    static Camera* main();

    // The viewport's width / height in pixels.
    float aspect() const;
    // The viewport in screen pixels (bottom-left origin).
    Rect pixelRect() const;
    void SetVanishingPoint(Vector2 nearPlaneOffset);
    void ResetProjectionMatrix();
    bool hasVanishingPoint() const { return vanishingPointSet; }
    Vector2 vanishingPoint() const { return vanishingPointOffset; }
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run 0..1 across the screen (bottom-left origin).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Camera, (),
                         (orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags,
                          backgroundColor, cullingMask, rect),
                         (), ())

private:
    Vector2 vanishingPointOffset;
    bool vanishingPointSet = false;
    // The shift of viewport points that the vanishing point gives (0 without one).
    Vector2 ViewportShift() const;
};

}  // namespace engine
