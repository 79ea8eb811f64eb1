#include "engine/media/DrawList.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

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
