/*
 * Gives the tests a colour type with a distance and a printable form, builders for draw commands,
 * paths into the source tree and a skip macro. Tests draw commands from QuadAt or TextAt, read
 * pixels back as Rgba, compare them with Distance and print them with Show when they differ.
 */
#pragma once
// Shared by the window backend's tests: pixel comparison, hand-made draw commands and the
// skip when SDL cannot draw here.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/media/DrawList.h"

namespace sdl_test {

using Rgba = std::array<std::uint8_t, 4>;

// The build supplies the source root, so the paths do not depend on the directory the tests are
// run from.
inline const std::filesystem::path kSource = KELV_SOURCE_DIR;
inline const std::filesystem::path kDemo = kSource / "games/demo";
inline const std::string kBaseFont = (kSource / "games/base/fonts/DejaVuSans.ttf").string();

// Largest channel difference (alpha included).
inline int Distance(const Rgba& a, const Rgba& b) {
    // The channels are not added up: (0, 126, 1, 255) against (0, 128, 0, 255) gives 2, not 3.
    int d = 0;
    for (std::size_t i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

inline std::string Show(const Rgba& c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]) + ")";
}

// A quad given by its corners, as the draw list builds them.
inline engine::DrawCommand QuadAt(engine::Rect r, engine::Color color, const engine::Texture* texture = nullptr) {
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Quad;
    cmd.texture = texture;
    cmd.color = color;
    cmd.rect = r;
    // The order is top left, top right, bottom right, bottom left. Tests that turn or mirror a
    // quad replace these corners in the same order.
    cmd.quad = {engine::Vector2{r.xMin(), r.yMin()}, engine::Vector2{r.xMax(), r.yMin()},
                engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.xMin(), r.yMax()}};
    return cmd;
}

inline engine::DrawCommand TextAt(engine::Rect r, std::string_view text, float size, engine::TextAnchor alignment,
                                  engine::Color color) {
    engine::DrawCommand cmd = QuadAt(r, color);
    cmd.kind = engine::DrawKind::Text;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.alignment = alignment;
    return cmd;
}

}  // namespace sdl_test

// Use it directly in a test body: GTEST_SKIP returns from the function it stands in, so inside a
// helper the test would carry on.
#define SKIP_WITHOUT_SDL(offscreen)                                                             \
    do {                                                                                        \
        if (!(offscreen).ok()) GTEST_SKIP() << "SDL cannot draw here: " << (offscreen).error(); \
    } while (0)
