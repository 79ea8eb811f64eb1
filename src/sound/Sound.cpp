/*
 * Turns requests to play, fade and change volume into state that the per-frame step works off.
 * SetMaxVolume combines the relative volume, the volume for the type and the speech ducking into
 * maxVolume; _Update then writes either a fade's share of it or the smoothed value to the source.
 * After a load, AfterLoad settles the case of two objects with the same constant ID, TryDestroy
 * removes silent survivors, and GetSaveData and LoadData carry the playing state, volumes and
 * running fades through a save.
 */
#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "motion/Char.h"
#include "save/ConstantID.h"
#include "sound/Dialog.h"
#include "sound/SoundServices.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// The tolerance is absolute up to 1 and grows with larger values: 0.5 and 0.5000005 count as
// equal. SetSmoothVolume uses this to end a glide that would otherwise only creep closer to its
// target.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// True when the object or one of its ancestors is the player, or when the player sits somewhere
// beneath it. TryDestroy keeps such an object, since deleting it could take the player along.
bool CarriesPlayer(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Char* c = t->gameObject().GetComponent<Char>(); c && c->isPlayer) return true;
    }
    for (const Char* c : object.GetComponentsInChildren<Char>(true)) {
        if (c->isPlayer) return true;
    }
    return false;
}

}  // namespace

// ---- lifecycle ----

void Sound::Awake() { Initialise(); }

void Sound::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

// Covers the case that no StateHandler was there yet when OnEnable ran; without registration
// _Update is not called.
void Sound::Start() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void Sound::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

void Sound::Initialise() {
    initialised = true;
    if (surviveSceneChange) {
        // Detached first, so that the kept object is a root and does not depend on a parent that
        // goes away with its scene.
        if (transform().parent()) transform().SetParent(nullptr);
        engine::DontDestroyOnLoad(gameObject());
    }
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // Sound objects start only when told.
    source->playOnAwake = false;
    source->ignoreListenerPause = playWhilePaused;
    SoundServices::AssignMixerGroup(*source, soundType, *this);
}

bool Sound::FrameStep(float& dt) const {
    dt = engine::Time::deltaTime();
    if (!GameStateIs(GameState::Paused)) return true;
    if (!playWhilePaused) return false;
    dt = engine::Time::fixedDeltaTime();
    return true;
}

void Sound::ApplyVolume(float volume) {
    if (engine::AudioSource* source = audioSource.Get()) source->volume = volume;
}

// ---- per frame ----

void Sound::_Update() {
    // The relative change comes before the fade, because it alters maxVolume, which the fade
    // scales.
    float dt = 0;
    if (!FrameStep(dt)) return;

    if (relativeChangeTime > 0) {
        relativeChangeTime -= dt;
        if (relativeChangeTime > 0 && originalRelativeChangeTime > 0) {
            // p is the share of the change already done. Going from 1 to 0.4 over 2 s with 0.5 s
            // left, p is 0.75 and relativeVolume is 0.4 * 0.75 + 1 * 0.25 = 0.55.
            const float p = (originalRelativeChangeTime - relativeChangeTime) / originalRelativeChangeTime;
            relativeVolume = targetRelativeVolume * p + originalRelativeVolume * (1 - p);
        } else {
            relativeChangeTime = 0;
            relativeVolume = targetRelativeVolume;
        }
        SetMaxVolume();
    }

    engine::AudioSource* source = audioSource.Get();
    if (fadeTime > 0 && source && source->isPlaying()) {
        fadeTime -= dt;
        // A fade without a length counts as finished, which also avoids dividing by zero.
        const float p = originalFadeTime > 0 ? (originalFadeTime - fadeTime) / originalFadeTime : 1.0f;
        // Held at maxVolume throughout the fade, so that the first frame after a fade-in goes on
        // at the level the fade reached instead of gliding from an older value.
        smoothVolume = maxVolume;
        if (fadeType == FadeType::fadeIn) {
            if (p >= 1) {
                ApplyVolume(maxVolume);
                fadeTime = 0;
            } else {
                ApplyVolume(p * maxVolume);
            }
        } else {
            if (p >= 1) {
                ApplyVolume(0);
                // Stop also clears fadeTime, which ends the fade-out.
                Stop();
            } else {
                // With maxVolume 0.8 and 0.05 s left of 0.2 s, p is 0.75 and the source gets 0.2.
                ApplyVolume((1 - p) * maxVolume);
            }
        }
        SetSmoothVolume();
        return;
    }
    SetSmoothVolume();
    ApplyVolume(smoothVolume);
}

