/*
 * Keeps an outgoing track sounding on a source of its own while the player moves on. FadeOut loads
 * that source with a copy of the other one's state; _Update then writes a volume worked out from
 * the time left, counts that time down and calls Stop when it runs out.
 */
#include "sound/MusicCrossfade.h"

#include <cmath>

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/media/AudioSource.h"

namespace Kelv {

void MusicCrossfade::Awake() {
    _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->playOnAwake = false;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    source->ignoreListenerPause = settings && settings->playMusicWhilePaused;
}

void MusicCrossfade::Stop() {
    isFadingOut = false;
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    isPlaying = false;
}

void MusicCrossfade::FadeOut(engine::AudioSource* audioSourceToCopy, float _fadeTime) {
    // Stopping first ends an earlier crossfade even when the checks below turn the new one down.
    Stop();
    engine::AudioSource* own = _audioSource.Get();
    if (!own || !audioSourceToCopy || !audioSourceToCopy->clip || !(_fadeTime > 0)) return;
    own->clip = audioSourceToCopy->clip;
    own->outputAudioMixerGroup = audioSourceToCopy->outputAudioMixerGroup;
    own->volume = audioSourceToCopy->volume;
    own->loop = false;
    own->SetTimeSamples(audioSourceToCopy->timeSamples());
    own->Play();
    isPlaying = true;
    originalFadeTime = _fadeTime;
    originalVolume = audioSourceToCopy->volume;
    fadeTime = _fadeTime;
    isFadingOut = true;
}

bool MusicCrossfade::IsPlaying() const { return isPlaying; }

void MusicCrossfade::_Update() {
    if (!isFadingOut) return;
    if (engine::AudioSource* own = _audioSource.Get(); own && originalFadeTime > 0) {
        // Written before the countdown, so the first step still has the full copied volume. With
        // originalVolume 0.8 and 0.5 s left of 2 s this gives 0.2.
        own->volume = originalVolume * std::max(fadeTime, 0.0f) / originalFadeTime;
    }
    const float dt = engine::Time::deltaTime();
    fadeTime -= std::fabs(dt) < 1e-6f ? engine::Time::fixedDeltaTime() : dt;
    if (fadeTime <= 0) Stop();
}

}  // namespace Kelv
