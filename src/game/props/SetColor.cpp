/*
 * Writes white straight into each renderer's color and keeps no record of the tint it replaces.
 */
#include "game/props/SetColor.h"

void SetColor::LightOn() {
    for (const auto& lamp : _sprites) {
        if (engine::SpriteRenderer* renderer = lamp.Get()) renderer->color = engine::Color::white();
    }
}