void Sound::SetSmoothVolume() {
    if (Approximately(smoothVolume, maxVolume)) return;
    if (smoothUpdateSpeed > 0) {
        const float factor =
            GameStateIs(GameState::Paused) ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime() * smoothUpdateSpeed;
        // The clamp keeps a long frame from overshooting: at speed 20 a frame of 0.02 s covers 0.4
        // of the gap, while one of 0.1 s would give 2 and is cut to 1, landing on maxVolume.
        smoothVolume += (maxVolume - smoothVolume) * std::clamp(factor, 0.0f, 1.0f);
    } else {
        smoothVolume = maxVolume;
    }
}

// ---- playing ----

void Sound::Play() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // Drops a fade left from the previous sound; otherwise an unfinished fade-out would go on and
    // stop the new one.
    fadeTime = 0;
    SetMaxVolume();
    source->Play();
}

void Sound::Play(bool loop) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->loop = loop;
    source->SetTimeSamples(0);
    Play();
}

void Sound::Play(engine::AudioClip* clip, bool loop, int _timeSamples) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // The clip goes in before the position, because the position is a sample within that clip.
    source->clip = clip;
    source->loop = loop;
    source->SetTimeSamples(_timeSamples);
    Play();
}

void Sound::PlayAtPoint(bool loop, int samplePoint) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->loop = loop;
    source->SetTimeSamples(samplePoint);
    Play();
}

void Sound::FadeIn(float _fadeTime, bool loop, int _timeSamples) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !source->clip) return;
    source->loop = loop;
    fadeTime = originalFadeTime = _fadeTime;
    fadeType = FadeType::fadeIn;
    SetMaxVolume();
    // Silent before it starts, so nothing is heard at the old level until _Update raises it. With
    // a fade time of 0 no fade runs, and the next _Update that is not held by a pause writes
    // smoothVolume.
    source->volume = 0;
    source->SetTimeSamples(_timeSamples);
    source->Play();
}

void Sound::FadeOut(float _fadeTime) {
    engine::AudioSource* source = audioSource.Get();
    if (_fadeTime > 0 && source && source->isPlaying()) {
        // The count starts afresh at maxVolume whatever the source's level is now, so a call in
        // the middle of a fade jumps back up first; EndOld checks IsFadingOut for this reason.
        fadeTime = originalFadeTime = _fadeTime;
        fadeType = FadeType::fadeOut;
        SetMaxVolume();
        return;
    }
    // Reached when there is no time to fade over or nothing is playing; the stop is immediate and
    // also clears a pending fade.
    Stop();
}

