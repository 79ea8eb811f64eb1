// The window itself (skipped without a display, e.g. run under xvfb-run to see it) and sound
// through SDL's dummy audio driver.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "app/Program.h"
#include "app/WindowPlay.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Screen.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sdl_test::Rgba;

using sdl_test::kDemo;

// Reads one pixel of a surface. The row is found through pitch, since rows may be padded beyond
// width times four, and the bytes are copied out because the address need not suit a Uint32. The
// offset x * 4 requires a surface with four bytes per pixel. For a format without alpha
// SDL_GetRGBA gives 255, so comparing with an opaque colour still works.
Rgba PixelOf(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    SDL_memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Rgba c{};
    SDL_GetRGBA(value, s->format, &c[0], &c[1], &c[2], &c[3]);
    return c;
}

// Queues a left press and then a release at the same spot, for the window to pick up on its next
// frames. The point is in window pixels, so callers convert game points with GameToWindow first;
// the fraction is cut off, so 12.9 clicks pixel 12.
void PushClick(Vector2 window) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(window.x);
        e.button.y = int(window.y);
        SDL_PushEvent(&e);
    }
}

TEST(SdlBackendTest, TheWindowShowsTheRoomLetterboxedAndTakesClicksAfterAResize) {
    app::RegisterProgramTypes();
    app::UseBaseFont(kDemo);
    HeadlessWorld world({.gameDir = kDemo});
    ASSERT_TRUE(world.ok()) << world.ProblemText();
    std::string why;
    auto window = SdlBackend::Open(world.engine(), {.windowWidth = 360, .windowHeight = 640, .audio = false}, why);
    if (!window) GTEST_SKIP() << why;

    // The new size goes through the window system, so a few frames run before the view is read.
    // The assertion below stops the test if the resize did not arrive, because the click positions
    // all depend on it.
    window->SetWindowSize(600, 600);
    for (int i = 0; i < 3; ++i) window->Frame(SdlBackend::kFrameSeconds);
    const Letterbox view = window->view();
    ASSERT_EQ(view.windowWidth, 600) << "the window system did not resize the window";
    EXPECT_GT(view.offsetX, 100);  // a portrait game in a square window: bars left and right

    // A click on the safe opens its keypad; a click on a key enters the digit.
    const std::optional<Vector2> safe = world.driver().ScreenPointOf("Canvas/Room/SafeClosed");
    ASSERT_TRUE(safe);
    PushClick(view.GameToWindow(*safe));
    // Several frames give the press, the release and the game's answer time to happen before the
    // keypad is looked up.
    for (int i = 0; i < 3; ++i) window->Frame(SdlBackend::kFrameSeconds);
    const std::optional<Vector2> key = world.driver().ScreenPointOf("Canvas/KeypadCloseup/Key4");
    ASSERT_TRUE(key);
    PushClick(view.GameToWindow(*key));
    for (int i = 0; i < 3; ++i) window->Frame(SdlBackend::kFrameSeconds);
    // With no text to read, value_or yields a question mark, so the check fails with a readable
    // mismatch. One digit entered shows padded to four places.
    EXPECT_EQ(world.driver().TextAt("Canvas/KeypadCloseup/Display").value_or("?"), "0004");

    const std::string shot = (world.dataDir() / "window.png").string();
    ASSERT_TRUE(window->SaveWindowPng(shot, &why)) << why;
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_TRUE(picture) << IMG_GetError();
    // Column 5 lies well inside a bar more than 100 pixels wide, and must be exactly black. The
    // centre needs one channel more than 20 away from black.
    EXPECT_EQ(sdl_test::Distance(PixelOf(picture, 5, picture->h / 2), {0, 0, 0, 255}), 0) << "the left border";
    EXPECT_GT(sdl_test::Distance(PixelOf(picture, picture->w / 2, picture->h / 2), {0, 0, 0, 255}), 20) << "the room";
    SDL_FreeSurface(picture);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is already queued, so the run has to stop by its first frame instead of using
    // up the limit of 100.
    EXPECT_LE(window->Run(100), 1);
    EXPECT_TRUE(window->closed());
}

// An ordinary frame time passes through unchanged, a long stall is cut to kMaxDelta, and negative
// time becomes 0. NaN has its own case because it compares false with everything and can slip
// through a clamp made of plain comparisons.
TEST(SdlBackendTest, PacingClampsTheFrameTime) {
    EXPECT_FLOAT_EQ(SdlBackend::ClampDelta(1.0 / 60), 1.0f / 60);
    EXPECT_FLOAT_EQ(SdlBackend::ClampDelta(2.5), SdlBackend::kMaxDelta);
    EXPECT_FLOAT_EQ(SdlBackend::ClampDelta(-1), 0);
    EXPECT_FLOAT_EQ(SdlBackend::ClampDelta(std::nan("")), 0);
}

TEST(SdlAudioTest, ClipsPlayOnChannelsAndAnUnreadableOneIsReportedOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Clearing the log makes the count of reports at the end start from zero.
    Log::SetConsole(false);
    Log::Clear();
    std::string why;
    auto audio = SdlAudio::Open(why);
    if (!audio) GTEST_SKIP() << why;
    std::string error;
    auto tap = AudioClip::LoadFromFile((kDemo / "audio/tap.wav").string(), error);
    ASSERT_TRUE(tap) << error;
    const int channel = audio->Play(*tap, 0.5f, true);
    ASSERT_GE(channel, 0) << SDL_GetError();
    EXPECT_TRUE(audio->IsPlaying(channel));
    audio->Stop(channel);
    EXPECT_FALSE(audio->IsPlaying(channel));
    EXPECT_GE(audio->Play(*tap), 0);  // decoded once, played again
    EXPECT_EQ(audio->cachedClips(), 1u);

    // The clip is described by hand, so it exists as an object although its file does not; the
    // failure shows only when Play tries to read it. Both calls must return -1, but just the first
    // may add a log line.
    AudioClip ghost("ghost", "/nonexistent/ghost.wav", 1, 44100, 100);
    EXPECT_EQ(audio->Play(ghost), -1);
    EXPECT_EQ(audio->Play(ghost), -1);
    std::size_t reports = 0;
    for (const LogLine& line : Log::Lines()) reports += line.text.find("ghost.wav") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

}  // namespace
}  // namespace engine
