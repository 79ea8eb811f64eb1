#pragma once
// TintMap: a picture laid over the floor plan that says how sprites are coloured at each point.
// The map's surface is its 3D box collider: a short ray along +z at a point meets it, and the
// point's place inside the box's x and y extent is the texture coordinate (0, 0 bottom-left).
//
// GetColorData(position, intensity, alpha):
// - with a picture and an intensity above 0, a hit takes the picture's colour there (bilinear)
//   times colorModifier, blended from white by the intensity; a miss takes colorModifier;
// - otherwise white blended towards colorModifier by the intensity (0: untinted).
// The result's alpha is always `alpha`: the modifier's alpha is a separate draw-time factor
// (DrawAlpha), so tints never eat into the opacity that fades own.
//
// The picture is a PNG file (decoded when the map wakes or is given a new picture) or a picture
// made at run time. One that cannot be decoded is named in a warning, and the map tints by
// colorModifier alone.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Texture;
}  // namespace engine

namespace Kelv {

class TintMap : public engine::Component {
public:
    engine::Texture* tintMapTexture = nullptr;
    engine::Color colorModifier = engine::Color::white();
    bool disableRenderer = true;

    void Awake() override;
    void AssignTexture(engine::Texture* newTexture);
    engine::Texture* actualTexture() const { return sampled; }

    engine::Color GetColorData(engine::Vector2 position, float intensity, float alpha) const;
    // The modifier's alpha, applied when drawing (at full intensity or off the map).
    float DrawAlpha(engine::Vector2 position, float intensity) const;

    BOOST_DESCRIBE_CLASS(TintMap, (), (tintMapTexture, colorModifier, disableRenderer), (), ())

private:
    engine::Texture* sampled = nullptr;
    bool Hit(engine::Vector2 position, engine::Vector2& uv) const;
    engine::Color Sample(engine::Vector2 uv) const;
};

}  // namespace Kelv
