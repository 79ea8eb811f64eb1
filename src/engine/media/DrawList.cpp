/*
 * Hands out the frame's draw list and has the runtime build it when its frame stamp differs from
 * the current frame. Without a current Engine nothing is built and the list is returned as it
 * stands. Overlays are stored with the runtime as well as appended to the list, and CornersOf
 * gives a command's four corners from either form of placement.
 */
#include "engine/media/DrawList.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

namespace {

// Four equal corners, as in the all-zero default, mean that the quad was never filled in, so
// CornersOf falls back to the rect form.
bool SameCorners(const std::array<Vector2, 4>& q) {
    for (std::size_t i = 1; i < 4; ++i) {
        if (q[i].x != q[0].x || q[i].y != q[0].y) return false;
    }
    return true;
}

}  // namespace

std::array<Vector2, 4> CornersOf(const DrawCommand& cmd) {
    if (!SameCorners(cmd.quad)) return cmd.quad;
    const Vector2 c = cmd.rect.center();
    const float hw = cmd.rect.width * 0.5f;
    const float hh = cmd.rect.height * 0.5f;
    std::array<Vector2, 4> local = {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}};
    // Mirroring comes before the turn and leaves the index order alone, so entry 0 is still where
    // the source's top-left lands, now on the right.
    if (cmd.flipX) {
        for (Vector2& p : local) p.x = -p.x;
    }
    const float rad = cmd.rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    std::array<Vector2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        // With y growing downwards this turns clockwise on screen: at 90 degrees a point at (hw,
        // 0) from the centre goes to (0, hw), straight below it.
        out[i] = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
    }
    return out;
}

void DrawList::Clear() { items.clear(); }

const DrawList& DrawList::Current() {
    auto& rt = detail::MediaRuntime::Get();
    rt.EnsureInstalled();
    if (Engine::TryCurrent() && rt.drawList.frame != Time::frameCount()) rt.BuildDrawList();
    return rt.drawList;
}

const DrawList& DrawList::Rebuild() {
    auto& rt = detail::MediaRuntime::Get();
    rt.EnsureInstalled();
    if (Engine::TryCurrent()) rt.BuildDrawList();
    return rt.drawList;
}

void DrawList::AddOverlay(const DrawCommand& command) {
    auto& rt = detail::MediaRuntime::Get();
    rt.EnsureInstalled();
    // Built first when the render phase has not run yet, so the overlay is not lost to it.
    if (Engine::TryCurrent() && rt.drawList.frame != Time::frameCount()) rt.BuildDrawList();
    rt.overlays.push_back(command);
    rt.drawList.Add(command);
}

void DrawList::AddOverlay(const Texture* texture, Rect rect, Color color) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Quad;
    cmd.space = DrawSpace::Screen;
    cmd.texture = texture;
    cmd.color = color;
    cmd.rect = rect;
    cmd.quad = {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()}, Vector2{rect.xMax(), rect.yMax()},
                Vector2{rect.xMin(), rect.yMax()}};
    AddOverlay(cmd);
}

}  // namespace engine
