#pragma once
// CursorIconBase: an icon that may be animated from a sheet of frames (left to right, then top
// row to bottom row), for menu graphics, items and cursors.
//
// Decided:
// - Sheet sizes below 1 (numCols, numRows) count as 1, and a sheet of fewer than one frame is a
//   still picture of the whole texture (warned once per icon): nothing divides by zero, loops
//   or draws a negative rectangle.
// - Each advance moves the animation once, by dt x animSpeed x the frame's speed factor (dt: the
//   frame's duration, 0.02 while the game is paused); a speed of 0 holds the frame.
// - Holding the last frame (endAnimOnLastFrame) shows frame numFrames - 1 however far one step
//   overshot; looping restarts at frame 0 (1 with skipFirstFrameWhenLooping).
// - Sprites are cached per frame, each made from that frame's own rectangle.

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Math.h"
#include "engine/media/Rect.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Kelv {

struct MenuDraw;

class CursorIconBase {
public:
    engine::Texture* texture = nullptr;
    bool isAnimated = false;
    int numFrames = 1;
    int numRows = 1;
    int numCols = 1;
    float size = 0.015f;
    float animSpeed = 4;
    bool endAnimOnLastFrame = false;
    bool skipFirstFrameWhenLooping = false;
    engine::Vector2 clickOffset{0, 0};
    std::vector<float> frameSpeeds;
    bool alwaysAnimate = false;

    // ---- runtime ----
    std::string uniqueIdentifier;
    float frameIndex = 0;
    float frameWidth = -1;
    float frameHeight = -1;
    engine::Rect firstFrameRect;

    CursorIconBase();
    // Copies the designed fields; the animation and its caches start afresh.
    CursorIconBase(const CursorIconBase& other);
    CursorIconBase& operator=(const CursorIconBase& other);
    ~CursorIconBase();

    // Whether the icon steps through frames (animated, with at least one frame).
    bool Animates() const { return isAnimated && numFrames >= 1; }
    void Reset();
    // Advances the running animation once and gives its frame, in sheet fractions with y from the
    // bottom.
    engine::Rect GetAnimatedRect();
    // Frame `frame`'s rectangle without advancing (a negative frame: the running animation).
    engine::Rect GetAnimatedRect(int frame);
    // The frame's part of the texture in pixels, top-left origin, as a draw call takes it.
    engine::Rect PixelRect(const engine::Rect& sheetRect) const;
    // The sprite of the frame shown now (advancing when active or alwaysAnimate).
    engine::Sprite* GetAnimatedSprite(bool isActive);
    // Draws the icon in `rect` (screen pixels): the running frame when active or alwaysAnimate,
    // else the first frame with the animation restarted.
    void DrawAsInteraction(const MenuDraw& draw, engine::Rect rect, bool isActive);
    void ClearCache();
    void Copy(const CursorIconBase& icon);

    BOOST_DESCRIBE_CLASS(CursorIconBase, (),
                         (texture, isAnimated, numFrames, numRows, numCols, size, animSpeed, endAnimOnLastFrame,
                          skipFirstFrameWhenLooping, clickOffset, frameSpeeds, alwaysAnimate),
                         (), ())

private:
    int Columns() const { return numCols < 1 ? 1 : numCols; }
    int Rows() const { return numRows < 1 ? 1 : numRows; }
    engine::Rect RectOfFrame(int frame) const;
    engine::Sprite* SpriteOfFrame(int frame);

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::unique_ptr<engine::Sprite> wholeSprite;
    bool warnedNoFrames = false;
};

}  // namespace Kelv
