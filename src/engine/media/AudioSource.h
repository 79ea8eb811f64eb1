#pragma once
// AudioSource: plays an AudioClip. The engine keeps the playback on a simulated clock of its
// own, the same in every backend; a backend that makes sound (the window's) follows the
// source's requests (TakeRequests), the headless one has none and the queue drops them.
//
// Decided (one behaviour for every backend):
// - Playback advances at the kernel's Media phase by the frame's scaled time step, so it
//   follows the pause: at time scale 0 a source holds where it is. A source started this frame
//   begins to advance at the next frame's Media phase, wherever in the frame Play was called.
// - isPlaying() is true straight after Play (same frame) and false from the Media phase in
//   which a non-looping clip's length has passed (then time() is 0 again). A looping clip
//   wraps and plays on until stopped. A source with no clip never plays.
// - Pause() holds the position and makes isPlaying() false; UnPause() resumes from there;
//   Play() always starts over, from time() when stopped (0 unless set), from 0 when playing or
//   paused. Stop() ends playback and rewinds to 0.
// - The global pause (SetGlobalPause) holds every source not marked ignoreListenerPause, but
//   such a source still reads isPlaying() true: it is playing, only held. It is process-wide
//   and cleared when an Engine is created or destroyed.
// - Disabling the source (or deactivating or destroying its object) stops it; Play on a source
//   that is not active and enabled does nothing; playOnAwake plays the clip each time the source
//   becomes enabled.
// - Volume (0..1, clamped when read) and mute are read every frame at the Media phase; the
//   backend hears of a change then. Loop and time set while the clip plays change the
//   simulated clock only (a mixer channel is not seeked or re-looped).
// - Requests not taken are dropped once they are two frames old, so the queue cannot grow.
// - Position: timeSamples() is the position in sample frames of the clip; setting it (or
//   time) clamps to 0..samples. A Play request carries the start position, so the window's
//   mixer starts mid-clip too. Setting the position while playing moves only the simulated
//   clock.
// - PlayDelayed(s) plays after s seconds of game time (0 or less: at once); the source reads
//   isPlaying() true while the delay runs, and Stop cancels it.
// - An output group (AudioMixer.h) scales the volume by the group's gain, read every frame
//   like the volume; a source has no group until one is given.
// - GetOutputData: the latest `count` samples of channel 0 up to the present position, scaled
//   by the effective volume; zeros while not sounding. The same in every backend (the
//   simulated clock is the truth), so lip sync behaves alike headless and in the window.
// - AllSources(): every enabled source in the order they were enabled.

#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class AudioClip;
struct AudioMixerGroup;

enum class AudioRequestKind : std::uint8_t {
    Play,    // start `clip` from its beginning (a source already sounding starts over)
    Stop,    // silence the source
    Pause,   // hold the source where it is
    Resume,  // let a held source go on
    Volume,  // the source's loudness changed
};

struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;
    int source = 0;                   // the source's instance id
    const AudioClip* clip = nullptr;  // Play only
    float volume = 1;                 // Play and Volume: 0..1, 0 when muted
    bool loop = false;                // Play only
    double startSeconds = 0;          // Play only: where in the clip to begin
    std::int64_t frame = 0;           // the frame the request was made in
};

class AudioSource final : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;
    bool mute = false;
    bool ignoreListenerPause = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    AudioSource() = default;
    // Copies the settings; a copy starts silent.
    AudioSource(const AudioSource& other);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip; setting clamps to 0..length (NaN reads 0; no clip: 0).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);
    void PlayDelayed(float seconds);
    // Fills out[0..count) (see the top of this file); nothing for a null buffer.
    void GetOutputData(float* out, int count) const;
    // Volume as heard: volume (clamped), mute and the output group's gain.
    float EffectiveVolume() const;

    // Holds every source that does not ignore it (see the top of this file).
    static void SetGlobalPause(bool paused);
    static bool GlobalPause();

    // A temporary object at `position` playing `clip` once at `volume`, destroyed after the
    // clip's length of game time. Null (nothing made) without a clip or an Engine.
    static AudioSource* PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);

    // The requests made since the last call, oldest first; the caller owns them now.
    static std::vector<AudioRequest> TakeRequests();
    // The same into `into` (cleared first), swapping buffers so a caller that keeps its vector
    // allocates nothing in a steady frame.
    static void TakeRequests(std::vector<AudioRequest>& into);
    static const std::vector<AudioSource*>& AllSources();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(AudioSource, (), (clip, loop, volume, playOnAwake, mute, ignoreListenerPause), (), ())

private:
    friend struct AudioRuntime;

    bool Held() const;
    // Tells the backend when the source went from sounding to held or back.
    void SyncHold();
    void Advance(float dt);

    double position = 0;
    double delayLeft = 0;
    std::int64_t startFrame = -1;
    float sentVolume = 1;
    bool playing = false;
    bool paused = false;
    bool sentHeld = false;
};

}  // namespace engine
