#pragma once
// Sound: a sound object, the one way the game plays anything but speech. It sits beside an
// AudioSource, knows its type (effect, music, other, speech), scales itself by the player's
// volume for that type, ducks while speech audio plays, fades in and out, changes its own
// relative volume over time, smooths volume changes and may live on across scene loads.
//
// Contract:
// - Driven only while enabled: it registers with the StateHandler, which calls _Update once a
//   frame. While the game is paused an object without playWhilePaused stands still; one with it
//   steps by the fixed physics step.
// - A fade ends when its progress reaches 1 (not only beyond it), so a fade that lands exactly
//   on a frame boundary ends there: a fade-out stops the source, a fade-in sits at maxVolume.
// - Every entry point refuses quietly when the object has no audio source; AfterLoading warns.
// - The volume written to the source each frame is the fade's share of maxVolume during a fade
//   and smoothVolume otherwise; smoothVolume follows maxVolume (lerp factor clamped to 0..1).
// - maxVolume = relativeVolume × the player's volume for the type (mode AudioSources; no
//   factor in mode AudioMixerGroups, where the source's mixer group carries the level), then
//   × (1 − ducking) while speech audio plays. StateHandler.UpdateAllMaxVolumes re-runs it when
//   speech starts and when it ends.
// - A loaded record is checked before it is applied: a clip ID that no longer resolves stops
//   the object (with a warning), a sample point is clamped to the clip, a fade without a length
//   is dropped (no division by a zero length).
// - AfterLoad and TryDestroy delete objects at once (DestroyImmediate); callers that walk all
//   sound objects walk a copy, and the registry skips the dead.

#include <string>

#include <boost/describe/class.hpp>

#include "core/EventManager.h"
#include "core/FadeType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Kelv {

// The save record of a sound object.
struct SoundData {
    int objectID = 0;
    bool isPlaying = false;
    bool isLooping = false;
    int samplePoint = 0;
    std::string clipID;
    float relativeVolume = 1;
    float maxVolume = 1;
    float smoothVolume = 1;
    float fadeTime = 0;
    float originalFadeTime = 0;
    int fadeType = 0;
    float otherVolume = 1;
    float targetRelativeVolume = 1;
    float originalRelativeVolume = 1;
    float relativeChangeTime = 0;
    float originalRelativeChangeTime = 0;

    BOOST_DESCRIBE_CLASS(SoundData, (),
                         (objectID, isPlaying, isLooping, samplePoint, clipID, relativeVolume, maxVolume, smoothVolume,
                          fadeTime, originalFadeTime, fadeType, otherVolume, targetRelativeVolume,
                          originalRelativeVolume, relativeChangeTime, originalRelativeChangeTime),
                         (), ())
};

class Sound : public engine::Component {
public:
    // ---- fields (described in this order) ----
    SoundType soundType = SoundType::SFX;
    bool playWhilePaused = false;
    float relativeVolume = 1;
    bool surviveSceneChange = false;
    float maxVolume = 1;
    float smoothVolume = 1;
    float smoothUpdateSpeed = 20;
    float fadeTime = 0;
    float originalFadeTime = 0;
    FadeType fadeType = FadeType::fadeIn;
    engine::Ref<engine::AudioSource> audioSource;
    float otherVolume = 1;
    float originalRelativeVolume = 1;
    float targetRelativeVolume = 1;
    float relativeChangeTime = 0;
    float originalRelativeChangeTime = 0;

    // ---- lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The per-frame step (from the StateHandler).
    virtual void _Update();

    // ---- playing ----
    void Play();
    void Play(bool loop);
    void Play(engine::AudioClip* clip, bool loop, int _timeSamples);
    void PlayAtPoint(bool loop, int samplePoint);
    void FadeIn(float _fadeTime, bool loop, int _timeSamples);
    void FadeOut(float _fadeTime);
    void Stop();
    virtual bool IsPlaying();
    bool IsPlaying(const engine::AudioClip* clip);
    bool IsFading() const { return fadeTime > 0; }
    bool IsFadingOut() const { return fadeTime > 0 && fadeType == FadeType::fadeOut; }

    // ---- volume ----
    void SetMaxVolume();
    void SetVolume(float volume);
    void ChangeRelativeVolume(float newRelativeVolume, float changeTime);
    void SnapSmoothVolume() { smoothVolume = maxVolume; }

    // ---- messages by name ----
    void Interact();
    void TurnOn();
    void TurnOff();
    void Kill();

    // Fades out over 0.1 s when this plays a sound of `_soundType` and is not `ignoreSound`
    // (unless already fading out).
    void EndOld(SoundType _soundType, const Sound* ignoreSound);

    // ---- after loading and scene changes ----
    void AfterLoading();
    void AfterLoad();
    void TryDestroy();

    SoundData GetSaveData(SoundData soundData);
    void LoadData(const SoundData& soundData);

    // The music and ambience players keep themselves across scenes.
    virtual bool IsSoundtrack() const { return false; }

    BOOST_DESCRIBE_CLASS(Sound, (),
                         (soundType, playWhilePaused, relativeVolume, surviveSceneChange, maxVolume, smoothVolume,
                          smoothUpdateSpeed, fadeTime, originalFadeTime, fadeType, otherVolume),
                         (), ())

protected:
    void Initialise();
    // dt of this frame, or false when the object stands still (paused without playWhilePaused).
    bool FrameStep(float& dt) const;
    void SetSmoothVolume();
    void ApplyVolume(float volume);

private:
    bool initialised = false;
};

// The options' volume for a type, and whether the options scale sound objects at all (mode
// AudioSources). 1 and true until the options subsystem offers them.
float PlayerVolume(SoundType soundType);
bool VolumesScaleSoundObjects();

}  // namespace Kelv
