#include "engine/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;

float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }
}  // namespace

Camera* Camera::main() {
    // The first in creation order (instance ids grow with creation) among the live cameras.
    Camera* best = nullptr;
    for (Camera* camera : detail::MediaRuntime::Get().liveCameras) {
        GameObject& go = camera->gameObject();
        if (!detail::Findable(go, false, nullptr) || !go.CompareTag(kMainCameraTag)) continue;
        if (!best || go.GetInstanceID() < best->gameObject().GetInstanceID() ||
            (&go == &best->gameObject() && camera->GetInstanceID() < best->GetInstanceID())) {
            best = camera;
        }
    }
    return best;
}

float Camera::aspect() const {
    const auto& rt = detail::MediaRuntime::Get();
    return static_cast<float>(rt.screenWidth) / static_cast<float>(rt.screenHeight);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * NonZero(local.z);
    halfHeight = NonZero(halfHeight);
    const float halfWidth = halfHeight * aspect();
    return {local.x / (2 * halfWidth) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewport.z;
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const auto& rt = detail::MediaRuntime::Get();
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(rt.screenWidth), v.y * static_cast<float>(rt.screenHeight), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const auto& rt = detail::MediaRuntime::Get();
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(rt.screenWidth), screen.y / static_cast<float>(rt.screenHeight), screen.z});
}

void Camera::Awake() { detail::MediaRuntime::Get().EnsureInstalled(); }
void Camera::OnEnable() { detail::MediaRuntime::Get().Track(detail::MediaRuntime::Get().liveCameras, this); }
void Camera::OnDisable() { detail::MediaRuntime::Get().Untrack(detail::MediaRuntime::Get().liveCameras, this); }

}  // namespace engine
