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
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (!detail::Findable(*go, false, nullptr) || !go->CompareTag(kMainCameraTag)) continue;
        for (std::size_t k = 0, m = go->ComponentCount(); k < m; ++k) {
            auto* camera = dynamic_cast<Camera*>(go->GetComponentAt(k));
            if (camera && camera->enabled()) return camera;
        }
    }
    return nullptr;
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

}  // namespace engine
