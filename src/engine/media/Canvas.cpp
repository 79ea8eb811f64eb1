/*
 * Derives the canvas's scale and size from the runtime's current screen size on each call, with
 * nothing cached, so a resize shows at the next query. The hierarchy queries walk up the parents,
 * and the enable hooks keep the runtime's list of canvases current.
 */
#include "engine/media/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/media/Camera.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

float Canvas::scaleFactor() const {
    const auto& rt = detail::MediaRuntime::Get();
    const float w = static_cast<float>(rt.screenWidth);
    const float h = static_cast<float>(rt.screenHeight);
    const bool useX = referenceResolution.x > 0;
    const bool useY = referenceResolution.y > 0;
    // The smaller ratio wins: a 1440 x 1920 screen against 720 x 1280 gives min(2, 1.5) = 1.5, and
    // size() is then 960 x 1280.
    if (useX && useY) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    if (useX) return w / referenceResolution.x;
    if (useY) return h / referenceResolution.y;
    return 1;
}

Vector2 Canvas::size() const {
    const auto& rt = detail::MediaRuntime::Get();
    const float s = scaleFactor();
    return {static_cast<float>(rt.screenWidth) / s, static_cast<float>(rt.screenHeight) / s};
}

Camera* Canvas::GetCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.Get();
    // A camera already on its way out counts as none, so callers never receive one that is being
    // destroyed.
    return camera && !camera->IsBeingDestroyed() ? camera : nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The walk goes on after a match, so the last canvas found is the outermost.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

void Canvas::Awake() { detail::MediaRuntime::Get().EnsureInstalled(); }
void Canvas::OnEnable() { detail::MediaRuntime::Get().Track(detail::MediaRuntime::Get().liveCanvases, this); }
void Canvas::OnDisable() { detail::MediaRuntime::Get().Untrack(detail::MediaRuntime::Get().liveCanvases, this); }

void Canvas::OnRemapReferences(const CloneMap& map) { map.Remap(worldCamera); }

}  // namespace engine
