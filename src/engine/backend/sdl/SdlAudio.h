#pragma once
// Sound through SDL2_mixer: the audio device and clip playback for the window backend.
//
// Open() gives null, with the reason, when no audio device can be opened; the game then plays
// silent. Clips are decoded from their files on first play and kept per AudioClip asset; a file
// that cannot be decoded is reported once and plays nothing.
//
// The audio sources keep their own simulated clock (see AudioSource.h); the window backend
// hands their requests to Apply once a frame, which gives each sounding source a channel of its
// own. A channel runs out by itself at the clip's end; a source asking again gets a new one.
// A start mid-clip plays the rest of the decoded sound from that point (a view into the same
// buffer, no copy); a loop started mid-clip goes on from the clip's beginning once that rest
// has played (picked up by the next Apply, so the seam may last up to a frame).

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
struct AudioRequest;

class SdlAudio {
public:
    static constexpr int kChannels = 16;

    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts the clip on a free channel at `volume` (0..1), looping when asked. Returns the
    // channel, or -1 when the clip cannot be decoded or every channel is busy.
    int Play(const AudioClip& clip, float volume = 1, bool loop = false, double startSeconds = 0);
    bool IsPlaying(int channel) const;
    void Stop(int channel);
    void StopAll();
    // Plays the audio sources' requests (AudioSource::TakeRequests) in order: play, stop,
    // pause, resume and volume of the channel each source last started.
    void Apply(const std::vector<AudioRequest>& requests);
    // The channel the source last started and that still sounds (or is held), else -1.
    int ChannelOf(int source) const;
    std::size_t cachedClips() const;

private:
    SdlAudio();
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
