#pragma once
// A sound file known by path, with the facts of its header: channels, sample rate and sample
// frames, hence its length. Playback is the audio layer's business.
//
// Sample data (channel 0 as floats in -1..1) is read from the file on first request and kept;
// a clip made in code can be given its data (SetData). A clip whose data cannot be read reads
// as silence: GetData fills zeros and returns false.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip(std::string name, std::string path, int channels, int frequency, std::int64_t samples);
    std::string_view KindName() const override { return "AudioClip"; }

    const std::string& path() const { return filePath; }
    int channels() const { return channelCount; }
    // Sample frames per second.
    int frequency() const { return sampleRate; }
    // Sample frames (one per channel group).
    std::int64_t samples() const { return frameCount; }
    // Seconds: samples / frequency.
    float length() const;

    // A RIFF/WAVE file (PCM, IEEE float or extensible), named after the file's stem. A missing,
    // truncated or malformed file gives null and an error text.
    static std::unique_ptr<AudioClip> LoadFromFile(const std::string& path, std::string& error);

    // Channel-0 samples from sample frame `offset` into out[0..count); frames outside the clip
    // read 0. False (all zeros) when the clip has no readable data.
    bool GetData(float* out, int count, std::int64_t offset) const;
    // Replaces the sample data (channel 0) and the frame count with `data`'s size.
    void SetData(std::vector<float> data);

private:
    // How the data chunk is laid out, for reading samples on demand.
    struct Layout {
        std::int64_t dataOffset = 0;
        int bitsPerSample = 0;
        int blockAlign = 0;
        bool isFloat = false;
    };
    void ReadData() const;

    Layout layout;
    mutable std::vector<float> data;
    mutable bool dataRead = false;

    std::string filePath;
    int channelCount = 0;
    int sampleRate = 0;
    std::int64_t frameCount = 0;
};

}  // namespace engine
