/*
 * Runs the sound-object actions in two steps: AssignValues fills the runtime fields from
 * parameters or authored values, then Run acts on those fields alone. Run returns seconds to wait,
 * with 0 meaning done, and isRunning tells a first call from a follow-up call after a wait. An
 * exit that finishes the action therefore has to leave isRunning false, or the next run would be
 * taken for the end of a wait. Skip brings about the end state without the waiting, and
 * RegisterSoundActions makes the three actions known to the loader.
 */
#include "sound/SoundActions.h"

#include "actions/ActionRegistration.h"
#include "camera/MainCamera.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Transform.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "scenes/SceneSettings.h"
#include "sound/Sound.h"
#include "sound/SoundRules.h"
#include "sound/SoundServices.h"

namespace Kelv {

namespace {

// Walks the sounds held by the state handler and passes `keep` along as the one that is to go on.
// Without a state handler nothing is ended.
void EndOtherMusic(const Sound* keep) {
    if (StateHandler* handler = ViriZeredoz::stateHandler()) {
        handler->sounds.ForEach([keep](Sound& s) { s.EndOld(SoundType::Music, keep); });
    }
}

}  // namespace

// ---- Play ----

ActionSound::ActionSound() {
    category = ActionCategory::Sound;
    title = "Play";
    description = "Triggers a Sound object to start playing. Can be used to fade sounds in or out.";
}

void ActionSound::AssignValues(ParameterList* parameters) {
    runtimeClip = AssignObject<engine::AudioClip>(parameters, audioClipParameterID, audioClip);
    runtimeSound = engine::Ref<Sound>(AssignFile<Sound>(parameters, parameterID, constantID, soundObject.Get()));
    // A clip without a sound object still needs something to play it, so the scene's default sound
    // is used. With neither a sound nor a clip, runtimeSound stays empty and Run returns 0 at
    // once.
    if (!runtimeSound && runtimeClip) {
        if (SceneSettings* settings = ViriZeredoz::sceneSettings()) runtimeSound = settings->defaultSound;
    }
}

float ActionSound::Run() {
    Sound* sound = runtimeSound.Get();
    if (!sound) return 0;
    // This is a follow-up call. Starting actions are polled here every defaultPauseTime until the
    // sound falls silent. A fade-out has already waited its full fadeTime, so it ends on the first
    // follow-up even if the sound still reports playing.
    if (isRunning) {
        if (soundAction != SoundAction::FadeOut && sound->IsPlaying()) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    isRunning = true;
    const bool starts = soundAction == SoundAction::Play || soundAction == SoundAction::FadeIn;
    // With a clip set, only that clip counts as already playing; a sound busy with another clip is
    // still restarted with the new one. Without a clip, whatever the sound is playing counts.
    if (ignoreIfPlaying && starts) {
        if ((runtimeClip && sound->IsPlaying(runtimeClip)) || (!runtimeClip && sound->IsPlaying())) {
            isRunning = false;
            return 0;
        }
    }
    // The clip goes onto the source before the switch below, because Play and FadeIn are not given
    // a clip. Stop and FadeOut leave the source's clip alone.
    if (runtimeClip && starts) {
        if (engine::AudioSource* source = sound->audioSource.Get()) source->clip = runtimeClip;
    }
    if (sound->soundType == SoundType::Music && starts) EndOtherMusic(sound);

    // A looping sound has no end to wait for, so the action finishes at once even when willWait is
    // set. Otherwise isRunning stays true and the next call goes on polling.
    auto waitForEnd = [this] {
        if (loop || !willWait) {
            isRunning = false;
            return 0.0f;
        }
        return defaultPauseTime;
    };
    switch (soundAction) {
        case SoundAction::Play: sound->Play(loop); return waitForEnd();
        case SoundAction::FadeIn:
            if (fadeTime > 0) {
                sound->FadeIn(fadeTime, loop, 0);
                return waitForEnd();
            }
            sound->Play(loop);
            isRunning = false;
            return 0;
        case SoundAction::FadeOut:
            if (fadeTime > 0) {
                sound->FadeOut(fadeTime);
                // isRunning stays true on this path, so the call that comes after the fade takes
                // the follow-up branch and does not start a second fade.
                if (willWait) return fadeTime;
                isRunning = false;
                return 0;
            }
            sound->Stop();
            isRunning = false;
            return 0;
        case SoundAction::Stop:
            sound->Stop();
            if (affectChildren) {
                const engine::Transform& parent = sound->transform();
                // Only direct children are stopped, not deeper descendants, and children without a
                // Sound component are passed over.
                for (std::size_t i = 0; i < parent.childCount(); ++i) {
                    if (Sound* s = parent.GetChild(i)->gameObject().GetComponent<Sound>()) s->Stop();
                }
            }
            isRunning = false;
            return 0;
    }
    isRunning = false;
    return 0;
}

// A start that does not loop is left out when skipping, as it would have run out by then. Looping
// starts, fades out and stops are still carried out, since their effect lasts.
void ActionSound::Skip() {
    const bool starts = soundAction == SoundAction::Play || soundAction == SoundAction::FadeIn;
    if (starts && !loop) return;
    // Cleared before Run so that it acts instead of polling, and again afterwards because a
    // waiting Run leaves it set.
    isRunning = false;
    Run();
    isRunning = false;
}

// ---- Change volume ----

ActionVolume::ActionVolume() {
    category = ActionCategory::Sound;
    title = "Change volume";
    description = "Alters the 'relative volume' of any Sound object.";
}

void ActionVolume::AssignValues(ParameterList* parameters) {
    runtimeSoundObject = engine::Ref<Sound>(AssignFile<Sound>(parameters, parameterID, constantID, soundObject.Get()));
    runtimeVolume = AssignFloat(parameters, newRelativeVolumeParameterID, newRelativeVolume);
    runtimeChangeTime = AssignFloat(parameters, changeTimeParameterID, changeTime);
}

// The first call starts the change and, when waiting, returns its duration; the second only clears
// isRunning. With willWait and a time of 2, the calls return 2 and then 0. A time of 0 or less
// never waits.
float ActionVolume::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    Sound* sound = runtimeSoundObject.Get();
    if (!sound) return 0;
    sound->ChangeRelativeVolume(runtimeVolume, runtimeChangeTime);
    if (willWait && runtimeChangeTime > 0) {
        isRunning = true;
        return runtimeChangeTime;
    }
    return 0;
}

// ---- Play one-shot ----

ActionSoundShot::ActionSoundShot() {
    category = ActionCategory::Sound;
    title = "Play one-shot";
    description = "Plays an AudioClip once, without the need for a Sound object.";
}

void ActionSoundShot::AssignValues(ParameterList* parameters) {
    engine::GameObject* found = AssignFile(parameters, parameterID, constantID, origin.Get());
    runtimeOrigin = engine::Ref<engine::GameObject>(found);
    runtimeClip = AssignObject<engine::AudioClip>(parameters, audioClipParameterID, audioClip);
}

float ActionSoundShot::Run() {
    if (!runtimeClip) return 0;
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    isRunning = true;
    // The clip plays at the origin if it still exists, else at the main camera, else at the zero
    // vector.
    engine::Vector3 at{};
    if (engine::GameObject* o = runtimeOrigin.Get()) {
        at = o->transform().position();
    } else if (MainCamera* camera = ViriZeredoz::mainCamera()) {
        at = camera->transform().position();
    }
    engine::AudioSource::PlayClipAtPoint(runtimeClip, at, SoundServices::PlayerVolume(SoundType::SFX));
    // isRunning stays set, so the call after the clip's length ends the action without playing the
    // clip again.
    if (willWait) return runtimeClip->length();
    isRunning = false;
    return 0;
}

void ActionSoundShot::Skip() {
    if (!runtimeClip) return;
    for (engine::AudioSource* source : engine::AudioSource::AllSources()) {
        if (source->clip != runtimeClip || !source->isPlaying()) continue;
        // A source beside a Sound component belongs to a sound object that may be playing the same
        // clip for its own reasons, so it is left running.
        if (source->gameObject().GetComponent<Sound>()) continue;
        source->Stop();
        return;
    }
}

// ---- registration ----

void RegisterSoundActions() {
    // The loader's tables live as long as the process; a second registration (every test
    // world makes one) would add each rule again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAction<ActionSound>("ActionSound").Summary("Play sound: plays, fades or stops a sound object.").Rule(&SoundRules::Play);
    RegisterAction<ActionVolume>("ActionVolume").Summary("Set volume: changes a sound object's volume, at once or over a time.");
    RegisterAction<ActionSoundShot>("ActionSoundShot").Summary("Play one-shot sound: plays a clip once at an object's position.");
}

}  // namespace Kelv
