// The demo room drawn offscreen and clicked through a resized window's mapping. Probes are
// taken from the frame's own draw list and compared with the picture files, so the tests
// follow the room as its art and layout change.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "app/Program.h"
#include "app/ScreenshotReplayCommands.h"
#include "app/WindowPlay.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/WindowInput.h"
#include "engine/media/DrawList.h"
#include "engine/media/Input.h"
#include "engine/media/Screen.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

using sdl_test::Distance;
using sdl_test::Rgba;
using sdl_test::Show;

namespace fs = std::filesystem;

using sdl_test::kDemo;

// A picture file's pixels, read independently of the renderer.
class Picture {
public:
    // A file that cannot be loaded leaves surface null, so ok() must be checked before At().
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which At() relies on.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return surface != nullptr; }
    // Coordinates outside the picture are clamped to its edge, which lets Steady() look past a
    // border. Rows are found by pitch, since a row may be padded beyond 4 bytes per pixel.
    Rgba At(int x, int y) const {
        x = std::clamp(x, 0, surface->w - 1);
        y = std::clamp(y, 0, surface->h - 1);
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel is opaque and its neighbours look alike, so any sampling reads the same.
    bool Steady(int x, int y) const {
        const Rgba c = At(x, y);
        if (c[3] != 255) return false;
        // A block of 5 by 5 pixels around the point. The margin absorbs rounding in the mapping
        // from screen to picture and blending between neighbouring pixels.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (Distance(At(x + dx, y + dy), c) > 6) return false;
        return true;
    }

private:
    SDL_Surface* surface = nullptr;
};

// The probes map screen to picture by offset and scale alone, which does not hold for a rotated or
// mirrored quad.
bool Upright(const DrawCommand& cmd) { return cmd.rotation == 0 && !cmd.flipX; }

// The bounding box of a command's corners.
Rect Bounds(const DrawCommand& cmd) {
    // Starting from a real corner means no extreme start values are needed, and the corners may
    // come in any order.
    float x0 = cmd.quad[0].x, y0 = cmd.quad[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : cmd.quad) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Multiplies each channel by the tint and divides by 255, where the added 127 rounds to the
// nearest value: 200 under a tint of 130 is 26000 / 255 = 101.96 and gives 102, while plain
// integer division would give 101.
Rgba Tinted(Rgba c, const Color& tint) {
    std::uint8_t t[4];
    tint.ToRGBA8(t);
    for (std::size_t i = 0; i < 4; ++i) c[i] = std::uint8_t((c[i] * t[i] + 127) / 255);
    return c;
}

class DemoFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the world opens the demo folder, so that the program's own types are
        // known when its scene loads.
        app::RegisterProgramTypes();
        app::UseBaseFont(kDemo);
        world = std::make_unique<HeadlessWorld>(HeadlessWorldOptions{.gameDir = kDemo});
        ASSERT_TRUE(world->ok()) << world->ProblemText();
        // Past the moment a starting scene is kept covered.
        world->driver().Run(10);
    }
    // The default font path belongs to the class, not to one renderer, so it would otherwise carry
    // over into later tests of the same process.
    void TearDown() override { SdlRenderer::SetDefaultFontPath({}); }

    // A copy of the list with the commands `keep` accepts.
    template <class Keep>
    static DrawList Filtered(const DrawList& list, Keep keep) {
        // Screen size and clear colour are copied and the order is kept, so a frame drawn from the
        // copy can be compared pixel by pixel with the full one. The predicate gets an index,
        // which lets a caller leave out one single command.
        DrawList copy;
        copy.screenWidth = list.screenWidth;
        copy.screenHeight = list.screenHeight;
        copy.clearColor = list.clearColor;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (keep(i)) copy.Add(list[i]);
        }
        return copy;
    }

    // Pixels of `area` that differ between two frames, and the one nearest to `colour`.
    struct Change {
        int count = 0;
        // Starts far above the limits the tests allow, so an area without any changed pixel fails
        // the colour check as well.
        int nearest = 1000;
    };
    // A pixel counts as changed when its distance is above 8. The nearest colour is taken from
    // `a`, so the frame that contains the drawing has to be passed first.
    static Change Compare(const OffscreenRenderer& a, const OffscreenRenderer& b, Rect area, const Color& colour) {
        std::uint8_t c8[4];
        colour.ToRGBA8(c8);
        const Rgba target{c8[0], c8[1], c8[2], 255};
        Change change;
        for (int y = int(area.yMin()); y < int(area.yMax()); ++y) {
            for (int x = int(area.xMin()); x < int(area.xMax()); ++x) {
                if (Distance(a.Pixel(x, y), b.Pixel(x, y)) <= 8) continue;
                ++change.count;
                change.nearest = std::min(change.nearest, Distance(a.Pixel(x, y), target));
            }
        }
        return change;
    }

    std::unique_ptr<HeadlessWorld> world;
};

