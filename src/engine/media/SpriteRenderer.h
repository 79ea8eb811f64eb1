#pragma once
// SpriteRenderer: draws a sprite in the world at its Transform, seen through the main camera.
// The sprite's pivot sits at the object's position; flips mirror about it. Drawing order is
// decided in DrawList.h. The enabled flag is the drawable's visibility switch.

#include <array>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/media/Material.h"

namespace engine {

class Sprite;

class SpriteRenderer final : public Component {
public:
    Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // Position of the sprite's sorting layer in the game's layer order (0 = "Default"); higher
    // layers draw later.
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Runtime only: an opacity factor applied when drawing, apart from color, so a tint's alpha
    // never compounds into the alpha that fades own.
    float drawAlpha = 1;
    // The first material's tint multiplies `color` when drawn (see Material.h); none draws plain.
    std::vector<Material*> materials;

    // Takes a whole new list, as a swap does (the list is read and given back as a whole).
    void SetMaterials(std::vector<Material*> list) { materials = std::move(list); }
    // The colour drawn: `color` times the first material's tint.
    Color DrawnColor() const;

    // World positions of the picture's top-left, top-right, bottom-right and bottom-left corners
    // (flips applied). False without a sprite.
    bool GetWorldCorners(std::array<Vector3, 4>& corners) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(SpriteRenderer, (), (sprite, color, flipX, flipY, sortingLayer, sortingOrder, materials), (), ())
};

}  // namespace engine
