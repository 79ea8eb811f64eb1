#pragma once
// Frames drawn without any display: SDL's software renderer on a memory surface, written out as
// PNG files. Needs no video driver (SDL_VIDEODRIVER may be unset, "dummy" or "offscreen") and
// no window; used by screenshots of replays and of headless play.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class DrawList;

class OffscreenRenderer {
public:
    // A surface of width x height (sizes below 1 read as 1). ok() is false, with error(), when
    // SDL cannot make one.
    OffscreenRenderer(int width, int height, SdlRenderOptions options = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer != nullptr; }
    const std::string& error() const { return failure; }
    int width() const;
    int height() const;

    // Draws the list 1:1; a list of another screen size first resizes the surface to it.
    void Render(const DrawList& list);
    // Draws the list into `view`'s area of the surface as it is, borders and all, as a window
    // of the surface's size would show it.
    void Render(const DrawList& list, const Letterbox& view);
    // RGBA bytes of a pixel (top-left origin); transparent black outside the surface.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    // Writes the surface as a PNG file (through a temporary file beside it, so a failed write
    // never leaves half a picture); creates missing folders. False with a reason.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    const SdlRenderer* drawer() const { return renderer.get(); }

    // The current Engine's frame as it stands now (the draw list rebuilt from the scene, at the
    // Screen's size), written to `path`.
    static bool SaveCurrentFrame(const std::string& path, std::string* error = nullptr);

    // All pixels as RGBA bytes, rows from the top.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // Makes screen captures (ScreenCapture) paint through a software renderer like this one, in
    // the window and headless alike. Idempotent.
    static void InstallScreenCapture();

private:
    bool Make(int width, int height, std::string& why);
    void Free();

    SdlRenderOptions options;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* software = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::string failure;
};

}  // namespace engine
