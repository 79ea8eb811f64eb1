#pragma once
// A rectangle of a texture with a pivot and a pixel density.
//
// Decided conventions:
// - rect is in texture pixels with the origin at the TOP-LEFT of the picture (as image files and
//   design data count rows), so {0, 0, w, h} is the whole picture.
// - pivot is a fraction of the rect with (0, 0) at the BOTTOM-LEFT corner and (1, 1) at the
//   top-right, like UI pivots; (0.5, 0.5) is the centre.
// - pixelsPerUnit turns pixels into world units for sprite renderers (default 100).

#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "engine/media/Rect.h"

namespace engine {

class Texture;

class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    ~Sprite() override;
    std::string_view KindName() const override { return "Sprite"; }

    Texture* texture() const { return tex; }
    Rect rect() const { return area; }
    Vector2 pivot() const { return pivotPoint; }
    float pixelsPerUnit() const { return ppu; }
    // rect size / pixelsPerUnit.
    Vector2 worldSize() const { return {area.width / ppu, area.height / ppu}; }

    // A sprite of part of an existing texture. The rect must lie inside the texture and have a
    // positive size, pixelsPerUnit must be positive: otherwise null and an error text. An empty
    // name takes the texture's.
    static std::unique_ptr<Sprite> Create(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {},
                                          std::string* error = nullptr);
    // The whole picture of a PNG file, pivot at the centre. The sprite owns the texture it loads
    // (reachable through texture()); errors as for Texture::LoadFromFile.
    static std::unique_ptr<Sprite> LoadFromFile(const std::string& path, std::string& error);

private:
    Texture* tex = nullptr;
    std::unique_ptr<Texture> ownedTexture;
    Rect area;
    Vector2 pivotPoint{0.5f, 0.5f};
    float ppu = kDefaultPixelsPerUnit;
};

}  // namespace engine
