/*
 * Checks the PNG decoder against small files built in memory and against the demo's real pictures.
 * Good files cover the pixel formats, row filters and interlacing, and are compared pixel by
 * pixel; damaged ones must be refused with a message naming the place or the cause. The
 * decompression step is also called by itself, to test back-references and the output limit.
 */
#include "engine/media/PngDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "support/TestPng.h"

namespace {

using engine::PngDecoder;
using test_png::Bytes;
using test_png::File;
using test_png::Header;
using test_png::Stored;
using testing::HasSubstr;

// Copies one pixel out as red, green, blue, alpha. Rows lie one after another at four bytes a
// pixel, so (1, 1) in a picture 3 wide starts at byte (1 * 3 + 1) * 4 = 16. Nothing checks the
// bounds: x and y must lie inside the picture.
std::vector<std::uint8_t> Pixel(const engine::PngImage& image, int x, int y) {
    const auto at = image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4;
    return {at, at + 4};
}

using Rgba = std::vector<std::uint8_t>;

// One row per form a PNG file may take, each with the pixels it must give.
TEST(PngDecoder, EveryColourTypeDepthFilterAndInterlaceGivesItsPixels) {
    struct Probe {
        int x, y;
        Rgba rgba;
    };
    // A file with the size and the chosen pixels it must decode to. In the picture data each row
    // starts with its filter type, so a grey 3 x 2 picture at 8 bits takes 2 * (1 + 3) = 8 bytes.
    struct Case {
        const char* what;
        Bytes file;
        int width, height;
        std::vector<Probe> probes;
    };
    // Average, worked through: the first row decodes to 10, 15, 22; the second adds half of left
    // plus above, rounded down, giving 1 + 5 = 6, 2 + (6 + 15) / 2 = 12 and 3 + (12 + 22) / 2 =
    // 20. Palette indices are packed from the high bits, so 00011001 reads 0, 1, 2, 1, and an
    // entry without its own alpha is opaque. Sixteen-bit samples keep their high byte: 0x1234
    // becomes 0x12.
    const Case cases[] = {
        {"rgba 8", test_png::Rgba(2, 1, {1, 2, 3, 4, 250, 251, 252, 253}), 2, 1, {{0, 0, {1, 2, 3, 4}}, {1, 0, {250, 251, 252, 253}}}},
        // Sub on the first row, Up on the second (wrapping past 255).
        {"grey 8, sub and up", File(Header(3, 2, 8, 0), Stored({1, 10, 5, 7, 2, 1, 2, 250})), 3, 2,
         {{2, 0, {22, 22, 22, 255}}, {0, 1, {11, 11, 11, 255}}, {2, 1, {16, 16, 16, 255}}}},
        {"grey 8, average", File(Header(3, 2, 8, 0), Stored({1, 10, 5, 7, 3, 1, 2, 3})), 3, 2,
         {{0, 1, {6, 6, 6, 255}}, {1, 1, {12, 12, 12, 255}}, {2, 1, {20, 20, 20, 255}}}},
        // Paeth takes the pixel above, then the one above-left, then above again.
        {"grey 8, paeth", File(Header(3, 2, 8, 0), Stored({0, 15, 20, 40, 4, 251, 2, 3})), 3, 2,
         {{0, 1, {10, 10, 10, 255}}, {1, 1, {17, 17, 17, 255}}, {2, 1, {43, 43, 43, 255}}}},
        {"grey 1", File(Header(10, 1, 1, 0), Stored({0, 0b10110000, 0b11000000})), 10, 1,
         {{0, 0, {255, 255, 255, 255}}, {1, 0, {0, 0, 0, 255}}, {3, 0, {255, 255, 255, 255}}, {4, 0, {0, 0, 0, 255}},
          {9, 0, {255, 255, 255, 255}}}},
        {"palette 2 with alpha", File(Header(4, 1, 2, 3), Stored({0, 0b00011001}),
                                      {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {255, 128}}}),
         4, 1, {{0, 0, {255, 0, 0, 255}}, {1, 0, {0, 255, 0, 128}}, {2, 0, {0, 0, 255, 255}}}},
        {"rgb 16 with a transparent key", File(Header(2, 1, 16, 2), Stored({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 1, 2, 3, 4, 5, 6}),
                                               {{"tRNS", {1, 2, 3, 4, 5, 6}}}),
         2, 1, {{0, 0, {0x12, 0x56, 0x9A, 255}}, {1, 0, {1, 3, 5, 0}}}},
        {"grey and alpha 8", File(Header(1, 1, 8, 4), Stored({0, 100, 50})), 1, 1, {{0, 0, {100, 100, 100, 50}}}},
        // 3 x 3 grey in the seven interlace passes (three of them empty at this size); value 10y + x.
        {"interlaced", File(Header(3, 3, 8, 0, 1), Stored({0, 0, 0, 2, 0, 20, 22, 0, 1, 0, 21, 0, 10, 11, 12})), 3, 3,
         {{0, 0, {0, 0, 0, 255}}, {1, 0, {1, 1, 1, 255}}, {2, 0, {2, 2, 2, 255}}, {1, 1, {11, 11, 11, 255}},
          {0, 2, {20, 20, 20, 255}}, {1, 2, {21, 21, 21, 255}}, {2, 2, {22, 22, 22, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto image = PngDecoder::Decode(c.file, error);
        // Has to end the test on failure, because the lines below read the image.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        for (const Probe& p : c.probes) EXPECT_EQ(Pixel(*image, p.x, p.y), p.rgba) << p.x << "," << p.y;
    }
}

// Bad files are refused with the place and what was expected; none of them crashes.
TEST(PngDecoder, BadFilesAreRefusedWithWhereAndWhy) {
    const Bytes good = test_png::Rgba(1, 1, {9, 9, 9, 9});
    Bytes badCrc = good;
    // The signature takes bytes 0 to 7, the chunk's length and type 8 to 15, so its data starts at
    // 16 and byte 20 is the first of the height.
    badCrc[20] ^= 1;  // inside the IHDR data
    // An IEND chunk is 12 bytes long: length, type and CRC of four bytes each, with no data.
    Bytes truncated(good.begin(), good.end() - 12);  // no IEND
    Bytes badAdler = Stored({0, 1, 2, 3, 4});
    // Two bytes of zlib header and five of stored-block header come first, so the data starts at
    // 7. Byte 8 is the first colour byte; the filter type before it stays valid, leaving the
    // checksum as the fault to be found.
    badAdler[8] ^= 0xFF;  // a data byte: the checksum no longer matches
    struct Case {
        const char* what;
        Bytes file;
        const char* expected;
    };
    // Each case breaks one rule. For the data lengths: 2 x 2 grey needs 2 * (1 + 2) = 6 bytes and
    // gets 3, while 1 x 1 needs 2 and gets 3. For the zlib header: its two bytes, read as one
    // number, must be a multiple of 31, and 0x7802 = 30722 leaves 1.
    const Case cases[] = {
        {"not a png", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "byte 0: not a PNG file"},
        {"crc", badCrc, "byte 8 (IHDR): the chunk's CRC does not match"},
        {"truncated", truncated, "the file ends before its IEND chunk"},
        {"too big", File(Header(20000, 1, 8, 6), Stored({0})), "byte 16 (IHDR): size 20000 x 1"},
        {"depth", File(Header(1, 1, 4, 2), Stored({0, 0})), "bit depth 4 with colour type 2"},
        {"filter", File(Header(1, 1, 8, 0), Stored({7, 0})), "row 0: filter type 7 (expected 0..4)"},
        {"short data", File(Header(2, 2, 8, 0), Stored({0, 1, 2})), "3 bytes of picture data (expected 6"},
        {"long data", File(Header(1, 1, 8, 0), Stored({0, 1, 2})), "more data than the picture holds"},
        {"adler", File(Header(1, 1, 8, 6), badAdler), "Adler-32 checksum does not match"},
        {"zlib header", File(Header(1, 1, 8, 0), Bytes{0x78, 0x02, 3, 0}), "zlib header's check bits"},
        {"no palette", File(Header(1, 1, 8, 3), Stored({0, 0})), "a palette picture without a PLTE chunk"},
        {"palette index", File(Header(1, 1, 8, 3), Stored({0, 5}), {{"PLTE", {1, 2, 3}}}), "palette index 5 (the palette has 1 entries)"},
        {"critical chunk", File(Header(1, 1, 8, 0), Stored({0, 0}), {{"ABCD", {}}}), "(ABCD): an unknown critical chunk"},
        {"header first", [] {
             // With the eight signature bytes written by hand, the first chunk begins at byte 8,
             // the place the message has to name.
             Bytes f{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             test_png::Chunk(f, "IEND", {});
             return f;
         }(), "byte 8 (IEND): expected the IHDR chunk first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PngDecoder::Decode(c.file, error));
        // Compares a part of the message, so its other wording may change freely.
        EXPECT_THAT(error, HasSubstr(c.expected));
    }
}

// The text repeats every three letters, so a match longer than three has to read bytes it has
// itself just written; copying it as one block would go wrong. The limit is tested from both
// sides: 18 bytes fit in 100 but not in 10.
TEST(PngDecoder, InflatesFixedCodesWithBackReferencesAndKeepsToItsLimit) {
    // What zlib makes of "abcabcabcabcabcabc": fixed codes, a literal run and one long match.
    const Bytes zlib{0x78, 0xda, 0x4b, 0x4c, 0x4a, 0x4e, 0x44, 0x45, 0x00, 0x41, 0x7c, 0x06, 0xe5};
    Bytes out;
    std::string error;
    ASSERT_TRUE(PngDecoder::Inflate(zlib, out, 100, error)) << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcabcabcabcabcabc");
    // Empties the first call's output, so the second starts from nothing.
    out.clear();
    EXPECT_FALSE(PngDecoder::Inflate(zlib, out, 10, error));
    EXPECT_THAT(error, HasSubstr("more data than the picture holds"));
}

// The demo's pictures were compressed by another encoder (dynamic codes): each decodes to the
// size its header gives, its checksums agree, and a known one has its colour.
TEST(PngDecoder, TheDemosPicturesDecodeToTheirHeaderSize) {
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KELV_SOURCE_DIR "/games/demo/sprites")) {
        if (entry.path().extension() != ".png") continue;
        std::string error;
        const auto header = engine::Texture::LoadFromFile(entry.path().string(), error);
        ASSERT_TRUE(header) << error;
        // Skipped pictures are not counted in decoded either.
        if (static_cast<long>(header->width()) * header->height() > 1'000'000) continue;  // keeps the test quick
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // Read in binary mode and through stream buffer iterators, so no byte is translated or
        // skipped as white space.
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto image = PngDecoder::Decode(bytes, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, header->width());
        EXPECT_EQ(image->height, header->height());
        if (entry.path().filename() == "fade_black.png") {
            EXPECT_EQ(Pixel(*image, 3, 5), (Rgba{0, 0, 0, 255}));
        }
        ++decoded;
    }
    // Without a minimum the test would pass on a folder with no pictures, or with every one
    // skipped.
    EXPECT_GT(decoded, 20);
}

}  // namespace
