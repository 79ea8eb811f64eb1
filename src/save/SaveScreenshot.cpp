/*
 * Shrinks a screen picture to a thumbnail and writes pictures as PNG files without a compression
 * library. EncodePng puts a filter byte before each pixel row, wraps the rows in a zlib stream of
 * stored blocks and frames the result as PNG chunks. The helpers append to a growing string, so
 * the order of the calls is the order of the bytes in the file. Write joins the encoder to the
 * atomic file write.
 */
#include "save/SaveScreenshot.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/Files.h"
#include "engine/media/PngDecoder.h"
#include "engine/media/Texture.h"

namespace Kelv {

namespace {

std::uint32_t Crc(const std::string& bytes, std::size_t from) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + from;
    return engine::PngDecoder::Crc32(std::span<const std::uint8_t>(data, bytes.size() - from));
}

// Most significant byte first, as PNG and the zlib checksum require: 0x01020304 is written as 01
// 02 03 04.
void PutU32(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length field, because a chunk's CRC covers its type and data but not its
    // length.
    const std::size_t start = out.size();
    out += type;
    out += data;
    PutU32(out, Crc(out, start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // Runs at least once, so that empty input still yields the final block a deflate stream must
    // have.
    do {
        // A stored block's length field has 16 bits. 70000 bytes become blocks of 65535 and 4465,
        // and only the second carries the final flag.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        // The length goes low byte first, unlike the PNG fields, and is followed by its
        // complement, which decoders check.
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>((n >> 8) & 0xFF);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends a zlib stream. The cast to an unsigned byte
    // keeps values above 127 from being added as negative numbers.
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::filesystem::path SaveScreenshot::PathFor(const std::filesystem::path& saveFile) {
    std::filesystem::path path = saveFile;
    path.replace_extension(".png");
    return path;
}

std::unique_ptr<engine::Texture> SaveScreenshot::Thumbnail(const engine::Texture& picture, int maxWidth) {
    if (!picture.hasPixels() || picture.width() < 1 || picture.height() < 1) return nullptr;
    // Rounded up so the result never exceeds maxWidth: 1920 pixels at a limit of 180 give factor
    // 11 and a width of 174, where factor 10 would give 192. Pixels left over at the right and
    // bottom edges, here 6 columns, are dropped. A picture already narrow enough gets factor 1 and
    // keeps its size.
    const int factor = std::max(1, (picture.width() + maxWidth - 1) / std::max(1, maxWidth));
    const int w = std::max(1, picture.width() / factor);
    const int h = std::max(1, picture.height() / factor);
    const std::vector<std::uint8_t>& src = picture.pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::array<unsigned, 4> sum{};
            for (int dy = 0; dy < factor; ++dy) {
                const std::size_t row = static_cast<std::size_t>(y * factor + dy) * static_cast<std::size_t>(picture.width());
                for (int dx = 0; dx < factor; ++dx) {
                    const std::size_t p = (row + static_cast<std::size_t>(x * factor + dx)) * 4;
                    for (std::size_t c = 0; c < 4; ++c) sum[c] += src[p + c];
                }
            }
            const std::size_t q = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                // The mean of factor x factor source pixels, rounded down, with alpha averaged
                // like the colours.
                out[q + c] = static_cast<std::uint8_t>(sum[c] / static_cast<unsigned>(factor * factor));
            }
        }
    }
    return engine::Texture::FromPixels("SaveScreenshot", w, h, std::move(out));
}

// `rgba` must hold width * height * 4 bytes, rows from top to bottom without padding; the size is
// not checked here.
std::string SaveScreenshot::EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::string raw;
    // The extra byte per row is the filter type: a width of 174 gives 696 pixel bytes and 697
    // stored ones.
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * stride, stride);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the zero bytes would otherwise end the literal after
    // two characters.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    // PNG requires IHDR first and IEND last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool SaveScreenshot::Write(const std::filesystem::path& path, const engine::Texture& picture, std::string* error) {
    if (!picture.hasPixels()) {
        if (error) *error = "the picture has no pixels";
        return false;
    }
    return engine::Files::WriteTextAtomic(path, EncodePng(picture.width(), picture.height(), picture.pixels()), error);
}

}  // namespace Kelv
