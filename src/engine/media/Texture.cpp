/*
 * Makes textures in two ways: LoadFromFile checks the start of a PNG and keeps only its path and
 * size, while FromPixels takes ready RGBA bytes. LoadPixels later decodes the whole file for the
 * first kind. An empty rgba buffer means that no pixels are held.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/media/PngDecoder.h"

namespace engine {

Texture::Texture(std::string name, std::string path, int width, int height)
    : Asset(std::move(name)), filePath(std::move(path)), pixelWidth(width), pixelHeight(height) {}

std::unique_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // Clamping comes before the length is computed, so even a 0 x 0 request gives one pixel of 4
    // bytes and hasPixels() is true.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Widening before the multiplication keeps the byte count out of int range limits; 2 x 3
    // pixels need 24 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    auto texture = std::make_unique<Texture>(std::move(name), std::string(), width, height);
    texture->rgba = std::move(rgba);
    return texture;
}

bool Texture::LoadPixels(std::string& error) {
    if (hasPixels()) return true;
    if (filePath.empty()) {
        error = GetName() + ": a picture without a file or pixels";
        return false;
    }
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        error = filePath + ": cannot open the picture";
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    std::optional<PngImage> image = PngDecoder::Decode(bytes, why);
    if (!image) {
        error = filePath + ": " + why;
        return false;
    }
    // The file may have changed since its header was read. Width and height may already be in use,
    // so a new size is refused rather than adopted.
    if (image->width != pixelWidth || image->height != pixelHeight) {
        error = filePath + ": the picture is now " + std::to_string(image->width) + " x " +
                std::to_string(image->height) + " (expected " + std::to_string(pixelWidth) + " x " +
                std::to_string(pixelHeight) + " as loaded)";
        return false;
    }
    // Stored only after every check has passed, so a failed call leaves the buffer empty and a
    // later call can try again.
    rgba = std::move(image->rgba);
    return true;
}

std::unique_ptr<Texture> Texture::LoadFromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the picture";
        return nullptr;
    }
    // Signature (8), IHDR length (4), type (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short read is not an error yet: the count separates a file that is no PNG from one with a
    // good signature that ends before byte 24.
    const auto got = static_cast<std::size_t>(in.gcount());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got < 8 || !std::equal(kSignature, kSignature + 8, head.begin())) {
        error = path + ": not a PNG file";
        return nullptr;
    }
    if (got < head.size()) {
        error = path + ": truncated PNG header";
        return nullptr;
    }
    // A PNG's first chunk must be IHDR, whose data is 13 bytes long; only then do the next eight
    // bytes hold the size.
    if (ReadBigEndian32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        error = path + ": corrupt PNG (no IHDR chunk first)";
        return nullptr;
    }
    // The most significant byte comes first: 00 00 02 D0 reads as 720.
    const std::uint32_t w = ReadBigEndian32(&head[16]);
    const std::uint32_t h = ReadBigEndian32(&head[20]);
    // The upper bound is the largest 32-bit signed value, so the casts to int below cannot turn
    // negative.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        error = path + ": corrupt PNG (size " + std::to_string(w) + " x " + std::to_string(h) + ")";
        return nullptr;
    }
    return std::make_unique<Texture>(std::filesystem::path(path).stem().string(), path, static_cast<int>(w),
                                     static_cast<int>(h));
}

}  // namespace engine
