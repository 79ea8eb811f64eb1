/*
 * Draws short command lists into an offscreen picture and reads single pixels back to check fills,
 * rotated quads, pictures, text and letterboxing. The fixture holds the draw list, the engine and
 * a scratch folder; a test fills the list, renders it and compares colours with a small tolerance
 * for rounding. The renderer must be checked with SKIP_WITHOUT_SDL before it is used, also before
 * TwoColourPicture, which draws with a renderer of its own. Tests that draw several cases clear
 * the list in between, since commands pile up otherwise.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

using sdl_test::Distance;
using sdl_test::QuadAt;
using sdl_test::Rgba;
using sdl_test::Show;
using sdl_test::TextAt;

namespace fs = std::filesystem;

class SdlRendererTest : public ::testing::Test {
protected:
    // Empties the log so that reports can be counted from zero, and sets a 100 x 100 black screen
    // that matches most of the renderers here. Tests with another size change the list themselves.
    // mkdtemp writes the final name over the X characters in place, which is why it gets the
    // string's own buffer; scratch is set only when the folder was made.
    void SetUp() override {
        Log::SetConsole(false);
        Log::Clear();
        list.screenWidth = 100;
        list.screenHeight = 100;
        list.clearColor = Color::black();
        std::string pattern = (fs::temp_directory_path() / "kelv-sdl-XXXXXX").string();
        if (::mkdtemp(pattern.data())) scratch = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // Bounding box of the pixels in `area` that are not the clear colour.
    struct Box {
        // The minimums start huge and the maximums at -1, so the first inked pixel sets all four.
        // While count is 0 the box means nothing.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    };
    // Scans whole pixels, leaving out the right and bottom edges of the area. The background is
    // fixed as opaque black, so this works only with a black clear colour. A pixel counts as ink
    // when some channel differs by 40 or more: a grey of 39 is skipped, which leaves out the
    // faintest smoothed edges of letters.
    static Box Inked(const OffscreenRenderer& r, Rect area) {
        Box b;
        for (int y = int(area.yMin()); y < int(area.yMax()); ++y) {
            for (int x = int(area.xMin()); x < int(area.xMax()); ++x) {
                if (Distance(r.Pixel(x, y), {0, 0, 0, 255}) < 40) continue;
                b.minX = std::min(b.minX, x), b.minY = std::min(b.minY, y);
                b.maxX = std::max(b.maxX, x), b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
        }
        return b;
    }

    // A 4 x 2 picture: left half red, right half blue, drawn and saved by the renderer itself.
    std::unique_ptr<Texture> TwoColourPicture() {
        // The renderer and the list have the same size, so one game pixel is one picture pixel and
        // the colours meet exactly at x 2.
        OffscreenRenderer maker(4, 2);
        DrawList art;
        art.screenWidth = 4;
        art.screenHeight = 2;
        art.Add(QuadAt({0, 0, 2, 2}, Color::red()));
        art.Add(QuadAt({2, 0, 2, 2}, Color::blue()));
        maker.Render(art);
        const std::string path = (scratch / "two.png").string();
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so failures are only
        // recorded here and callers assert the returned pointer.
        EXPECT_TRUE(maker.SavePng(path, &error)) << error;
        auto texture = Texture::LoadFromFile(path, error);
        EXPECT_TRUE(texture) << error;
        return texture;
    }

    Engine eng;
    DrawList list;
    fs::path scratch;
};

// The quad covers 10 to 30 on both axes, so (20, 20) is its middle and (5, 5) is outside.
// Half-transparent green over black gives 0.5 * 255 = 127.5, stored near 128, while the result
// stays opaque. Colour {2, 0.5, 0, 3} has to be limited to 1 in red and alpha, giving (255, 128,
// 0, 255).
TEST_F(SdlRendererTest, FillsBlendOverTheClearColourAndClampTheirColour) {
    struct Case {
        const char* what;
        Color color;
        Vector2 probe;
        Rgba expected;
    };
    const Case cases[] = {
        {"opaque fill inside", Color::red(), {20, 20}, {255, 0, 0, 255}},
        {"outside shows the clear colour", Color::red(), {5, 5}, {0, 0, 0, 255}},
        {"half alpha blends", {0, 1, 0, 0.5f}, {20, 20}, {0, 128, 0, 255}},
        {"zero alpha draws nothing", {1, 1, 1, 0}, {20, 20}, {0, 0, 0, 255}},
        {"channels above 1 clamp", {2, 0.5f, 0, 3}, {20, 20}, {255, 128, 0, 255}},
    };
    OffscreenRenderer r(100, 100);
    SKIP_WITHOUT_SDL(r);
    for (const Case& c : cases) {
        list.Clear();
        list.Add(QuadAt({10, 10, 20, 20}, c.color));
        r.Render(list);
        const Rgba got = r.Pixel(int(c.probe.x), int(c.probe.y));
        EXPECT_LE(Distance(got, c.expected), 2) << c.what << ": " << Show(got);
    }
}

TEST_F(SdlRendererTest, RotatedQuadsTurnClockwiseAboutTheirCentreInBothForms) {
    OffscreenRenderer r(100, 100);
    SKIP_WITHOUT_SDL(r);
    auto picture = TwoColourPicture();
    ASSERT_TRUE(picture);
    // A 60 x 20 bar, red left and blue right, turned a quarter clockwise about (50, 50): red
    // on top, blue below.
    DrawCommand byRect;
    // This form gives the unturned rectangle and an angle, and leaves quad unset.
    byRect.texture = picture.get();
    byRect.rect = {20, 40, 60, 20};
    byRect.rotation = 90;
    DrawCommand byCorners = QuadAt({20, 40, 60, 20}, Color::white(), picture.get());
    // The corners follow the picture's own order: top left, top right, bottom right, bottom left.
    // With y pointing down, a clockwise quarter turn takes an offset (dx, dy) from the centre to
    // (-dy, dx). The top left (20, 40) is (-30, -10) from (50, 50), becomes (10, -30) and lands on
    // (60, 20).
    byCorners.quad = {Vector2{60, 20}, Vector2{60, 80}, Vector2{40, 80}, Vector2{40, 20}};
    for (const DrawCommand& cmd : {byRect, byCorners}) {
        list.Clear();
        list.Add(cmd);
        r.Render(list);
        // The turned bar covers x 40 to 60 and y 20 to 80. Points (25, 50) and (75, 50) lie inside
        // the unturned bar, so finding black there shows that it really turned.
        EXPECT_LE(Distance(r.Pixel(50, 30), {255, 0, 0, 255}), 2) << Show(r.Pixel(50, 30));
        EXPECT_LE(Distance(r.Pixel(50, 70), {0, 0, 255, 255}), 2) << Show(r.Pixel(50, 70));
        EXPECT_LE(Distance(r.Pixel(25, 50), {0, 0, 0, 255}), 2) << Show(r.Pixel(25, 50));
        EXPECT_LE(Distance(r.Pixel(75, 50), {0, 0, 0, 255}), 2) << Show(r.Pixel(75, 50));
    }
}

// The 4 x 2 picture is stretched to 80 x 40, so its colours meet at x 50 and the probes at 20 and
// 80 stay clear of any blending at the seam. The source rectangle is in picture pixels. A tint
// multiplies: red at 0.5 gives about 128, and blue keeps its full value.
TEST_F(SdlRendererTest, PicturesShowTheirSourcePartMirroredAndTinted) {
    OffscreenRenderer r(100, 100);
    SKIP_WITHOUT_SDL(r);
    auto picture = TwoColourPicture();
    ASSERT_TRUE(picture);
    struct Case {
        const char* what;
        Rect source;  // empty: the whole picture
        bool mirrored;
        Color tint;
        Rgba left, right;
    };
    const Case cases[] = {
        {"whole picture", {}, false, Color::white(), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"its right half", {2, 0, 2, 2}, false, Color::white(), {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"mirrored", {}, true, Color::white(), {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"tinted", {}, false, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        list.Clear();
        DrawCommand cmd = QuadAt({10, 10, 80, 40}, c.tint, picture.get());
        cmd.source = c.source;
        // Mirroring is expressed by swapping the left and right corners. The picture's left edge
        // then lands on x 90 and its right edge on x 10, over the same area.
        if (c.mirrored) cmd.quad = {Vector2{90, 10}, Vector2{10, 10}, Vector2{10, 50}, Vector2{90, 50}};
        list.Add(cmd);
        r.Render(list);
        EXPECT_LE(Distance(r.Pixel(20, 30), c.left), 2) << c.what << " left: " << Show(r.Pixel(20, 30));
        EXPECT_LE(Distance(r.Pixel(80, 30), c.right), 2) << c.what << " right: " << Show(r.Pixel(80, 30));
    }
    // All the cases used the same texture, so it is cached once, whatever the source part,
    // mirroring or tint.
    EXPECT_EQ(r.drawer()->cachedTextures(), 1u);
}

TEST_F(SdlRendererTest, AnUnreadablePictureIsReportedOnceAndDrawnMagenta) {
    OffscreenRenderer r(100, 100);
    SKIP_WITHOUT_SDL(r);
    Texture ghost("ghost", (scratch / "ghost.png").string(), 8, 8);
    list.Add(QuadAt({10, 10, 20, 20}, Color::white(), &ghost));
    r.Render(list);
    r.Render(list);
    EXPECT_LE(Distance(r.Pixel(20, 20), {255, 0, 255, 255}), 2) << Show(r.Pixel(20, 20));
    std::size_t reports = 0;
    for (const LogLine& line : Log::Lines()) reports += line.text.find("ghost.png") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

TEST_F(SdlRendererTest, TextSitsWhereItsAlignmentPutsItInsideItsRect) {
    OffscreenRenderer r(200, 100, {.defaultFont = sdl_test::kBaseFont});
    SKIP_WITHOUT_SDL(r);
    // The list must match the wider renderer, so that a text position in game pixels is also a
    // pixel position in the result. The height of 100 comes from SetUp.
    list.screenWidth = 200;
    struct Case {
        TextAnchor anchor;
        // Near means within 20 pixels of the edge: x below 20 or above 180, y below 20 or above
        // 80.
        bool left, top, right, bottom;  // which rect edges the ink is near
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, true, true, false, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, false, true, true},
    };
    const Rect rect{0, 0, 200, 100};
    for (const Case& c : cases) {
        list.Clear();
        list.Add(TextAt(rect, "Wq", 24, c.anchor, Color::white()));
        r.Render(list);
        const auto ink = Inked(r, rect);
        // Without this, an empty box would pass the four edge checks for MiddleCenter, because its
        // starting values are near no edge.
        ASSERT_GT(ink.count, 30) << int(c.anchor);
        EXPECT_EQ(ink.minX < 20, c.left) << int(c.anchor) << " minX " << ink.minX;
        EXPECT_EQ(ink.minY < 20, c.top) << int(c.anchor) << " minY " << ink.minY;
        EXPECT_EQ(ink.maxX > 180, c.right) << int(c.anchor) << " maxX " << ink.maxX;
        EXPECT_EQ(ink.maxY > 80, c.bottom) << int(c.anchor) << " maxY " << ink.maxY;
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100, 6);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 50, 8);
        }
    }
}

TEST_F(SdlRendererTest, TextColourIsAppliedWithoutANewRunAndTheCacheStaysBounded) {
    OffscreenRenderer r(100, 100, {.defaultFont = sdl_test::kBaseFont, .textCacheEntries = 3});
    SKIP_WITHOUT_SDL(r);
    const Rect rect{0, 0, 100, 100};
    // Highest value of one channel over the whole picture; 0 is red and 2 is blue.
    auto brightest = [&](int channel) {
        int best = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) best = std::max(best, int(r.Pixel(x, y)[std::size_t(channel)]));
        return best;
    };
    for (Color c : {Color::red(), Color::blue()}) {
        list.Clear();
        list.Add(TextAt(rect, "88", 40, TextAnchor::MiddleCenter, c));
        r.Render(list);
    }
    // The same text at the same size in two colours leaves one cached run, so colour must not be
    // part of what identifies a run; it is applied when drawing.
    EXPECT_EQ(r.drawer()->cachedTexts(), 1u);
    EXPECT_EQ(brightest(0), 0);  // no red left from the first colour
    EXPECT_GT(brightest(2), 240);

    // With the run left from above, six different texts pass through a cache of three. The count
    // must end at the limit, and drawing the first word again has to work after it was pushed out.
    const std::vector<std::string> words = {"one", "two", "three", "four", "five"};
    for (const std::string& w : words) {
        list.Clear();
        list.Add(TextAt(rect, w, 20, TextAnchor::UpperLeft, Color::white()));
        r.Render(list);
    }
    EXPECT_EQ(r.drawer()->cachedTexts(), 3u);
    // An evicted run is simply made again.
    list.Clear();
    list.Add(TextAt(rect, words[0], 20, TextAnchor::UpperLeft, Color::white()));
    r.Render(list);
    EXPECT_GT(Inked(r, rect).count, 20);
}

TEST_F(SdlRendererTest, TextWithoutAUsableFontIsDrawnAsBoxesAndReported) {
    // The name lies in the fresh scratch folder and is never written there, so the font cannot be
    // found. The same path must appear in the warning.
    const std::string missing = (scratch / "nofont.ttf").string();
    OffscreenRenderer r(100, 100, {.defaultFont = missing});
    SKIP_WITHOUT_SDL(r);
    list.Add(TextAt({0, 0, 100, 100}, "AB", 20, TextAnchor::UpperLeft, Color::green()));
    r.Render(list);
    EXPECT_TRUE(r.drawer()->usedFallbackFont());
    EXPECT_LE(Distance(r.Pixel(6, 12), {0, 255, 0, 255}), 2) << Show(r.Pixel(6, 12));  // inside the first box
    EXPECT_LE(Distance(r.Pixel(6, 40), {0, 0, 0, 255}), 2);                            // below the line
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, missing));
    EXPECT_TRUE(Log::Contains("boxes"));
}

TEST_F(SdlRendererTest, ALetterboxedFrameHasBlackBordersAndClipsToTheGame) {
    OffscreenRenderer r(300, 300);
    SKIP_WITHOUT_SDL(r);
    list.screenWidth = 100;
    list.screenHeight = 200;
    list.clearColor = Color::grey();
    list.Add(QuadAt({0, 0, 50, 100}, Color::red()));      // the game's top-left quarter
    list.Add(QuadAt({-40, 150, 40, 40}, Color::blue()));  // off the game, over the left border
    // The scale is the smaller of 300 / 100 and 300 / 200, so 1.5. The game is then 150 wide,
    // which leaves 75 on either side.
    const Letterbox view = Letterbox::Fit(300, 300, 100, 200);
    r.Render(list, view);
    // Scale 1.5, the game from x 75 to 225: window (110, 75) is game (23, 50).
    EXPECT_LE(Distance(r.Pixel(110, 75), {255, 0, 0, 255}), 2) << Show(r.Pixel(110, 75));
    // Window (200, 250) is game (83, 167), outside the red quad, so the grey clear colour shows.
    // Window (40, 250) is game (-23, 167), inside the blue quad but left of the game, so clipping
    // must leave it black. The last probe shows that the grey does not spread into the right
    // border.
    EXPECT_LE(Distance(r.Pixel(200, 250), {128, 128, 128, 255}), 2) << Show(r.Pixel(200, 250));
    EXPECT_LE(Distance(r.Pixel(40, 250), {0, 0, 0, 255}), 2) << Show(r.Pixel(40, 250));
    EXPECT_LE(Distance(r.Pixel(280, 100), {0, 0, 0, 255}), 2) << Show(r.Pixel(280, 100));
}

}  // namespace
}  // namespace engine
