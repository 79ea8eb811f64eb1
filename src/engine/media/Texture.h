#pragma once
// A picture file known by path and pixel size. Loading reads only the PNG header; the pixels are
// decoded on demand (LoadPixels, for code that samples a picture, such as tint maps), and a
// backend may load the file by path when it first draws it.
// A picture made at run time (a screen capture) has no path and carries its RGBA pixels instead.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

class Texture final : public Asset {
public:
    Texture(std::string name, std::string path, int width, int height);
    std::string_view KindName() const override { return "Texture"; }

    const std::string& path() const { return filePath; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

    // A PNG file: named after the file's stem, sized from its IHDR chunk. A missing, unreadable
    // or non-PNG file gives null and an error text naming the file.
    static std::unique_ptr<Texture> LoadFromFile(const std::string& path, std::string& error);

    // A run-time picture: `rgba` holds width x height pixels, 4 bytes each, top-left origin (a
    // buffer of another length is padded with transparent black or cut).
    static std::unique_ptr<Texture> FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    bool hasPixels() const { return !rgba.empty(); }
    // Decodes the file's pixels once (true when they are held); false with an error naming the
    // file and the place in it, and the texture keeps no pixels. A file whose size differs from
    // the header read at load is refused too.
    bool LoadPixels(std::string& error);
    const std::vector<std::uint8_t>& pixels() const { return rgba; }

private:
    std::string filePath;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
