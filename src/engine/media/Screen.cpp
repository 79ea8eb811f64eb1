/*
 * Reads the screen size held in MediaRuntime and sets it, either at once or as a pending pair for
 * later.
 */
#include "engine/media/Screen.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/media/MediaRuntime.h"

namespace engine {

int Screen::width() { return detail::MediaRuntime::Get().screenWidth; }
int Screen::height() { return detail::MediaRuntime::Get().screenHeight; }
bool Screen::IsLandscape() { return width() > height(); }

void Screen::SetSize(int w, int h) {
    auto& rt = detail::MediaRuntime::Get();
    rt.EnsureInstalled();
    w = std::max(w, 1);
    h = std::max(h, 1);
    // sizePending is cleared here too, so a size queued earlier does not stay marked after this
    // direct one.
    if (!Engine::TryCurrent() || Time::frameCount() == 0) {
        rt.screenWidth = w;
        rt.screenHeight = h;
        rt.sizePending = false;
        return;
    }
    rt.pendingWidth = w;
    rt.pendingHeight = h;
    rt.sizePending = true;
}

}  // namespace engine
