#pragma once
// Where the game's screen sits inside a window: scaled to fit with its aspect kept, centred,
// with borders on the two sides it does not fill. Drawing and input share this one mapping, so
// a click always lands where the picture under it was drawn, whatever the window's size.
//
// Both sides of the mapping use a top-left origin: window units (pixels or points, whatever
// the caller measures the window in) and game pixels.

#include "engine/Math.h"
#include "engine/media/Rect.h"

namespace engine {

struct Letterbox {
    int windowWidth = 1;
    int windowHeight = 1;
    int gameWidth = 1;
    int gameHeight = 1;
    // Window units per game pixel.
    float scale = 1;
    // The game's top-left corner in the window, whole units so the borders stay crisp.
    float offsetX = 0;
    float offsetY = 0;

    // The largest centred fit of the game into the window. Sizes below 1 read as 1.
    static Letterbox Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

    // A window point as a game pixel (top-left origin). Points on the borders map outside
    // [0, gameWidth) x [0, gameHeight); nothing is clamped.
    Vector2 WindowToGame(Vector2 window) const;
    Vector2 GameToWindow(Vector2 game) const;
    // The game's area in window units.
    Rect area() const;
};

}  // namespace engine
