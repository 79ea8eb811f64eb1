#pragma once
// PngDecoder: PNG pictures to 8-bit RGBA pixels, with an inflater of our own (no library, so
// the same code builds for the desktop, the headless runs and the browser).
//
// - Every standard form is read: grey, grey with alpha, RGB, RGBA and palette pictures, bit
//   depths 1 to 16 (16-bit channels keep their high byte), tRNS transparency, Adam7 interlacing.
//   Rows come out top first, 4 bytes a pixel.
// - What is read is checked: the signature, chunk lengths and CRCs, IHDR first and IEND last,
//   header values and their combinations, PLTE before the data, IDAT chunks in one run, the
//   zlib header and its Adler-32, every Huffman table and code, back references, filter types,
//   palette indexes, and that the data holds exactly the picture. Ancillary chunks other than
//   tRNS are skipped (their CRC still checked); an unknown critical chunk is refused.
// - Bad bytes never crash: Decode gives none and an error that says where (the byte offset, the
//   chunk, the row) and what was expected. The caller puts the file name in front.
// - Limits: at most kMaxSide pixels a side and kMaxPixels in all, so a hostile header cannot ask
//   for gigabytes; the inflated data is never allowed to grow past what the header announces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG numbers are big-endian: the 4 bytes at p as one.
inline std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class PngDecoder {
public:
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes, std::string& error);

    // Inflates a zlib stream (header, deflate blocks, Adler-32), appending to `out`. False, with
    // the error, for bad data or output that would pass `maxOut` bytes.
    static bool Inflate(std::span<const std::uint8_t> zlib, std::vector<std::uint8_t>& out, std::size_t maxOut,
                        std::string& error);

    // The CRC-32 of PNG chunks (and zip files).
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

}  // namespace engine
