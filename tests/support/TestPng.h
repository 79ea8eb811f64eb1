#pragma once
// Small PNG files made in tests: the picture data in stored (uncompressed) deflate blocks, so a
// test can write any rows, filters and chunks it needs and mutate them byte by byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/PngDecoder.h"

namespace test_png {

using Bytes = std::vector<std::uint8_t>;

inline void Put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A zlib stream holding `raw` in stored blocks, with its Adler-32.
inline Bytes Stored(const Bytes& raw) {
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    Put32(z, (b << 16) | a);
    return z;
}

inline void Chunk(Bytes& png, const std::string& type, const Bytes& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    Put32(png, engine::PngDecoder::Crc32(typed));
}

inline Bytes Header(std::uint32_t w, std::uint32_t h, int depth, int colorType, int interlace = 0) {
    Bytes d;
    Put32(d, w);
    Put32(d, h);
    d.push_back(static_cast<std::uint8_t>(depth));
    d.push_back(static_cast<std::uint8_t>(colorType));
    d.push_back(0);
    d.push_back(0);
    d.push_back(static_cast<std::uint8_t>(interlace));
    return d;
}

struct Extra {
    std::string type;
    Bytes data;
};

// A whole file: IHDR, the extra chunks, one IDAT of `zlib`, IEND.
inline Bytes File(const Bytes& header, const Bytes& zlib, const std::vector<Extra>& extras = {}) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    for (const Extra& e : extras) Chunk(png, e.type, e.data);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

// An 8-bit RGBA picture with unfiltered rows, top first.
inline Bytes Rgba(std::uint32_t w, std::uint32_t h, const Bytes& pixels) {
    Bytes raw;
    for (std::uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * w * 4);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(w * 4));
    }
    return File(Header(w, h, 8, 6), Stored(raw));
}

}  // namespace test_png