TEST_F(DemoFrameTest, TheFirstFrameShowsEachPictureWhereItIsOnTop) {
    // The renderers start at 1 x 1 and take the list's screen size when they render, which the
    // size checks below confirm.
    OffscreenRenderer frame(1, 1), pictures(1, 1);
    SKIP_WITHOUT_SDL(frame);
    const DrawList& list = DrawList::Rebuild();
    frame.Render(list);
    // Where a text inks the frame the picture under it is not what shows.
    pictures.Render(Filtered(list, [&](std::size_t i) { return list[i].kind == DrawKind::Quad; }));
    ASSERT_EQ(frame.width(), Screen::width());
    ASSERT_EQ(frame.height(), Screen::height());

    int picturesProbed = 0;
    bool backgroundProbed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& cmd = list[i];
        if (cmd.kind != DrawKind::Quad || !cmd.texture || !Upright(cmd)) continue;
        Picture picture(cmd.texture->path());
        ASSERT_TRUE(picture.ok()) << cmd.texture->path();
        const Rect r = Bounds(cmd);
        int probes = 0;
        // Probes start 3 px inside the edge and move in steps of 9 px, with at most 3 per picture.
        for (float y = r.yMin() + 3; y < r.yMax() - 3 && probes < 3; y += 9) {
            for (float x = r.xMin() + 3; x < r.xMax() - 3 && probes < 3; x += 9) {
                bool covered = false;
                // Later commands are drawn over earlier ones. A later quad's whole bounding box
                // counts as cover, transparent parts included, which may lose a probe but does not
                // compare the wrong picture.
                for (std::size_t j = i + 1; j < list.size() && !covered; ++j) {
                    covered = list[j].kind == DrawKind::Quad && Bounds(list[j]).Contains({x, y});
                }
                // The second frame holds the quads without the texts, so a difference between the
                // two means that text lies on this pixel.
                if (covered || Distance(frame.Pixel(int(x), int(y)), pictures.Pixel(int(x), int(y))) > 0) continue;
                // Maps the pixel's centre into the source rect. With a 200 px wide rect at x 100
                // showing 400 source pixels from 0, x = 103 gives 3.5 x 400 / 200 = 7.
                const int sx = int(cmd.source.x + (x + 0.5f - r.x) * cmd.source.width / r.width);
                const int sy = int(cmd.source.y + (y + 0.5f - r.y) * cmd.source.height / r.height);
                if (!picture.Steady(sx, sy)) continue;
                const Rgba expected = Tinted(picture.At(sx, sy), cmd.color);
                const Rgba got = frame.Pixel(int(x), int(y));
                EXPECT_LE(Distance(got, expected), 6) << cmd.texture->path() << " at " << x << "," << y << ": "
                                                      << Show(got) << " expected " << Show(expected);
                ++probes;
            }
        }
        // A picture that is fully covered or has no steady spot is no error, but it does not count
        // towards the minimum below.
        if (probes == 0) continue;
        ++picturesProbed;
        backgroundProbed |= r.width >= float(Screen::width()) && r.height >= float(Screen::height());
    }
    EXPECT_TRUE(backgroundProbed) << "the room's background was not visible anywhere";
    // Keeps the test from passing when the loop skipped nearly everything.
    EXPECT_GE(picturesProbed, 3);
}

TEST_F(DemoFrameTest, EveryTextOfTheKeypadInksItsRectInItsColour) {
    OffscreenRenderer all(1, 1), without(1, 1);
    SKIP_WITHOUT_SDL(all);
    // The room itself has no text; the safe's close-up has the display and the key digits.
    ASSERT_TRUE(world->driver().Tap("Canvas/Room/SafeClosed"));
    world->driver().Run(2);
    const DrawList& list = DrawList::Rebuild();
    all.Render(list);
    int texts = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& cmd = list[i];
        if (cmd.kind != DrawKind::Text || cmd.text.empty()) continue;
        // Draws the frame again without this one command, so what differs inside its rect is the
        // ink of this text.
        without.Render(Filtered(list, [i](std::size_t k) { return k != i; }));
        const Change change = Compare(all, without, Bounds(cmd), cmd.color);
        EXPECT_GT(change.count, 20) << "'" << cmd.text << "'";
        // The closest pixel decides, since the edges of glyphs are blended with what lies behind
        // them.
        EXPECT_LE(change.nearest, 40) << "'" << cmd.text << "' is not drawn in its colour";
        ++texts;
    }
    EXPECT_GT(texts, 0);
    EXPECT_FALSE(all.drawer()->usedFallbackFont());
}

