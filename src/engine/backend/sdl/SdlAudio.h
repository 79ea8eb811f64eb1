#pragma once
// Sound through SDL2_mixer: the audio device and clip playback for the window backend.
//
// Open() gives null, with the reason, when no audio device can be opened; the game then plays
// silent. Clips are decoded from their files on first play and kept per AudioClip asset; a file
// that cannot be decoded is reported once and plays nothing.
//
// TODO(audio sources): the media layer has no audio source component yet. When it has one, the
// window backend plays its requests here (a Media-phase hook: play, stop, volume, loop), while
// the headless backend keeps its simulated clock.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class SdlAudio {
public:
    static constexpr int kChannels = 16;

    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts the clip on a free channel at `volume` (0..1), looping when asked. Returns the
    // channel, or -1 when the clip cannot be decoded or every channel is busy.
    int Play(const AudioClip& clip, float volume = 1, bool loop = false);
    bool IsPlaying(int channel) const;
    void Stop(int channel);
    void StopAll();
    std::size_t cachedClips() const;

private:
    SdlAudio();
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
