/*
 * Paints draw lists into a plain memory surface and hands the result out as single pixels, an RGBA
 * buffer or a PNG file. Make builds three things in order, the surface, SDL's software renderer on
 * it and the SdlRenderer on top; Free takes them down in reverse. When a step fails, the reason
 * stays in `failure`, `renderer` stays null, and drawing does nothing until a later Make succeeds.
 * The two static entry points build a short-lived instance for each picture.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/media/DrawList.h"
#include "engine/media/Screen.h"
#include "engine/media/ScreenCapture.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, SdlRenderOptions opts) : options(std::move(opts)) {
    Make(std::max(width, 1), std::max(height, 1), failure);
}

OffscreenRenderer::~OffscreenRenderer() { Free(); }

void OffscreenRenderer::Free() {
    renderer.reset();  // its textures belong to the software renderer
    if (software) SDL_DestroyRenderer(software);
    if (surface) SDL_FreeSurface(surface);
    software = nullptr;
    surface = nullptr;
}

bool OffscreenRenderer::Make(int width, int height, std::string& why) {
    // Rebuilding starts from nothing, so a failed resize leaves no surface at all: sizes read as 0
    // and SavePng reports the reason kept in `failure`.
    Free();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        why = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
              " picture: " + SDL_GetError();
        return false;
    }
    software = SDL_CreateSoftwareRenderer(surface);
    if (!software) {
        why = std::string("cannot start the software renderer: ") + SDL_GetError();
        Free();
        return false;
    }
    renderer = std::make_unique<SdlRenderer>(software, options);
    why.clear();
    return true;
}

int OffscreenRenderer::width() const { return surface ? surface->w : 0; }
int OffscreenRenderer::height() const { return surface ? surface->h : 0; }

void OffscreenRenderer::Render(const DrawList& list) {
    // A list without a positive screen size keeps the present surface. A resize drops the
    // SdlRenderer with its cached textures and fonts, so lists of alternating sizes load them
    // again each time.
    if (list.screenWidth > 0 && list.screenHeight > 0 &&
        (list.screenWidth != width() || list.screenHeight != height())) {
        Make(list.screenWidth, list.screenHeight, failure);
    }
    if (!renderer) return;
    renderer->Draw(list);
    // SDL queues draw calls; without the flush the surface's bytes could still lack this frame
    // when Pixel, ReadPixels or SavePng look at them.
    SDL_RenderFlush(software);
}

void OffscreenRenderer::Render(const DrawList& list, const Letterbox& view) {
    if (!renderer) return;
    renderer->Draw(list, view);
    SDL_RenderFlush(software);
}

std::array<std::uint8_t, 4> OffscreenRenderer::Pixel(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which may exceed width * 4. With a pitch of 40, pixel (3, 2)
    // starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    std::array<std::uint8_t, 4> rgba{};
    SDL_GetRGBA(value, surface->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    return rgba;
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!surface) return fail("no picture to save: " + failure);
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.has_parent_path()) {
        std::string why;
        if (!Files::CreateDirectories(target.parent_path(), &why)) return fail(why);
    }
    const std::string temporary = path + ".tmp";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return fail("cannot write '" + path + "': " + IMG_GetError());
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return fail("cannot write '" + path + "': " + ec.message());
    }
    return true;
}

bool OffscreenRenderer::SaveCurrentFrame(const std::string& path, std::string* error) {
    // The list is rebuilt before the sizes are read, and a surface of another size would still
    // follow the list's own in Render.
    const DrawList& list = DrawList::Rebuild();
    OffscreenRenderer offscreen(Screen::width(), Screen::height());
    if (!offscreen.ok()) {
        if (error) *error = offscreen.error();
        return false;
    }
    offscreen.Render(list);
    return offscreen.SavePng(path, error);
}

void OffscreenRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    rgba.clear();
    if (!surface) return;
    rgba.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4);
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A. Rows are packed without padding.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ABGR8888, rgba.data(), surface->w * 4);
}

void OffscreenRenderer::InstallScreenCapture() {
    // A capturer installed earlier, by whomever, stays in place.
    if (ScreenCapture::HasCapturer()) return;
    ScreenCapture::SetCapturer([](const DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba) {
        OffscreenRenderer offscreen(width, height);
        if (!offscreen.ok()) return false;
        offscreen.Render(list);
        offscreen.ReadPixels(rgba);
        return !rgba.empty();
    });
}

}  // namespace engine
