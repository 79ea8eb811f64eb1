/*
 * Computes one scale and offset in Fit, which the point conversions and area then share, so the
 * two conversions undo each other up to rounding.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    Letterbox box;
    // Sizes of at least 1 keep the divisions here and in WindowToGame away from zero.
    box.gameWidth = std::max(gameWidth, 1);
    box.gameHeight = std::max(gameHeight, 1);
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    const float ww = static_cast<float>(box.windowWidth);
    const float wh = static_cast<float>(box.windowHeight);
    const float gw = static_cast<float>(box.gameWidth);
    const float gh = static_cast<float>(box.gameHeight);
    // The tighter side decides: a 360x640 game in 800x600 gets min(2.22, 0.9375) = 0.9375, is
    // 337.5 wide, and offsetX is 231.25 floored to 231.
    box.scale = std::min(ww / gw, wh / gh);
    box.offsetX = std::floor((ww - gw * box.scale) * 0.5f);
    box.offsetY = std::floor((wh - gh * box.scale) * 0.5f);
    return box;
}

Vector2 Letterbox::WindowToGame(Vector2 window) const {
    return {(window.x - offsetX) / scale, (window.y - offsetY) / scale};
}

Vector2 Letterbox::GameToWindow(Vector2 game) const { return {game.x * scale + offsetX, game.y * scale + offsetY}; }

Rect Letterbox::area() const {
    return {offsetX, offsetY, static_cast<float>(gameWidth) * scale, static_cast<float>(gameHeight) * scale};
}

}  // namespace engine
