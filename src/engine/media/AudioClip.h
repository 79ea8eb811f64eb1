#pragma once
// A sound file known by path, with the facts of its header: channels, sample rate and sample
// frames, hence its length. Playback is the audio layer's business.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

private:
    std::string filePath;
    int channelCount = 0;
    int sampleRate = 0;
    std::int64_t frameCount = 0;
};

}  // namespace engine
