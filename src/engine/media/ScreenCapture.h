#pragma once
// Screen capture: the picture the screen shows now, as a texture of the screen's size in pixels
// (RGBA, top-left origin), for cross-fades and save screenshots.
//
// A backend that can draw installs a capturer that paints a draw list into pixels; the capture
// then paints DrawList::Current() (this frame's list with its overlays). Without a capturer (the
// headless backend) the capture is a placeholder of the right size filled with the list's
// clear colour, so callers always receive a texture and headless runs stay deterministic.
// The capturer is process-wide and survives Engine resets.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Texture;

class ScreenCapture {
public:
    // Paints `list` at width x height into `rgba` (resized by the capturer); false on failure.
    using Capturer = std::function<bool(const DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba)>;

    static void SetCapturer(Capturer capturer);
    static bool HasCapturer();

    // Never null. The texture is named "ScreenCapture".
    static std::unique_ptr<Texture> CaptureScreenshotAsTexture();
};

}  // namespace engine
