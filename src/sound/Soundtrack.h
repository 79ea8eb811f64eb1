#pragma once
// Soundtrack: a sound object that plays numbered tracks from a list in the settings, one at a
// time, with a queue of tracks to follow, fades, crossfades (the outgoing track plays on the
// child "Crossfader" while it fades), a fade-out-then-in change and the place each track was
// left so that it can resume there. Music and Ambience are its two players; the StateHandler
// makes each from its template on first use and they live for the whole run.
//
// Contract:
// - Entry 0 of the queue is the track now playing; later entries wait. Playing the track that
//   already is entry 0 is ignored. A queued entry with fade time 0 is never started by the
//   queue step: it follows only once the playing track has been stopped.
// - Play / Crossfade / StopAll / ResumeLastQueue return the seconds until the change is
//   complete: the fade, 2 × the fade for fade-out-then-in (whose fade-out runs at double rate,
//   since the sound object's step runs twice in those frames), 0.001 for a start from silence.
// - IsPlaying() counts a pending delayed start as playing, so a wait for a track does not let
//   go in the silence between the fade-out and the fade-in.
// - ForceStopAll stops at once whatever the fade; a positive fade only leaves a running
//   crossfade alone and is passed on in the stop event.
// - The switch point of a queued fade is computed only when the source has a clip with a
//   length; without one the queue waits.
// - Saved as text in the main record: queue "id:loop:fade:crossfade|…" (fade in the invariant
//   number format), positions "id:samples|…". Malformed items are skipped, unreadable numbers
//   read 0.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sound/MusicStorage.h"
#include "sound/Sound.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Kelv {

class MusicCrossfade;

struct QueuedSoundtrack {
    int trackID = 0;
    bool trackLoop = false;
    float fadeTime = 0;
    bool isCrossfade = false;
    bool doResume = false;
    int newTimeSamples = 0;
};

struct SoundtrackSample {
    int trackID = 0;
    int timeSample = 0;
};

class Soundtrack : public Sound {
public:
    std::vector<QueuedSoundtrack> queuedSoundtrack;
    engine::Ref<MusicCrossfade> crossfade;
    std::vector<QueuedSoundtrack> lastQueuedSoundtrack;
    std::vector<SoundtrackSample> oldSoundtrackSamples;
    int lastTimeSamples = 0;
    bool wasPlayingLastFrame = false;
    float delayTime = 0;
    int delayAudioID = -1;
    float delayFadeTime = 0;
    bool delayLoop = false;
    bool delayResumeIfPlayedBefore = false;
    int delayNewTrackTimeSamples = 0;
    bool isPlaying = false;

    void Awake() override;
    void _Update() override;

    float Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
               int newTrackTimeSamples = 0);
    float Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
                    int newTrackTimeSamples = 0);
    float StopAll(float fadeTime, bool storeCurrentIndex = true);
    float ForceStopAll(float fadeTime, bool storeCurrentIndex = true);
    float ResumeLastQueue(float fadeTime, bool playFromStart);

    int GetCurrentTrackID() const;
    bool IsPlayingThisFrame() const { return isPlaying; }
    int LastTimeSamples() const { return lastTimeSamples; }
    void SetRelativeVolume(float _relativeVolume);
    using Sound::Play;
    // The playing source, or a delayed start still to come.
    using Sound::IsPlaying;
    bool IsPlaying() override;

    const MusicStorage* GetSoundtrack(int ID) const;
    int GetSoundtrackSample(int trackID) const;
    void SetSoundtrackSample(int trackID, int timeSample);
    void ClearSoundtrackSample(int trackID);

    bool IsSoundtrack() const override { return true; }
    virtual bool IsMusic() const = 0;

    // The text forms of the saved queue and positions.
    static std::string QueueToText(const std::vector<QueuedSoundtrack>& queue);
    static std::vector<QueuedSoundtrack> QueueFromText(const std::string& text);
    static std::string SamplesToText(const std::vector<SoundtrackSample>& samples);
    static std::vector<SoundtrackSample> SamplesFromText(const std::string& text);

    BOOST_DESCRIBE_CLASS(Soundtrack, (Sound), (), (), ())

protected:
    virtual const std::vector<MusicStorage>* Storages() const = 0;
    void SaveInto(std::string& queueData, std::string& lastQueueData, int& timeSamples, int& lastSamples,
                  std::string& oldSamples);
    void LoadFrom(int timeSamples, const std::string& oldSamples, int lastSamples, const std::string& lastQueueData,
                  const std::string& queueData);

private:
    float HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade, bool resume, int samples);
    void HandleFadeIn(float fadeTime, bool loop, int samples);
    void FadeOutThenIn(const MusicStorage& track, float fadeTime, bool loop, bool resume, int samples);
    void AfterDelay();
    void StepQueue();
    void StartQueuedEntry(bool withCrossfade);
    void ClearSoundtrackQueue();
    void Resume(int position, float fadeTime);
    void StoreSoundtrackSampleByIndex(std::size_t index);
    // Whether entry `index`'s clip is the one on the source while the player plays.
    bool EntryIsOnSource(std::size_t index) const;
    void PutClip(const MusicStorage& track);
    bool CanWorkThisFrame(float& dt) const;
};

}  // namespace Kelv
