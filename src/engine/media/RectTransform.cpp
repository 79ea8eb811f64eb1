/*
 * Answers where a UI element lies, in its own units and in screen pixels. Queries resolve a fresh
 * layout through ResolveLayout, then either push the local rect's corners out to the screen or
 * pull a screen point back into local space. Reading the layout also syncs anchoredPosition with
 * the Transform, so some methods call rect() and drop its result.
 */
#include "engine/media/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/media/Canvas.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

Rect RectTransform::rect() const {
    detail::UiLayout layout;
    if (detail::ResolveLayout(gameObject(), layout)) return layout.localRect;
    // Off-canvas: anchors resolve against nothing, so the size is sizeDelta alone.
    return Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
}

// Works on the difference, so the anchor span need not be known: with a span of 300 and sizeDelta
// -20 the size is 280, and asking for 200 gives sizeDelta -100.
void RectTransform::SetSize(Vector2 value) {
    const Vector2 current = size();
    sizeDelta = sizeDelta + (value - current);
}

Vector2 RectTransform::GetAnchoredPosition() const {
    (void)rect();
    return anchoredPosition;
}

// The write must come before rect(), whose sync then moves the Transform to match.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    (void)rect();
}

Canvas* RectTransform::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

namespace {

Rect BoundsOf(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool ToLocal(const detail::UiLayout& layout, Vector2 screenPoint, Vector2& local) {
    detail::Affine2 inverse;
    if (!layout.toCanvas.Inverse(inverse)) return false;
    const auto& rt = detail::MediaRuntime::Get();
    const float s = layout.canvas->scaleFactor();
    // Canvas space has its origin at the screen centre: on a 1920x1080 screen with scale factor 2,
    // pixel (1160, 640) becomes (100, 50).
    const Vector2 canvasPoint{(screenPoint.x - static_cast<float>(rt.screenWidth) * 0.5f) / s,
                              (screenPoint.y - static_cast<float>(rt.screenHeight) * 0.5f) / s};
    local = inverse.Apply(canvasPoint);
    return true;
}

}  // namespace

bool RectTransform::GetScreenCorners(std::array<Vector2, 4>& corners) const {
    detail::UiLayout layout;
    if (!detail::ResolveLayout(gameObject(), layout)) return false;
    const Rect& r = layout.localRect;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const float h = static_cast<float>(detail::MediaRuntime::Get().screenHeight);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 s = detail::CanvasToScreen(*layout.canvas, layout.toCanvas.Apply(local[i]));
        // CanvasToScreen's y runs upwards from the bottom, so it is flipped for the top-left
        // origin.
        corners[i] = {s.x, h - s.y};
    }
    return true;
}

Rect RectTransform::GetScreenRect() const {
    std::array<Vector2, 4> c;
    return GetScreenCorners(c) ? BoundsOf(c) : Rect();
}

Rect RectTransform::GetScreenRectBottomLeft() const {
    std::array<Vector2, 4> c;
    if (!GetScreenCorners(c)) return {};
    const Rect top = BoundsOf(c);
    const float h = static_cast<float>(detail::MediaRuntime::Get().screenHeight);
    // The box's lower edge, yMax when y runs down, becomes the smallest y: with height 1080, a box
    // from 100 to 150 starts at 930.
    return Rect(top.x, h - top.yMax(), top.width, top.height);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    detail::UiLayout layout;
    return detail::ResolveLayout(gameObject(), layout) && ToLocal(layout, screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    detail::UiLayout layout;
    return detail::ResolveLayout(gameObject(), layout) && detail::LayoutContainsScreenPoint(layout, screenPoint);
}

// Testing in local space keeps rotated elements exact; a transform without an inverse contains no
// point.
bool detail::LayoutContainsScreenPoint(const UiLayout& layout, Vector2 screenPoint) {
    Vector2 local;
    return ToLocal(layout, screenPoint, local) && layout.localRect.Contains(local);
}

void RectTransform::Awake() { (void)rect(); }

}  // namespace engine