TEST_F(DemoFrameTest, AKeyPressedThroughAResizedWindowLandsOnItsButtonAndShowsItsDigit) {
    // The keypad is on the safe's close-up.
    ASSERT_TRUE(world->driver().Tap("Canvas/Room/SafeClosed"));
    world->driver().Run(2);
    OffscreenRenderer before(1, 1), after(1, 1);
    // The clicks need no renderer, so they are checked even where SDL cannot draw; the test is
    // skipped only ahead of the drawing part.
    const bool draw = before.ok();
    if (draw) before.Render(DrawList::Rebuild());

    const std::optional<Vector2> key = world->driver().ScreenPointOf("Canvas/KeypadCloseup/Key4");
    ASSERT_TRUE(key);
    WindowInput input;
    // Press and release are both handed over before the first frame. Each of the three frames
    // takes its share of the input and passes it to Input before the step that is to see it.
    auto clickAt = [&](Vector2 window) {
        input.MouseButton(0, true, window);
        input.MouseButton(0, false, window);
        for (int frame = 0; frame < 3; ++frame) {
            Input::SetRawInput(input.TakeFrame());
            world->engine().Step(TestDriver::kDefaultStep);
        }
    };
    std::string shown = "0000";  // digits shift in from the right
    // One window is wider in shape than the 720 x 1280 game and the other narrower. At 1000 x 1000
    // the scale is 1000 / 1280, which leaves bars of about 219 px left and right; at 400 x 1500 it
    // is 400 / 720, with bars above and below.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1000, 1000}, {400, 1500}}) {
        input.SetView(Letterbox::Fit(w, h, Screen::width(), Screen::height()));
        // x = 2 is inside the left bar of the wide window, but on the game's left edge in the
        // narrow one.
        clickAt({2, float(h) / 2});  // on a border (or the game's very edge): no key there
        EXPECT_EQ(world->driver().TextAt("Canvas/KeypadCloseup/Display").value_or("?"), shown) << w << "x" << h;
        clickAt(input.view().GameToWindow(*key));
        // Drops the first digit and appends the new one: "0000" becomes "0004", then "0044".
        shown = shown.substr(1) + "4";
        EXPECT_EQ(world->driver().TextAt("Canvas/KeypadCloseup/Display").value_or("?"), shown) << w << "x" << h;
    }

    if (!draw) GTEST_SKIP() << "SDL cannot draw here: " << before.error();
    const DrawList& list = DrawList::Rebuild();
    after.Render(list);
    // The display's digits are now drawn, in their colour.
    for (const DrawCommand& cmd : list.commands()) {
        // The display is found by the digits it should show. `before` was drawn ahead of the
        // clicks, so the changed pixels come from the new digits.
        if (cmd.kind != DrawKind::Text || cmd.text != shown) continue;
        const Change change = Compare(after, before, Bounds(cmd), cmd.color);
        EXPECT_GT(change.count, 40);
        EXPECT_LE(change.nearest, 40);
        return;
    }
    // Reached when no text command matched, since a match returns from inside the loop.
    ADD_FAILURE() << "no text '" << shown << "' in the frame";
}

TEST_F(DemoFrameTest, TheScreenshotReplayCommandWritesTheFrameAsAPicture) {
    app::RegisterScreenshotReplayCommands();
    app::RegisterScreenshotReplayCommands();  // a second call is harmless
    // The test does not create the "shots" folder itself.
    const fs::path shot = world->dataDir() / "shots" / "start.png";
    ReplayScript script;
    std::vector<std::string> errors;
    // The path is quoted because a folder name may contain blanks.
    ASSERT_TRUE(ParseReplayScript("frames 1\nscreenshot \"" + shot.string() + "\"\n", "shot.replay", script, errors));
    std::ostringstream out;
    if (!OffscreenRenderer(1, 1).ok()) GTEST_SKIP() << "SDL cannot draw here";
    ASSERT_EQ(RunReplayScript(script, world->driver(), out), 0) << out.str();
    std::string error;
    auto written = Texture::LoadFromFile(shot.string(), error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->width(), Screen::width());
    EXPECT_EQ(written->height(), Screen::height());
    // No temporary file may be left next to the finished picture.
    EXPECT_FALSE(fs::exists(shot.string() + ".tmp"));

    ReplayScript bad;
    errors.clear();
    // A name that does not end in .png is refused while parsing, before any frame runs.
    EXPECT_FALSE(ParseReplayScript("screenshot start.jpg\n", "bad.replay", bad, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(".png"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
