/*
 * Works out the tint of a point by finding where it falls on the map's box and reading the picture
 * there. AssignTexture decides whether there is a picture to read: sampled is null when none is
 * set or its pixels fail to load, and both public queries branch on that. GetColorData uses Hit
 * for the coordinate and then Sample for the colour, while DrawAlpha needs only the hit.
 */
#include "camera/TintMap.h"

#include <algorithm>
#include <cmath>

#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Collider.h"
#include "engine/media/Physics.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Texture.h"

namespace Kelv {

using engine::Color;
using engine::Vector2;

namespace {

Color Lerp(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Color Times(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

}  // namespace

void TintMap::Awake() {
    AssignTexture(tintMapTexture);
    if (disableRenderer) {
        if (engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
    }
}

// Null keeps the present picture, so this can replace a picture but not remove it. Awake passes
// the configured one back in to load its pixels.
void TintMap::AssignTexture(engine::Texture* newTexture) {
    if (newTexture) tintMapTexture = newTexture;
    sampled = tintMapTexture;
    std::string error;
    if (sampled && !sampled->LoadPixels(error)) {
        KelvDebug::LogWarning("Tint map '" + gameObject().GetName() + "' cannot sample its picture (" + error +
                                  "): it tints by its colour modifier alone",
                              this);
        sampled = nullptr;
    }
}

bool TintMap::Hit(Vector2 position, Vector2& uv) const {
    const engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const float z = transform().position().z;
    engine::RaycastHit hit;
    // The ray starts 0.0005 before the object's z and ends 0.0005 behind it, so the box's surface
    // must lie within that span to be met.
    const engine::Ray ray{engine::Vector3(position.x, position.y, z - 0.0005f), engine::Vector3(0, 0, 1)};
    // Another collider met first counts as a miss, even if the box lies right behind it.
    if (!engine::Physics::Raycast(ray, 0.001f, ~0u, hit) || hit.collider != box) return false;
    const engine::Bounds b = box->bounds();
    const float w = b.max.x - b.min.x;
    const float h = b.max.y - b.min.y;
    // A flat box would divide by zero below; the negated tests turn away NaN as well.
    if (!(w > 0) || !(h > 0)) return false;
    uv = {(hit.point.x - b.min.x) / w, (hit.point.y - b.min.y) / h};
    return true;
}

// Needs a non-null sampled, which GetColorData checks before calling.
Color TintMap::Sample(Vector2 uv) const {
    const int w = sampled->width();
    const int h = sampled->height();
    const std::vector<std::uint8_t>& px = sampled->pixels();
    // Pixel centres; rows run from the top, the coordinate from the bottom.
    const float fx = std::clamp(uv.x * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
    // With 4 rows, uv.y 1 gives -0.5, clamped to row 0 at the top; uv.y 0.5 gives 1.5, an even mix
    // of rows 1 and 2.
    const float fy = std::clamp((1 - uv.y) * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    // In the last column or row the neighbour is the pixel itself, which keeps the read inside the
    // buffer.
    const int x1 = std::min(x0 + 1, w - 1);
    const int y1 = std::min(y0 + 1, h - 1);
    const auto at = [&](int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return Color(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f);
    };
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    return Lerp(Lerp(at(x0, y0), at(x1, y0), tx), Lerp(at(x0, y1), at(x1, y1), tx), ty);
}

Color TintMap::GetColorData(Vector2 position, float intensity, float alpha) const {
    const Color white = Color::white();
    const Color m = colorModifier;
    Vector2 uv;
    if (sampled && intensity > 0) {
        // A miss takes the whole modifier, however low the intensity.
        if (!Hit(position, uv)) return Color(m.r, m.g, m.b, alpha);
        const Color p = Sample(uv);
        if (intensity >= 1) return Color(p.r * m.r, p.g * m.g, p.b * m.b, alpha);
        // Picture red 0.4 times modifier red 0.5 is 0.2; at intensity 0.5 the result is 1 + (0.2 -
        // 1) * 0.5 = 0.6.
        const Color c = Lerp(white, Times(p, m), intensity);
        return Color(c.r, c.g, c.b, alpha);
    }
    // The clamp makes a negative intensity plain white. The blended alpha is dropped on the next
    // line.
    const Color c = Lerp(white, Times(Color(1, 1, 1, alpha), m), std::clamp(intensity, 0.0f, 1.0f));
    return Color(c.r, c.g, c.b, alpha);
}

float TintMap::DrawAlpha(Vector2 position, float intensity) const {
    if (!sampled || !(intensity > 0)) return 1;
    Vector2 uv;
    // With a modifier alpha of 0.5, a hit at intensity 0.4 gives 1, while a hit at intensity 1 or
    // a miss gives 0.5.
    if (!Hit(position, uv) || intensity >= 1) return colorModifier.a;
    return 1;
}

}  // namespace Kelv
