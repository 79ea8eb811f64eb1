#pragma once
// Draws one frame's DrawList on an SDL renderer (a window's or a software one on a surface).
//
// - Every command is drawn as two textured triangles through its four corners, so position,
//   scale, rotation, mirroring and shear come out exactly as the draw list placed them. The
//   colour multiplies the picture (or fills the quad when there is no picture), alpha blended.
// - Pictures are loaded from their PNG files on first use and kept per Texture asset. A file
//   that cannot be loaded is reported once and drawn as a magenta quad.
// - Text: the command's font, or the default font (see DefaultFontPath) when it has none,
//   rasterised at the command's pixel size and wrapped at its rect's width, then placed by the
//   nine-way alignment inside the rect. Rendered runs are kept in a bounded cache keyed by
//   font, size, wrap width, alignment and string; the colour is applied when drawing, so a
//   text that only changes colour costs nothing. A font that cannot be opened is reported once
//   and its text drawn as one box per character.
// - Draw() with a Letterbox clears the whole target to black (the borders), fills the game's
//   area with the list's clear colour and clips everything to that area.
//
// The SdlRenderer keeps textures made by `target`: destroy it before the SDL_Renderer.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/backend/sdl/Letterbox.h"

struct SDL_Renderer;

namespace engine {

class DrawList;

struct SdlRenderOptions {
    // Empty: SdlRenderer::DefaultFontPath().
    std::string defaultFont;
    // Rendered text runs kept (at least 1).
    std::size_t textCacheEntries = 256;
};

class SdlRenderer {
public:
    using Options = SdlRenderOptions;
    // Larger sizes are drawn at this size: a typo in design data must not allocate gigabytes.
    static constexpr int kMaxFontPixels = 512;

    // `target` is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* target, Options options = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list into `view`'s area of the target (window units = target pixels).
    void Draw(const DrawList& list, const Letterbox& view);
    // Draws the list 1:1 into a target the size of the list's screen.
    void Draw(const DrawList& list);

    std::size_t cachedTextures() const;
    std::size_t cachedTexts() const;
    // Some text was drawn as boxes because its font could not be opened.
    bool usedFallbackFont() const;

    // The font used for text without a font of its own: the path set here (the program sets
    // the game's base font), else $KELV_BASE_DIR/fonts/DejaVuSans.ttf, else none (boxes).
    static void SetDefaultFontPath(std::string path);
    static std::string DefaultFontPath();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
