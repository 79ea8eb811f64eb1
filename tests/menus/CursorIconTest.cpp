// Animated icons: frame order on a sheet, looping and holding, per-frame speeds, and sheets
// that would loop for ever or divide by zero.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "menus/CursorIconBase.h"

namespace Kelv::test {
namespace {

// A 3 x 2 sheet of 5 frames, 30 x 20 pixels; one frame per advance at the fixed step.
CursorIconBase Sheet(engine::Texture* texture) {
    CursorIconBase icon;
    icon.texture = texture;
    icon.isAnimated = true;
    icon.numFrames = 5;
    icon.numCols = 3;
    icon.numRows = 2;
    icon.animSpeed = 60;
    return icon;
}

// The frames shown by `count` advances, as column + 3 x row (0-based) read from the rectangles.
std::vector<int> Frames(CursorIconBase& icon, engine::TestDriver& driver, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        driver.Step();
        const engine::Rect r = icon.GetAnimatedRect();
        const int column = static_cast<int>(r.x / r.width + 0.5f);
        const int rowFromTop = icon.numRows - 1 - static_cast<int>(r.y / r.height + 0.5f);
        out.push_back(column + 3 * rowFromTop);
    }
    return out;
}

TEST(CursorIcon, FramesRunAlongTheRowsThenLoopOrHold) {
    engine::HeadlessWorld world;
    auto texture = std::make_unique<engine::Texture>("sheet", "", 30, 20);
    struct Row {
        bool skipFirst;
        bool hold;
        std::vector<int> frames;
    };
    const Row rows[] = {
        {false, false, {1, 2, 3, 4, 0, 1}},
        {true, false, {1, 2, 3, 4, 1, 2}},
        {false, true, {1, 2, 3, 4, 4, 4}},
    };
    for (const Row& row : rows) {
        CursorIconBase icon = Sheet(texture.get());
        icon.skipFirstFrameWhenLooping = row.skipFirst;
        icon.endAnimOnLastFrame = row.hold;
        icon.Reset();
        EXPECT_EQ(Frames(icon, world.driver(), 6), row.frames) << row.skipFirst << row.hold;
    }
}

// One big step overshoots the sheet across a row boundary: holding still shows the last frame.
TEST(CursorIcon, HoldingAfterALargeStepShowsTheLastFrame) {
    engine::HeadlessWorld world;
    auto texture = std::make_unique<engine::Texture>("sheet", "", 30, 20);
    CursorIconBase icon = Sheet(texture.get());
    icon.endAnimOnLastFrame = true;
    icon.animSpeed = 600;
    icon.Reset();
    world.driver().Step();
    const engine::Rect r = icon.GetAnimatedRect();
    EXPECT_FLOAT_EQ(icon.frameIndex, 4);
    EXPECT_NEAR(r.x, 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_GE(r.width, 0);
    EXPECT_GE(r.height, 0);
}

TEST(CursorIcon, FrameSpeedsScaleEachFrameAndZeroHolds) {
    engine::HeadlessWorld world;
    CursorIconBase icon;
    icon.isAnimated = true;
    icon.numFrames = 2;
    icon.numCols = 2;
    icon.animSpeed = 4;
    icon.frameSpeeds = {1, 0.5f};
    icon.Reset();
    // A quarter second on frame 0, then half a second on frame 1.
    int framesOnFirst = 0;
    while (static_cast<int>(icon.frameIndex) == 0 && framesOnFirst < 100) {
        world.driver().Step();
        icon.GetAnimatedRect();
        ++framesOnFirst;
    }
    EXPECT_NEAR(framesOnFirst, 15, 1);
    int framesOnSecond = 0;
    while (static_cast<int>(icon.frameIndex) == 1 && framesOnSecond < 100) {
        world.driver().Step();
        icon.GetAnimatedRect();
        ++framesOnSecond;
    }
    EXPECT_NEAR(framesOnSecond, 30, 1);

    icon.frameSpeeds = {0};
    icon.Reset();
    for (int i = 0; i < 10; ++i) icon.GetAnimatedRect();
    EXPECT_FLOAT_EQ(icon.frameIndex, 0) << "a speed of 0 holds the frame (and returns)";
}

TEST(CursorIcon, SheetsWithoutColumnsRowsOrFramesAreStillPictures) {
    engine::HeadlessWorld world;
    struct Row {
        int frames, columns, rows;
    };
    const Row rows[] = {{3, 0, 1}, {3, 3, -2}, {0, 2, 2}, {-1, 2, 2}};
    for (const Row& row : rows) {
        CursorIconBase icon;
        icon.isAnimated = true;
        icon.numFrames = row.frames;
        icon.numCols = row.columns;
        icon.numRows = row.rows;
        icon.Reset();
        for (int i = 0; i < 5; ++i) {
            world.driver().Step();
            const engine::Rect r = icon.GetAnimatedRect();
            EXPECT_TRUE(r.width > 0 && r.height > 0 && r.width <= 1 && r.height <= 1)
                << row.frames << " " << row.columns << " " << row.rows;
        }
    }
    EXPECT_EQ(world.driver().LogCount("Cannot have an animated cursor with less than one frame!"), 2u)
        << "warned once per icon, not every frame";
}

// The sprite cached for a frame is cut from that frame's own rectangle.
TEST(CursorIcon, CachedSpritesShowTheirOwnFrame) {
    engine::HeadlessWorld world;
    auto texture = std::make_unique<engine::Texture>("sheet", "", 30, 20);
    CursorIconBase icon = Sheet(texture.get());
    icon.Reset();
    for (int i = 0; i < 7; ++i) {
        world.driver().Step();
        const int shown = static_cast<int>(icon.frameIndex);
        const engine::Sprite* sprite = icon.GetAnimatedSprite(true);
        ASSERT_NE(sprite, nullptr);
        const engine::Rect expected = icon.PixelRect(icon.GetAnimatedRect(shown));
        EXPECT_TRUE(engine::ExactlyEqual(sprite->rect(), expected)) << "frame " << shown;
    }
}

}  // namespace
}  // namespace Kelv::test
