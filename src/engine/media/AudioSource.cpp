/*
 * Simulates playback by moving a position in seconds for each enabled source, and queues requests
 * that tell a sound backend what changed. One process-wide AudioRuntime holds the enabled sources,
 * the queue, the moving mixers and the global pause; its Media-phase hook drops stale requests,
 * advances the mixers, then the sources. Play, Stop and the pause calls change a source's state at
 * once and push a request, while changes to volume fields are noticed in Advance. The sent*
 * members remember what the backend was last told, so that a request goes out only on a
 * difference.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/EngineHooks.h"

namespace engine {

// The per-run side of the sources: the ones that may sound, the request queue, the global pause
// and the Media-phase hook that advances the simulated clock.
struct AudioRuntime {
    std::vector<AudioSource*> live;  // enabled sources
    std::vector<AudioRequest> requests;
    std::vector<Engine*> installed;
    std::vector<AudioMixer*> mixers;  // with a running transition
    bool globalPause = false;

    static AudioRuntime& Get() {
        // Never destroyed: reset hooks may run during static destruction.
        static AudioRuntime* runtime = [] {
            auto* r = new AudioRuntime();
            // A reset empties the lists because they hold raw pointers to sources and mixers,
            // which must not be carried over into the next run.
            Engine::AddResetHook([r] {
                detail::ForgetCurrentEngine(r->installed);
                r->live.clear();
                r->requests.clear();
                r->mixers.clear();
                r->globalPause = false;
            });
            return r;
        }();
        return *runtime;
    }

    void EnsureInstalled() {
        // Reached from a source's Awake and from a mixer's transition, so a mixer can move even
        // when no source exists.
        detail::InstallOnCurrentEngine(installed,
                                       [](Engine& e) { e.AddHook(FramePhase::Media, [] { Get().OnMediaPhase(); }); });
    }

    void Push(AudioRequestKind kind, const AudioSource& source) {
        AudioRequest r;
        r.kind = kind;
        r.source = source.GetInstanceID();
        r.frame = Time::frameCount();
        // The other kinds leave clip, loop and start at their defaults; volume is filled in for
        // each kind.
        if (kind == AudioRequestKind::Play) {
            r.clip = source.clip;
            r.loop = source.loop;
            r.startSeconds = source.position;
        }
        r.volume = source.EffectiveVolume();
        requests.push_back(r);
    }

    void OnMediaPhase() {
        // A consumer takes the queue once a frame at any phase; what it has not taken by the
        // next frame's Media phase nobody wants.
        const std::int64_t oldest = Time::frameCount() - 1;
        // In frame 10 `oldest` is 9: requests from frames 9 and 10 stay, those from frame 8 go.
        std::erase_if(requests, [oldest](const AudioRequest& r) { return r.frame < oldest; });
        const float unscaled = Time::unscaledDeltaTime();
        // Mixers step before sources, so the volume a source compares and sends below already has
        // this frame's group gain in it.
        for (AudioMixer* m : mixers) m->Advance(unscaled);
        std::erase_if(mixers, [](AudioMixer* m) { return !m->IsTransitioning(); });
        const float dt = Time::deltaTime();
        // Advance may start a delayed source and push requests, but it must not enable or disable
        // sources, as that would change `live` during this loop.
        for (AudioSource* s : live) s->Advance(dt);
    }
};

void detail::TrackMixerTransition(AudioMixer* mixer) {
    AudioRuntime& rt = AudioRuntime::Get();
    rt.EnsureInstalled();
    if (std::find(rt.mixers.begin(), rt.mixers.end(), mixer) == rt.mixers.end()) rt.mixers.push_back(mixer);
}

namespace {

// Clips end when their length has passed; the margin keeps summed float steps from running one
// frame over.
constexpr double kEndMargin = 1e-6;

}  // namespace

// Position, delay, pause and the sent* members are left out on purpose: they take their initial
// values, so a copy of a playing source is stopped at 0.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      ignoreListenerPause(other.ignoreListenerPause),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

float AudioSource::EffectiveVolume() const {
    if (mute || !(volume > 0)) return 0;  // NaN: silent
    // The clamp comes before the group's gain, so a boosted group can lift the result above 1.
    const float v = std::min(volume, 1.0f);
    return outputAudioMixerGroup ? v * outputAudioMixerGroup->Gain() : v;
}

bool AudioSource::Held() const { return paused || (AudioRuntime::Get().globalPause && !ignoreListenerPause); }

void AudioSource::SyncHold() {
    const bool held = playing && Held();
    // Compares with the last state sent, so pausing a source that the global pause already holds
    // queues nothing, and Resume goes out only when both holds are gone.
    if (held == sentHeld) return;
    sentHeld = held;
    AudioRuntime::Get().Push(held ? AudioRequestKind::Pause : AudioRequestKind::Resume, *this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    delayLeft = 0;
    // A paused source still has `playing` set, so it restarts from 0 too; a stopped one keeps the
    // position given by SetTime.
    if (playing) position = 0;
    playing = true;
    paused = false;
    startFrame = Time::frameCount();
    // The backend starts the clip sounding, so the sent state is reset before the Play request.
    // The SyncHold at the end then adds a Pause if the global pause is on, and the order Play,
    // Pause must be kept.
    sentHeld = false;
    sentVolume = EffectiveVolume();
    AudioRuntime::Get().Push(AudioRequestKind::Play, *this);
    SyncHold();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!(seconds > 0)) {
        Play();
        return;
    }
    if (!clip || !isActiveAndEnabled()) return;
    // Stop clears `delayLeft` and rewinds, so it has to run before the new delay is stored.
    Stop();
    delayLeft = seconds;
}

void AudioSource::Stop() {
    delayLeft = 0;
    // Remembered before the flag is cleared: stopping a source that was only waiting out its delay
    // sends no request.
    const bool wasPlaying = playing;
    playing = false;
    paused = false;
    sentHeld = false;
    position = 0;
    if (wasPlaying) AudioRuntime::Get().Push(AudioRequestKind::Stop, *this);
}

void AudioSource::Pause() {
    // A source still in its delay is not `playing`, so Pause has no effect on it.
    if (!playing || paused) return;
    paused = true;
    SyncHold();
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    SyncHold();
}

bool AudioSource::isPlaying() const { return (playing && !paused) || delayLeft > 0; }

float AudioSource::time() const { return static_cast<float>(position); }

void AudioSource::SetTime(float seconds) {
    const double length = clip ? clip->length() : 0.0;
    // The comparison is false for NaN, which therefore gives 0.
    position = seconds > 0 ? std::min(static_cast<double>(seconds), length) : 0.0;
}

int AudioSource::timeSamples() const {
    if (!clip || clip->frequency() <= 0) return 0;
    const double frames = position * clip->frequency();
    return static_cast<int>(std::min(frames, static_cast<double>(clip->samples())));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip || clip->frequency() <= 0) {
        position = 0;
        return;
    }
    // The clamp works in 64 bits because a clip's frame count may exceed the range of int.
    const std::int64_t clamped = std::clamp<std::int64_t>(samples, 0, clip->samples());
    position = static_cast<double>(clamped) / clip->frequency();
}

void AudioSource::GetOutputData(float* out, int count) const {
    if (!out || count <= 0) return;
    if (!clip || !playing || Held()) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    const std::int64_t end = timeSamples();
    // The offset is negative near the start: at frame 100 with a count of 256 it is -156, and the
    // first 156 values read 0.
    clip->GetData(out, count, end - count);
    const float v = EffectiveVolume();
    for (int i = 0; i < count; ++i) out[i] *= v;
}

void AudioSource::Advance(float dt) {
    if (delayLeft > 0) {
        if (!(dt > 0) || Held()) return;
        delayLeft -= dt;
        // The step's excess over the delay is not added to the position; Play marks this frame as
        // the start, and the clip begins to advance in the next one.
        if (delayLeft <= 0) Play();
        return;
    }
    if (!playing) return;
    // The hold and the volume may change through fields or the global pause: pass them on.
    SyncHold();
    const float v = EffectiveVolume();
    if (v != sentVolume) {
        sentVolume = v;
        AudioRuntime::Get().Push(AudioRequestKind::Volume, *this);
    }
    // Checked after the requests above, so a held source or one at time scale 0 still reports hold
    // and volume changes.
    if (Held() || startFrame == Time::frameCount() || !(dt > 0)) return;
    const double length = clip ? clip->length() : 0.0;
    position += dt;
    // With a length of 1, a position of 0.9999995 counts as the end.
    if (position + kEndMargin < length) return;
    if (loop && length > 0) {
        // With a length of 2, position 5.3 wraps to 1.3. A remainder within the margin of the end
        // becomes 0, or the next step would wrap almost at once.
        position = std::fmod(position, length);
        if (position + kEndMargin >= length) position = 0;
        return;
    }
    // The mixer's channel runs out by itself.
    playing = false;
    // Rewound as Stop does, so the next Play begins at the start, but without a Stop request.
    position = 0;
}

void AudioSource::SetGlobalPause(bool value) {
    AudioRuntime& rt = AudioRuntime::Get();
    if (rt.globalPause == value) return;
    rt.globalPause = value;
    // The flag is already set here because SyncHold reads it through Held. Telling the sources now
    // spares the backend a wait for the next Media phase.
    for (AudioSource* s : rt.live) s->SyncHold();
}

bool AudioSource::GlobalPause() { return AudioRuntime::Get().globalPause; }

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip || !Engine::TryCurrent()) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    if (!source) return nullptr;
    // The clip must be set before Play, which returns without effect when there is none.
    source->clip = clip;
    source->volume = volume;
    source->Play();
    Object::Destroy(go, clip->length());
    return source;
}

std::vector<AudioRequest> AudioSource::TakeRequests() {
    std::vector<AudioRequest> out;
    // Swapping empties the shared queue and hands over its contents without copying, so a request
    // is delivered to one caller only.
    out.swap(AudioRuntime::Get().requests);
    return out;
}

void AudioSource::TakeRequests(std::vector<AudioRequest>& into) {
    into.clear();
    into.swap(AudioRuntime::Get().requests);
}

const std::vector<AudioSource*>& AudioSource::AllSources() { return AudioRuntime::Get().live; }

void AudioSource::Awake() { AudioRuntime::Get().EnsureInstalled(); }

void AudioSource::OnEnable() {
    AudioRuntime& rt = AudioRuntime::Get();
    // A source listed twice would be advanced twice per frame.
    if (std::find(rt.live.begin(), rt.live.end(), this) == rt.live.end()) rt.live.push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Also cancels a pending delay, so a source enabled again does not start on its own unless
    // playOnAwake is set.
    Stop();
    AudioRuntime& rt = AudioRuntime::Get();
    std::erase(rt.live, this);
}

}  // namespace engine
