/*
 * Loads WAV sounds in two steps. LoadFromFile walks the chunks and keeps only the format, the
 * frame count and where the samples lie; the first GetData call has ReadData open the file again
 * and decode it to floats. One value is kept per frame, so offsets and counts are in frames
 * whatever the channel count. SetData replaces the decoded samples and bypasses the file.
 */
#include "engine/media/AudioClip.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Built byte by byte, so the result does not depend on the host's byte order or on the alignment
// of p.
std::uint32_t LittleEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t LittleEndian16(const unsigned char* p) {
    return static_cast<std::uint16_t>(std::uint16_t{p[0]} | (std::uint16_t{p[1]} << 8));
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, int channels, int frequency, std::int64_t samples)
    : Asset(std::move(name)),
      filePath(std::move(path)),
      channelCount(channels),
      sampleRate(frequency),
      frameCount(samples) {}

float AudioClip::length() const {
    // Divides in double because a large frame count would lose precision as a float; a clip
    // without a rate has length 0.
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frameCount) / sampleRate) : 0.0f;
}

std::unique_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the sound";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = static_cast<std::int64_t>(in.tellg());
    in.seekg(0);
    auto fail = [&](const std::string& what) -> std::unique_ptr<AudioClip> {
        error = path + ": " + what;
        return nullptr;
    };

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), 12)) return fail("not a WAV file (too short)");
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE") {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::int64_t dataOffset = 0;
    std::uint32_t rate = 0;
    bool haveData = false;
    std::int64_t dataBytes = 0;
    std::int64_t pos = 12;
    // Stops as soon as both chunks are known, in whichever order they come; other chunks are
    // skipped by their size.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        std::array<unsigned char, 8> chunk{};
        in.seekg(pos);
        if (!in.read(reinterpret_cast<char*>(chunk.data()), 8)) break;
        const std::string_view id(reinterpret_cast<const char*>(chunk.data()), 4);
        // Widened to 64 bits so that adding a size near the 32-bit limit to a file position cannot
        // overflow.
        const std::int64_t size = LittleEndian32(chunk.data() + 4);
        const std::int64_t body = pos + 8;
        if (id == "fmt ") {
            if (size < 16 || body + size > fileSize) return fail("corrupt WAV (short format chunk)");
            std::array<unsigned char, 40> fmt{};
            // Reads at most the 40 bytes used here; a longer chunk is still skipped whole, because
            // pos advances by size.
            const std::int64_t want = size < 40 ? size : 40;
            if (!in.read(reinterpret_cast<char*>(fmt.data()), want)) return fail("corrupt WAV (short format chunk)");
            format = LittleEndian16(fmt.data());
            channels = LittleEndian16(fmt.data() + 2);
            rate = LittleEndian32(fmt.data() + 4);
            blockAlign = LittleEndian16(fmt.data() + 12);
            bits = LittleEndian16(fmt.data() + 14);
            if (format == kExtensible) {
                if (size < 40) return fail("corrupt WAV (short extensible format chunk)");
                format = LittleEndian16(fmt.data() + 24);  // the sub-format GUID starts with the code
            }
            haveFormat = true;
        } else if (id == "data") {
            // Streaming writers may leave the size unset; what the file holds counts.
            dataBytes = body + size > fileSize ? fileSize - body : size;
            dataOffset = body;
            haveData = true;
        }
        // A 5-byte body at 44 puts the next header at 50.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("corrupt WAV (no format chunk)");
    if (!haveData) return fail("corrupt WAV (no data chunk)");
    if (format != kPcm && format != kFloat) return fail("unsupported WAV encoding " + std::to_string(format));
    // Past this check blockAlign is never 0, which the frame count below and ReadData rely on when
    // dividing by it.
    if (channels == 0 || rate == 0 || blockAlign == 0) return fail("corrupt WAV (zero channels, rate or block size)");
    // The integer division drops an incomplete last frame: 10 bytes in blocks of 4 make 2 frames.
    auto clip = std::make_unique<AudioClip>(std::filesystem::path(path).stem().string(), path, channels,
                                            static_cast<int>(rate), dataBytes / blockAlign);
    clip->layout = Layout{dataOffset, bits, blockAlign, format == kFloat};
    return clip;
}

void AudioClip::ReadData() const {
    // Set before anything can fail, so an unreadable file is tried once and not again on each
    // GetData call.
    dataRead = true;
    const int bytes = layout.bitsPerSample / 8;
    const bool known = layout.isFloat ? bytes == 4 : (bytes >= 1 && bytes <= 4);
    // A block smaller than one sample would let the decoding below read past its frame. Returning
    // here leaves data empty, which GetData reports as false.
    if (!known || layout.blockAlign < bytes || frameCount <= 0) return;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return;
    std::vector<unsigned char> raw(static_cast<std::size_t>(frameCount * layout.blockAlign));
    in.seekg(layout.dataOffset);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    // Counts what was really read, so a file that has become shorter gives fewer frames;
    // frameCount keeps the value from loading.
    const std::int64_t frames = in.gcount() / layout.blockAlign;
    data.resize(static_cast<std::size_t>(frames));
    for (std::int64_t f = 0; f < frames; ++f) {
        // Points at the start of the frame, and only the sample found there is decoded; further
        // channels are passed over.
        const unsigned char* p = raw.data() + f * layout.blockAlign;
        float v = 0;
        if (layout.isFloat) {
            const std::uint32_t u = LittleEndian32(p);
            std::memcpy(&v, &u, sizeof v);
        } else if (bytes == 1) {
            // The middle value 128 becomes 0, 0 becomes -1 and 255 about 0.99.
            v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            std::uint32_t u = 0;
            for (int b = 0; b < bytes; ++b) u |= std::uint32_t{p[b]} << (8 * b);
            // Moving the sample to the top lets one divisor serve all widths: 16-bit 0xC000
            // becomes 0xC0000000, which is -0.5 after the division.
            u <<= 8 * (4 - bytes);  // sign sits in the top bit
            v = static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
        }
        // Float files can hold NaN or infinity; these become silence.
        data[static_cast<std::size_t>(f)] = std::isfinite(v) ? v : 0.0f;
    }
}

// Fills all of out even when it returns false for a clip without samples. Positions outside the
// clip read 0: with 4 frames, offset 3 and count 3 give the last sample and two zeros.
bool AudioClip::GetData(float* out, int count, std::int64_t offset) const {
    if (!out || count <= 0) return false;
    if (!dataRead) ReadData();
    const auto size = static_cast<std::int64_t>(data.size());
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = offset + i;
        out[i] = at >= 0 && at < size ? data[static_cast<std::size_t>(at)] : 0.0f;
    }
    return size > 0;
}

void AudioClip::SetData(std::vector<float> samples) {
    data = std::move(samples);
    // Keeps a later GetData from reading the file over these samples.
    dataRead = true;
    // One value counts as one frame, so length() follows the new data at the existing sample rate.
    frameCount = static_cast<std::int64_t>(data.size());
}

}  // namespace engine
