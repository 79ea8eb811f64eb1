/*
 * Checks how window positions become game positions and how window events become one input report
 * per frame. The fixture sets a view for a window size, feeds mouse, touch, key and focus events
 * into a WindowInput and calls TakeFrame for the next report. TakeFrame moves the input on by one
 * frame, so the number and order of calls are part of what is tested. A second change to the same
 * button, finger or key waits for a later frame, so that the game can see both.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/WindowInput.h"

namespace engine {
namespace {

constexpr int kGameW = 720;
constexpr int kGameH = 1280;

// The smaller of the two ratios wins and the spare room is halved. For 1000 x 1000 the ratios are
// 1.389 and 0.78125, so the game is 562.5 wide; half of the remaining 437.5 is 218.75, and the
// offset is the whole pixel 218. For 360 x 1280 the scale is 0.5, the height 640 and the bars 320
// each.
TEST(LetterboxTest, FitsTheGameCentredWithItsAspectKept) {
    struct Case {
        int windowW, windowH;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},            // exact
        {1000, 1000, 0.78125f, 218, 0},  // square: bars left and right
        {360, 1280, 0.5f, 0, 320},       // narrow: bars above and below
        {1440, 2560, 2, 0, 0},           // larger than the game
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.windowW, c.windowH, kGameW, kGameH);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.windowW << "x" << c.windowH;
        // A point with fractions must survive the way to the window and back, which fails if the
        // two directions use different offsets or scales.
        const Vector2 p{123.5f, 987.25f};
        const Vector2 back = box.WindowToGame(box.GameToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // Zero and negative sizes must still give a positive scale, since mapping back to the game
    // divides by it.
    const Letterbox degenerate = Letterbox::Fit(0, -5, 0, 0);
    EXPECT_GT(degenerate.scale, 0);
}

class WindowInputTest : public ::testing::Test {
protected:
    void Resize(int w, int h) { input.SetView(Letterbox::Fit(w, h, kGameW, kGameH)); }
    // A game pixel (top-left origin) as the window shows it now.
    Vector2 WindowPointOf(Vector2 game) const { return input.view().GameToWindow(game); }
    // The same point in a touch device's window fractions.
    Vector2 FractionOf(Vector2 game) const {
        // In a 1000 x 1000 window game point (360, 640) is shown at (499.25, 500), which makes the
        // fractions (0.49925, 0.5). They cover the whole window, bars included.
        const Vector2 w = WindowPointOf(game);
        return {w.x / float(input.view().windowWidth), w.y / float(input.view().windowHeight)};
    }
    WindowInput input;
};

TEST_F(WindowInputTest, AClickAfterAResizeReportsTheGamePixelUnderIt) {
    // Reported with the origin at the bottom-left: y' = 1280 - y.
    const Vector2 target{224, 464};
    // The sizes give an exact fit, bars at the sides, bars above and below, and a wide window. The
    // click is placed where the view shows the target, so the reported game point must stay the
    // same throughout.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{720, 1280}, {1000, 1000}, {300, 900}, {2000, 1200}}) {
        Resize(w, h);
        input.MouseButton(0, true, WindowPointOf(target));
        const RawInput& down = input.TakeFrame();
        EXPECT_NEAR(down.mousePosition.x, 224, 0.01) << w << "x" << h;
        EXPECT_NEAR(down.mousePosition.y, 1280 - 464, 0.01) << w << "x" << h;
        EXPECT_TRUE(down.mouseButtons[0]);
        input.MouseButton(0, false, WindowPointOf(target));
        EXPECT_FALSE(input.TakeFrame().mouseButtons[0]);
    }
    // The left border of a square window is left of the game.
    Resize(1000, 1000);
    // The offset is 218 and the scale 0.78125, so window x 10 becomes (10 - 218) / 0.78125, about
    // -266. Positions in the bars are passed on as they are, not moved to the game's edge.
    input.MouseMoved({10, 500});
    EXPECT_LT(input.TakeFrame().mousePosition.x, 0);
}

TEST_F(WindowInputTest, PressesAndReleasesInOneFrameArePlayedOnFramesOfTheirOwnWhereTheyHappened) {
    Resize(720, 1280);
    // A double click between two frames, the second one after a move; then the mouse moves on.
    input.MouseButton(0, true, {10, 10});
    input.MouseButton(0, false, {10, 10});
    input.MouseButton(0, true, {50, 10});
    input.MouseButton(0, false, {50, 10});
    input.MouseMoved({300, 10});
    input.MouseButton(3, true, {10, 10});  // no such button: ignored
    std::vector<bool> held;
    std::vector<float> x;
    // The four button changes take frames one to four, each with the position where it happened.
    // The last move waits behind them, so x 300 appears on the fifth frame; applied earlier, it
    // would drag the second click away from x 50.
    for (int frame = 0; frame < 5; ++frame) {
        const RawInput& report = input.TakeFrame();
        held.push_back(report.mouseButtons[0]);
        x.push_back(report.mousePosition.x);
    }
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(x, (std::vector<float>{10, 10, 50, 50, 300}));
}

TEST_F(WindowInputTest, TouchesAreMappedFromWindowFractionsWithSmallIds) {
    Resize(1000, 1000);
    const Vector2 game{360, 640};
    // The device's finger numbers can be large, while the game gets the lowest free ids: 9001
    // becomes 0 and 4242 becomes 1.
    input.FingerDown(9001, FractionOf(game));
    input.FingerDown(4242, FractionOf({100, 100}));
    const RawInput first = input.TakeFrame();
    ASSERT_EQ(first.touches.size(), 2u);
    EXPECT_EQ(first.touches[0].fingerId, 0);
    EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(first.touches[0].position.x, 360, 0.01);
    EXPECT_NEAR(first.touches[0].position.y, 1280 - 640, 0.01);
    EXPECT_EQ(first.touches[1].fingerId, 1);

    // Moves within a frame collapse into the last; a lifted finger's id is free again.
    input.FingerMoved(9001, FractionOf({370, 640}));
    input.FingerMoved(9001, FractionOf({380, 650}));
    input.FingerUp(4242, FractionOf({100, 100}));
    const RawInput second = input.TakeFrame();
    ASSERT_EQ(second.touches.size(), 2u);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(second.touches[0].position.x, 380, 0.01);
    EXPECT_EQ(second.touches[1].phase, TouchPhase::Ended);
    // Finger 4242 was still listed as Ended in the second report, and after that its id 1 is free
    // for this new finger. Finger 9001 has not moved since, so it is Stationary and keeps its
    // place in the list.
    input.FingerDown(777, FractionOf(game));
    const RawInput third = input.TakeFrame();
    ASSERT_EQ(third.touches.size(), 2u);
    EXPECT_EQ(third.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(third.touches[1].fingerId, 1);
    EXPECT_EQ(third.touches[1].phase, TouchPhase::Began);
}

TEST_F(WindowInputTest, ATapWithinOneFrameBeginsAndEndsOnTwoFrames) {
    Resize(720, 1280);
    input.FingerDown(5, {0.5f, 0.5f});
    // Began and Ended cannot share a report, so the lift waits one frame. The third report must be
    // empty, or the finger would seem to stay down.
    input.FingerUp(5, {0.5f, 0.5f});
    const RawInput began = input.TakeFrame();
    ASSERT_EQ(began.touches.size(), 1u);
    EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
    const RawInput ended = input.TakeFrame();
    ASSERT_EQ(ended.touches.size(), 1u);
    EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.TakeFrame().touches.empty());
}

TEST_F(WindowInputTest, KeysMapFromTheWindowAndEachChangePlaysOnItsOwnFrame) {
    EXPECT_EQ(KeyFromSdl(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(KeyFromSdl(SDLK_AC_BACK), KeyCode::Back);
    EXPECT_EQ(KeyFromSdl(SDLK_q), KeyCode::Q);
    EXPECT_EQ(KeyFromSdl(SDLK_7), KeyCode::Alpha7);
    // A key without a counterpart gives None.
    EXPECT_EQ(KeyFromSdl(SDLK_F12), KeyCode::None);
    // A tap of Escape between two frames, then a held space.
    input.KeyChanged(KeyCode::Escape, true);
    input.KeyChanged(KeyCode::Escape, false);
    input.KeyChanged(KeyCode::Space, true);
    input.KeyChanged(KeyCode::Space, true);  // a repeat is no change
    const auto escape = static_cast<std::size_t>(KeyCode::Escape);
    const auto space = static_cast<std::size_t>(KeyCode::Space);
    // Waiting is per key: Escape's release is held back because its press takes this frame, yet
    // the later press of Space still plays at once.
    RawInput first = input.TakeFrame();
    EXPECT_TRUE(first.keys.test(escape));
    EXPECT_TRUE(first.keys.test(space));
    RawInput second = input.TakeFrame();
    EXPECT_FALSE(second.keys.test(escape));
    EXPECT_TRUE(second.keys.test(space));
    // No release of Space was sent; losing focus has to lift it.
    input.FocusLost();
    EXPECT_FALSE(input.TakeFrame().keys.test(space));
}

TEST_F(WindowInputTest, LosingFocusLiftsButtonsAndCancelsTouches) {
    Resize(720, 1280);
    input.MouseButton(0, true, {10, 10});
    input.FingerDown(1, {0.5f, 0.5f});
    // This hands out the press and the new touch first, so that focus is lost while the game
    // already knows about both.
    input.TakeFrame();
    input.FocusLost();
    const RawInput after = input.TakeFrame();
    EXPECT_FALSE(after.mouseButtons[0]);
    ASSERT_EQ(after.touches.size(), 1u);
    // The touch is reported once as Canceled, not Ended, so that the game does not take it for a
    // finished tap. It is gone from the next report.
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.TakeFrame().touches.empty());
}

}  // namespace
}  // namespace engine
