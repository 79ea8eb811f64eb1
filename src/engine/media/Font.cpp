/*
 * Checks a path by reading the first four bytes of its file, then wraps it in an asset that keeps
 * just the path.
 */
#include "engine/media/Font.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace engine {

Font::Font(std::string name, std::string path) : Asset(std::move(name)), filePath(std::move(path)) {}

std::unique_ptr<Font> Font::LoadFromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font";
        return nullptr;
    }
    std::array<char, 4> tag{};
    in.read(tag.data(), 4);
    // A file shorter than four bytes gives a shorter view that matches no tag, so it is rejected.
    // The first tag is built with an explicit length because its leading zero byte would otherwise
    // end the string.
    const std::string_view t(tag.data(), static_cast<std::size_t>(in.gcount()));
    // TrueType, OpenType (CFF), old Apple TrueType, and collections.
    const bool font = t == std::string_view("\0\1\0\0", 4) || t == "OTTO" || t == "true" || t == "ttcf";
    if (!font) {
        error = path + ": not a TrueType or OpenType font";
        return nullptr;
    }
    return std::make_unique<Font>(std::filesystem::path(path).stem().string(), path);
}

}  // namespace engine
