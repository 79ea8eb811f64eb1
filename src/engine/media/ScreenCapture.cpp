/*
 * Turns the current draw list into a texture, through the installed capturer or by filling a
 * buffer with the clear colour.
 */
#include "engine/media/ScreenCapture.h"

#include <utility>

#include "engine/media/DrawList.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

// The function-local static is built on first use, so a capturer can be installed even during
// static initialisation.
ScreenCapture::Capturer& Installed() {
    static ScreenCapture::Capturer capturer;
    return capturer;
}

}  // namespace

void ScreenCapture::SetCapturer(Capturer capturer) { Installed() = std::move(capturer); }

bool ScreenCapture::HasCapturer() { return static_cast<bool>(Installed()); }

std::unique_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    const DrawList& list = DrawList::Current();
    const int width = list.screenWidth > 0 ? list.screenWidth : 1;
    const int height = list.screenHeight > 0 ? list.screenHeight : 1;
    std::vector<std::uint8_t> rgba;
    // A capturer may fail after writing some pixels; the resize and fill below replace whatever it
    // left.
    if (!Installed() || !Installed()(list, width, height, rgba)) {
        std::uint8_t fill[4];
        list.clearColor.ToRGBA8(fill);
        // Alpha is forced to full, so the placeholder is opaque even when the clear colour is not.
        fill[3] = 255;
        rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) rgba[i + c] = fill[c];
        }
    }
    return Texture::FromPixels("ScreenCapture", width, height, std::move(rgba));
}

}  // namespace engine
