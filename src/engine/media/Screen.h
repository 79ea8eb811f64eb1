#pragma once
// The screen (window or device surface) in pixels. The backend sets its size; headless runs keep
// the configured size. Width and height are never 0.
//
// Decided: a size set while frames run becomes visible at the next frame's input phase, so that
// every callback of one frame sees one size. Before the first frame (while a game is being set
// up) a new size is visible at once.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width();
    static int height();
    // Wider than tall (a square screen is portrait).
    static bool IsLandscape();

    // For backends and test drivers. Values below 1 read as 1.
    static void SetSize(int width, int height);
};

}  // namespace engine