void Sound::Stop() {
    fadeTime = 0;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

bool Sound::IsPlaying() {
    // Lets the question be asked before Awake has run; the source reference would still be empty
    // then. The overload that takes a clip does not do this.
    if (!initialised) Initialise();
    const engine::AudioSource* source = audioSource.Get();
    return source && source->isPlaying();
}

bool Sound::IsPlaying(const engine::AudioClip* clip) {
    const engine::AudioSource* source = audioSource.Get();
    return source && clip && source->clip == clip && source->isPlaying();
}

// ---- volume ----

namespace {

void Duck(SoundType type, float& volume) {
    const Dialog* dialog = ViriZeredoz::dialog();
    const SpeechManager* speech = ViriZeredoz::speechManager();
    if (!dialog || !speech || !dialog->AudioIsPlaying()) return;
    // Every type but Music uses the effects value. A ducking of 0.25 turns a volume of 0.4 into
    // 0.3.
    volume *= 1 - (type == SoundType::Music ? speech->musicDucking : speech->sfxDucking);
}

}  // namespace

// Starts again from relativeVolume each time, so repeated calls do not pile up the ducking. It
// changes only maxVolume; the source follows in _Update.
void Sound::SetMaxVolume() {
    maxVolume = relativeVolume;
    if (SoundServices::VolumesScaleSoundObjects()) {
        if (soundType == SoundType::Other) {
            maxVolume *= otherVolume;
        } else {
            maxVolume *= SoundServices::PlayerVolume(soundType);
        }
    }
    Duck(soundType, maxVolume);
}

void Sound::SetVolume(float volume) {
    // Where the mixer groups carry the levels, the given volume is ignored and counts as 1.
    otherVolume = SoundServices::VolumesScaleSoundObjects() ? volume : 1.0f;
    maxVolume = relativeVolume * otherVolume;
    Duck(soundType, maxVolume);
}

void Sound::ChangeRelativeVolume(float newRelativeVolume, float changeTime) {
    if (changeTime > 0) {
        // Starts from the present value, so a call during a running change carries on from where
        // that one stands, without a jump.
        originalRelativeVolume = relativeVolume;
        targetRelativeVolume = newRelativeVolume;
        relativeChangeTime = originalRelativeChangeTime = changeTime;
        return;
    }
    relativeVolume = newRelativeVolume;
    // Cancels a change still running, which would otherwise overwrite the new value in the next
    // _Update.
    relativeChangeTime = 0;
    SetMaxVolume();
}

// ---- messages ----

void Sound::Interact() {
    fadeTime = 0;
    SetMaxVolume();
    const engine::AudioSource* source = audioSource.Get();
    // Keeps the source's own loop setting and starts again from sample 0, even if the sound is
    // already playing.
    if (source) Play(source->loop);
}

void Sound::TurnOn() {
    if (engine::AudioSource* source = audioSource.Get()) source->SetTimeSamples(0);
    Play();
}

void Sound::TurnOff() { FadeOut(0.2f); }

void Sound::Kill() { Stop(); }

void Sound::EndOld(SoundType _soundType, const Sound* ignoreSound) {
    if (soundType != _soundType || this == ignoreSound) return;
    const engine::AudioSource* source = audioSource.Get();
    if (!source || !source->isPlaying() || IsFadingOut()) return;
    FadeOut(0.1f);
}

// ---- loading ----

void Sound::AfterLoading() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        KelvDebug::LogWarning("Sound object " + gameObject().GetName() + " has no AudioSource component.", this);
        return;
    }
    source->ignoreListenerPause = playWhilePaused;
    if (source->playOnAwake && source->clip) {
        FadeIn(0.5f, source->loop, 0);
    } else {
        SetMaxVolume();
    }
    // Without this the volume would glide from its value before the load to the new maxVolume over
    // the first frames.
    SnapSmoothVolume();
}

namespace {

// 0 stands for no ID, so AfterLoad leaves objects without a ConstantID alone rather than treating
// them as twins of one another.
int ConstantIDOf(const engine::GameObject& object) {
    const ConstantID* id = object.GetComponent<ConstantID>();
    return id ? id->constantID : 0;
}

}  // namespace

// Settles a meeting with another sound object of the same constant ID: if the other is playing, it
// stays and this one is deleted; if it is silent, it is deleted and this one stays.
void Sound::AfterLoad() {
    const int ownID = ConstantIDOf(gameObject());
    if (ownID == 0) return;
    // A copy: deleting an object below must not disturb the walk.
    std::vector<engine::Ref<Sound>> all;
    for (Sound* s : engine::FindObjectsOfType<Sound>()) all.emplace_back(s);
    for (const engine::Ref<Sound>& ref : all) {
        Sound* other = ref.Get();
        if (!other || other == this || ConstantIDOf(other->gameObject()) != ownID) continue;
        if (other->IsPlaying()) {
            engine::GameObject::DestroyImmediate(&gameObject());
        } else {
            engine::GameObject::DestroyImmediate(&other->gameObject());
        }
        // Must leave here, because this object may just have been deleted and its members can no
        // longer be used. Only the first twin found is dealt with per call.
        return;
    }
}

