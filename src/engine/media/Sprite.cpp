/*
 * Builds sprites over a texture. Create checks its arguments and only borrows the texture, which
 * must outlive the sprite's use of it, while LoadFromFile hands the sprite a texture of its own.
 * The constructor checks nothing itself.
 */
#include "engine/media/Sprite.h"

#include <cmath>

#include "engine/media/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), tex(texture), area(rect), pivotPoint(pivot), ppu(pixelsPerUnit) {}

// Defined here because deleting ownedTexture needs the full Texture type, which the header only
// forward-declares.
Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name, std::string* error) {
    auto fail = [&](const std::string& text) -> std::unique_ptr<Sprite> {
        if (error) *error = text;
        return nullptr;
    };
    if (!texture) return fail("a sprite needs a texture");
    const std::string where = texture->path().empty() ? texture->GetName() : texture->path();
    const bool finite =
        std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
    // Finiteness is tested apart because comparisons with NaN are false and would let it through.
    // On a 256-pixel-wide texture, x 200 with width 56 just fits; width 57 is refused.
    if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
        return fail(where + ": sprite rect lies outside the " + std::to_string(texture->width()) + " x " +
                    std::to_string(texture->height()) + " picture");
    }
    // The negated comparison refuses NaN as well as zero and negatives; worldSize divides by this
    // value.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return fail(where + ": pixelsPerUnit must be positive");
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) return fail(where + ": sprite pivot is not a number");
    if (name.empty()) name = texture->GetName();
    return std::make_unique<Sprite>(std::move(name), texture, rect, pivot, pixelsPerUnit);
}

std::unique_ptr<Sprite> Sprite::LoadFromFile(const std::string& path, std::string& error) {
    std::unique_ptr<Texture> texture = Texture::LoadFromFile(path, error);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto sprite = std::make_unique<Sprite>(texture->GetName(), texture.get(), whole);
    // Moving the unique_ptr leaves the texture at the same address, so the raw pointer given to
    // the constructor stays valid.
    sprite->ownedTexture = std::move(texture);
    return sprite;
}

}  // namespace engine
