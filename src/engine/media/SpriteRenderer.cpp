/*
 * Works out a sprite's world corners and tinted colour, and registers the renderer with
 * MediaRuntime's liveSprites while it is enabled.
 */
#include "engine/media/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Material.h"
#include "engine/media/MediaRuntime.h"
#include "engine/media/Sprite.h"

namespace engine {

bool SpriteRenderer::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    if (!sprite) return false;
    const Vector2 size = sprite->worldSize();
    const Vector2 pivot = sprite->pivot();
    // Edges are offsets from the pivot in world units: size 2 x 1 with pivot (0.25, 0) gives left
    // -0.5, right 1.5, bottom 0 and top 1.
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    // Flips mirror about the pivot, which is the object's position.
    if (flipX) {
        // In the same example left becomes 0.5 and right -1.5. Corner 0 is still the picture's own
        // top-left, now on the right, so a flip reverses the winding.
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Transform& t = transform();
    corners[0] = t.TransformPoint({left, top, 0});
    corners[1] = t.TransformPoint({right, top, 0});
    corners[2] = t.TransformPoint({right, bottom, 0});
    corners[3] = t.TransformPoint({left, bottom, 0});
    return true;
}

Color SpriteRenderer::DrawnColor() const {
    // An empty list or a null first entry leaves the colour plain. drawAlpha is not included in
    // the result.
    if (materials.empty() || !materials.front()) return color;
    const Color& tint = materials.front()->color;
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

void SpriteRenderer::Awake() { detail::MediaRuntime::Get().EnsureInstalled(); }
void SpriteRenderer::OnEnable() { detail::MediaRuntime::Get().Track(detail::MediaRuntime::Get().liveSprites, this); }
void SpriteRenderer::OnDisable() { detail::MediaRuntime::Get().Untrack(detail::MediaRuntime::Get().liveSprites, this); }

}  // namespace engine