void Sound::TryDestroy() {
    if (IsSoundtrack() || !surviveSceneChange || IsPlaying()) return;
    if (CarriesPlayer(gameObject())) return;
    KelvDebug::Log("Deleting Sound object '" + gameObject().GetName() + "' as it is not currently playing any sound.",
                   this);
    // Has to be the last step, since the object is gone afterwards; the log line above still needs
    // its name.
    engine::GameObject::DestroyImmediate(&gameObject());
}

// Fills in the record passed by value and returns it, so objectID keeps what the caller put there.
SoundData Sound::GetSaveData(SoundData soundData) {
    const engine::AudioSource* source = audioSource.Get();
    soundData.isPlaying = IsPlaying();
    soundData.isLooping = source && source->loop;
    soundData.samplePoint = source ? source->timeSamples() : 0;
    // Saved by name; LoadData looks the clip up again under this name.
    soundData.clipID = source && source->clip ? source->clip->GetName() : std::string();
    soundData.relativeVolume = relativeVolume;
    soundData.maxVolume = maxVolume;
    soundData.smoothVolume = smoothVolume;
    soundData.fadeTime = fadeTime;
    soundData.originalFadeTime = originalFadeTime;
    soundData.fadeType = static_cast<int>(fadeType);
    soundData.otherVolume = otherVolume;
    soundData.targetRelativeVolume = targetRelativeVolume;
    soundData.originalRelativeVolume = originalRelativeVolume;
    soundData.relativeChangeTime = relativeChangeTime;
    soundData.originalRelativeChangeTime = originalRelativeChangeTime;
    return soundData;
}

void Sound::LoadData(const SoundData& soundData) {
    engine::AudioSource* source = audioSource.Get();
    bool playing = soundData.isPlaying && source;
    // A record without a clip ID resumes with the clip the source already holds.
    if (playing && !soundData.clipID.empty()) {
        engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(soundData.clipID);
        if (!clip) {
            KelvDebug::LogWarning("Sound object " + gameObject().GetName() + " cannot resume the sound '" +
                                      soundData.clipID + "': no such clip in the game.",
                                  this);
            playing = false;
        } else {
            source->clip = clip;
        }
    }
    if (playing) {
        PlayAtPoint(soundData.isLooping, soundData.samplePoint);  // the source clamps the point
    } else {
        Stop();
    }
    // The saved values go in only after PlayAtPoint or Stop, as both clear fadeTime and playing
    // also recomputes maxVolume; set earlier, they would be lost.
    relativeVolume = soundData.relativeVolume;
    maxVolume = soundData.maxVolume;
    smoothVolume = soundData.smoothVolume;
    const bool fadeValid = soundData.originalFadeTime > 0 && soundData.fadeTime > 0;
    // Capped at the full length, so that progress cannot start below 0: 3 s left of a 2 s fade
    // would give -0.5, and a fade-out would then be louder than maxVolume.
    fadeTime = fadeValid ? std::min(soundData.fadeTime, soundData.originalFadeTime) : 0;
    originalFadeTime = fadeValid ? soundData.originalFadeTime : 0;
    // Any number other than 1 is read as a fade-in, so a damaged record cannot put an unknown
    // value into the enum.
    fadeType = soundData.fadeType == 1 ? FadeType::fadeOut : FadeType::fadeIn;
    otherVolume = soundData.otherVolume;
    targetRelativeVolume = soundData.targetRelativeVolume;
    originalRelativeVolume = soundData.originalRelativeVolume;
    const bool changeValid = soundData.originalRelativeChangeTime > 0 && soundData.relativeChangeTime > 0;
    // The same cap as for the fade: a remaining time longer than the change would push
    // relativeVolume outside the range between its start and its target.
    relativeChangeTime = changeValid ? std::min(soundData.relativeChangeTime, soundData.originalRelativeChangeTime) : 0;
    originalRelativeChangeTime = changeValid ? soundData.originalRelativeChangeTime : 0;
}

}  // namespace Kelv
