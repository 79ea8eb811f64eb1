#pragma once
// A picture file known by path and pixel size. Only the PNG header is read here; the pixels are
// the backend's business (it loads the file by path when it first draws it).

#include <memory>
#include <string>
#include <string_view>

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

private:
    std::string filePath;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

}  // namespace engine
