/*
 * Builds small PNG, WAV and font files byte by byte, writes them to a temporary folder and loads
 * them through the engine's asset classes. Good files must yield the name, sizes and lengths their
 * headers state. Bad ones must yield null, in most cases with an error text that is checked too.
 * Sprites are also cut straight from a texture made in memory, to test the limits on their
 * rectangle and scale.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "../UtilTestSupport.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace media_test {
namespace {

using Bytes = std::string;

// PNG numbers are big-endian and RIFF numbers little-endian, so the caller picks: 13 becomes 00 00
// 00 0D when big, 0D 00 00 00 otherwise.
void Put32(Bytes& b, std::uint32_t v, bool big) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (big ? 24 - 8 * i : 8 * i)) & 0xFF);
}
void Put16(Bytes& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

// Stops after the 13 bytes of IHDR data, with no checksum or pixels, 29 bytes in all. That is
// enough for tests that look only at the header.
Bytes Png(std::uint32_t w, std::uint32_t h) {
    Bytes b("\x89PNG\r\n\x1a\n", 8);
    Put32(b, 13, true);
    b += "IHDR";
    Put32(b, w, true);
    Put32(b, h, true);
    // The explicit length keeps the zero bytes, which would otherwise end the literal early.
    b += Bytes("\x08\x06\0\0\0", 5);
    return b;
}

// A RIFF/WAVE file; `extra` chunks go between the format and data chunks.
Bytes Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t dataBytes,
          const Bytes& extra = {}) {
    Bytes fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate, false);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    Put32(fmt, rate * channels * bits / 8, false);
    Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(fmt, bits);
    // The extensible form adds a size field of 22 and that many bytes after it, so the format
    // chunk grows from 16 to 40 bytes.
    if (format == 0xFFFE) {
        Put16(fmt, 22);
        Put16(fmt, bits);
        Put32(fmt, 0, false);
        Put16(fmt, 1);  // the PCM sub-format GUID begins with its code
        fmt += Bytes(14, '\0');
    }
    Bytes body = "WAVEfmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()), false);
    body += fmt + extra + "data";
    Put32(body, dataBytes, false);
    body += Bytes(dataBytes, '\0');
    Bytes file = "RIFF";
    // The RIFF size counts from "WAVE" on, leaving out the tag and the size field itself.
    Put32(file, static_cast<std::uint32_t>(body.size()), false);
    return file + body;
}

class AssetsTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the path. Binary mode keeps the line-end bytes in the PNG
        // signature as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    engine::test::TempFolder folder;
};

TEST_F(AssetsTest, TextureReadsThePngHeader) {
    std::string error;
    auto texture = engine::Texture::LoadFromFile(Write("door_open.png", Png(300, 200)), error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->GetName(), "door_open");
    EXPECT_EQ(texture->width(), 300);
    EXPECT_EQ(texture->height(), 200);
    EXPECT_EQ(texture->KindName(), "Texture");

    auto sprite = engine::Sprite::LoadFromFile(Write("key.png", Png(64, 32)), error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->GetName(), "key");
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->rect().width, 64);
    // 64 by 32 pixels at 100 pixels per unit.
    EXPECT_EQ(sprite->worldSize(), engine::Vector2(0.64f, 0.32f));
}

TEST_F(AssetsTest, BadPicturesAreErrorTexts) {
    // The short file ends at byte 18, two bytes into the width. The last one has a sound
    // signature, but its first chunk is IDAT where IHDR must stand.
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"text.png", "hello, not a picture", "not a PNG file"},
        {"short.png", Png(4, 4).substr(0, 18), "truncated PNG header"},
        {"zero.png", Png(0, 4), "corrupt PNG"},
        {"chunk.png", Bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + Bytes(8, '\1'), "no IHDR"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::Texture::LoadFromFile(Write(c.name, c.bytes), error), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(engine::Sprite::LoadFromFile((folder / "missing.png").string(), error), nullptr);
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST_F(AssetsTest, SpriteRectMustLieInsideItsTexture) {
    engine::Texture texture("Atlas", "atlas.png", 100, 50);
    std::string error;
    // The rectangle may touch the edge: 50 + 50 = 100 is the full width, while 60 + 50 = 110 below
    // is outside. At 50 pixels per unit it measures 1 by 1.
    auto part = engine::Sprite::Create(&texture, {50, 0, 50, 50}, {0, 0}, 50, {}, &error);
    ASSERT_NE(part, nullptr) << error;
    EXPECT_EQ(part->GetName(), "Atlas");
    EXPECT_EQ(part->worldSize(), engine::Vector2(1, 1));
    EXPECT_EQ(engine::Sprite::Create(&texture, {60, 0, 50, 50}, {}, 100, {}, &error), nullptr);
    EXPECT_NE(error.find("outside"), std::string::npos);
    // An empty rectangle, a scale of zero and a null texture are each refused with null.
    EXPECT_EQ(engine::Sprite::Create(&texture, {0, 0, 0, 10}, {}, 100, {}, &error), nullptr);
    EXPECT_EQ(engine::Sprite::Create(&texture, {0, 0, 10, 10}, {}, 0, {}, &error), nullptr);
    EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {}, 100, {}, &error), nullptr);
}

TEST_F(AssetsTest, AudioClipLengthComesFromTheWavHeader) {
    std::string error;
    // 44100 Hz stereo 16-bit, 22050 frames: half a second. An unknown chunk is skipped (odd size padded).
    Bytes list = Bytes("LIST", 4);
    // The size says 3 although 4 bytes follow: RIFF pads odd chunks to an even length without
    // counting the pad byte. A reader that ignored the pad would look for the data chunk one byte
    // too early.
    Put32(list, 3, false);
    list += Bytes("abc\0", 4);
    auto clip = engine::AudioClip::LoadFromFile(Write("door.wav", Wav(1, 2, 44100, 16, 22050 * 4, list)), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetName(), "door");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    auto extensible = engine::AudioClip::LoadFromFile(Write("ext.wav", Wav(0xFFFE, 1, 8000, 16, 16000)), error);
    ASSERT_NE(extensible, nullptr) << error;
    // 16000 bytes at 2 bytes per frame are 8000 frames, one second at 8000 Hz.
    EXPECT_FLOAT_EQ(extensible->length(), 1.0f);

    // A data size left unset by a streaming writer counts what the file holds.
    Bytes streamed = Wav(3, 1, 1000, 32, 400);
    // The file ends with the 4-byte data size and 400 data bytes, so the size field starts 404
    // from the end. At 4 bytes per frame, 400 bytes make 100 samples.
    streamed.replace(streamed.size() - 404, 4, Bytes("\xff\xff\xff\xff", 4));
    auto open = engine::AudioClip::LoadFromFile(Write("stream.wav", streamed), error);
    ASSERT_NE(open, nullptr) << error;
    EXPECT_EQ(open->samples(), 100);
}

TEST_F(AssetsTest, BadSoundsAreErrorTexts) {
    Bytes noData = Wav(1, 1, 8000, 16, 0);
    // With no sound data the last 8 bytes are just the data chunk's tag and size, so cutting them
    // removes the whole chunk.
    noData.resize(noData.size() - 8);
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"tiny.wav", "RIFF", "too short"},
        {"ogg.wav", Bytes("OggS") + Bytes(40, '\0'), "no RIFF/WAVE"},
        {"adpcm.wav", Wav(2, 1, 8000, 4, 100), "unsupported WAV encoding 2"},
        {"nodata.wav", noData, "no data chunk"},
        {"silent.wav", Wav(1, 0, 8000, 16, 100), "zero channels"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::AudioClip::LoadFromFile(Write(c.name, c.bytes), error), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(AssetsTest, FontNeedsAFontFile) {
    std::string error;
    // A TrueType file opens with the bytes 00 01 00 00. The zeros after them are filler, so
    // loading here does not depend on real font tables.
    auto font = engine::Font::LoadFromFile(Write("Body.ttf", Bytes("\0\1\0\0", 4) + Bytes(60, '\0')), error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->GetName(), "Body");
    EXPECT_EQ(engine::Font::LoadFromFile(Write("fake.ttf", "<html>"), error), nullptr);
    EXPECT_NE(error.find("not a TrueType"), std::string::npos);
    EXPECT_EQ(engine::Font::LoadFromFile((folder / "none.ttf").string(), error), nullptr);
}

}  // namespace
}  // namespace media_test
