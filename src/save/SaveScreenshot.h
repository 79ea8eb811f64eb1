#pragma once
// The picture kept with a save game: a thumbnail of the screen as it was when the save was
// made, written beside the save file as a PNG (same path, ".png" in place of the extension), so
// save lists can show it after a restart and a player can open it.
//
// - Thumbnail: the capture shrunk by whole-pixel box averaging to at most kThumbnailWidth
//   pixels across (never enlarged), keeping its shape.
// - The PNG is 8-bit RGBA, written uncompressed (stored deflate blocks): small enough at
//   thumbnail size and needs no codec of its own. Written atomically, like save files: a stopped
//   write leaves the previous picture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Kelv {

class SaveScreenshot {
public:
    static constexpr int kThumbnailWidth = 180;

    // The picture's path for a save file's path.
    static std::filesystem::path PathFor(const std::filesystem::path& saveFile);
    // The shrunk copy of a run-time picture (one with pixels); null for a picture without.
    static std::unique_ptr<engine::Texture> Thumbnail(const engine::Texture& picture, int maxWidth = kThumbnailWidth);
    // The PNG bytes of `width` x `height` RGBA pixels (top-left origin).
    static std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
    static bool Write(const std::filesystem::path& path, const engine::Texture& picture, std::string* error = nullptr);
};

}  // namespace Kelv
