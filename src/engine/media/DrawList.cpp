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

}  // namespace engine
