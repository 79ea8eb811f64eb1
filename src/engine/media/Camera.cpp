/*
 * Converts points between world, viewport and screen space from the camera's transform, its
 * projection fields and the runtime's screen size, and picks the main camera out of the runtime's
 * list of enabled cameras. The screen conversions are thin steps over the viewport ones, and both
 * directions share aspect and ViewportShift, so a change to one direction needs the matching
 * change in the other. OnEnable and OnDisable maintain the list that main searches.
 */
#include "engine/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;

// Holds a divisor at least kTiny away from zero and keeps its sign; exactly 0 becomes +kTiny.
float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }
}  // namespace

Camera* Camera::main() {
    // The first in creation order (instance ids grow with creation) among the live cameras.
    Camera* best = nullptr;
    for (Camera* camera : detail::MediaRuntime::Get().liveCameras) {
        GameObject& go = camera->gameObject();
        if (!detail::Findable(go, false, nullptr) || !go.CompareTag(kMainCameraTag)) continue;
        // Two cameras on one object tie on the object's id, so the component's id decides between
        // them.
        if (!best || go.GetInstanceID() < best->gameObject().GetInstanceID() ||
            (&go == &best->gameObject() && camera->GetInstanceID() < best->GetInstanceID())) {
            best = camera;
        }
    }
    return best;
}

float Camera::aspect() const {
    const Rect px = pixelRect();
    return px.width / NonZero(px.height);
}

Rect Camera::pixelRect() const {
    const auto& rt = detail::MediaRuntime::Get();
    const float w = static_cast<float>(rt.screenWidth);
    const float h = static_cast<float>(rt.screenHeight);
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

void Camera::SetVanishingPoint(Vector2 nearPlaneOffset) {
    vanishingPointOffset = nearPlaneOffset;
    vanishingPointSet = true;
}

void Camera::ResetProjectionMatrix() {
    vanishingPointOffset = Vector2::zero();
    vanishingPointSet = false;
}

Vector2 Camera::ViewportShift() const {
    if (!vanishingPointSet || orthographic) return Vector2::zero();
    // Height of the view's window on the near plane. With a near plane of 0.3 and a 60 degree view
    // it is 2 * 0.3 * tan(30) = 0.346, so an offset of 0.1 world units shifts viewport points by
    // about 0.29.
    const float nearHeight = NonZero(2 * nearClipPlane * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad));
    const float nearWidth = NonZero(nearHeight * aspect());
    return {vanishingPointOffset.x / nearWidth, vanishingPointOffset.y / nearHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * NonZero(local.z);
    halfHeight = NonZero(halfHeight);
    const float halfWidth = halfHeight * aspect();
    const Vector2 shift = ViewportShift();
    // With an orthographic size of 5, a point 2.5 above the axis lands at 2.5 / 10 + 0.5 = 0.75.
    return {local.x / (2 * halfWidth) + 0.5f - shift.x, local.y / (2 * halfHeight) + 0.5f - shift.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    float halfHeight = orthographicSize;
    // The depth is used as given, so a z of 0 on a perspective camera collapses every viewport
    // point to the camera's position.
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewport.z;
    const float halfWidth = halfHeight * aspect();
    const Vector2 shift = ViewportShift();
    const Vector3 local{(viewport.x + shift.x - 0.5f) * 2 * halfWidth, (viewport.y + shift.y - 0.5f) * 2 * halfHeight,
                        viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect px = pixelRect();
    const Vector3 v = WorldToViewportPoint(world);
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect px = pixelRect();
    return ViewportToWorldPoint(
        {(screen.x - px.x) / NonZero(px.width), (screen.y - px.y) / NonZero(px.height), screen.z});
}

void Camera::Awake() { detail::MediaRuntime::Get().EnsureInstalled(); }
void Camera::OnEnable() { detail::MediaRuntime::Get().Track(detail::MediaRuntime::Get().liveCameras, this); }
void Camera::OnDisable() { detail::MediaRuntime::Get().Untrack(detail::MediaRuntime::Get().liveCameras, this); }

}  // namespace engine
