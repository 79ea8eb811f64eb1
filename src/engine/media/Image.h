#pragma once
// Image: a sprite (or, without one, a solid rectangle) filling its rect, tinted by its colour.
// preserveAspect shrinks the drawn rect to the sprite's aspect, aligned by the rect's pivot.

#include <cstdint>

#include <boost/describe.hpp>

#include "engine/media/Graphic.h"
#include "engine/media/Rect.h"

namespace engine {

class Sprite;

class Image final : public Graphic {
public:
    Sprite* sprite = nullptr;
    bool preserveAspect = false;

    // Runtime only: shown instead of sprite while set (a button's sprite transition uses it).
    Sprite* overrideSprite = nullptr;
    Sprite* activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Colour from bytes (c / 255).
    void SetColor32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        color = Color::FromRGBA8(r, g, b, a);
    }

    // The part of the local rect (pivot-relative, canvas units) that the picture covers.
    Rect DrawnLocalRect() const;

    BOOST_DESCRIBE_CLASS(Image, (Graphic), (sprite, preserveAspect), (), ())
};

}  // namespace engine
