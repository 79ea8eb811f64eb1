/*
 * Plays the music or ambience tracks of the settings from a queue whose front entry is the current
 * track. Play and Crossfade both lead to HandlePlay, which appends to the queue or replaces it and
 * starts the track at once, by a cut, a crossfade or a fade out and then in. _Update has to run
 * each frame, as it steps the crossfader, finishes a delayed fade-in and moves the queue on.
 * Positions of interrupted tracks are kept by track ID so that they can resume, and the queue can
 * be stopped, resumed, and saved as text.
 */
#include "sound/Soundtrack.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "sound/MusicCrossfade.h"

namespace Kelv {

namespace {

// Text that is not a number gives 0, so a damaged save still loads.
int ParseInt(std::string_view text) { return engine::ParseInt(text).value_or(0); }

float ParseFloat(std::string_view text) {
    const std::optional<float> v = engine::ParseFloat(text);
    // Infinity and NaN also become 0, which keeps them out of the fade arithmetic.
    return v && std::isfinite(*v) ? *v : 0.0f;
}

// Empty parts are kept, so positions stay meaningful: "3::7" gives three parts, and an empty text
// gives one empty part. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// ---- tracks ----

int MusicStorage::NewID(const std::vector<MusicStorage>& storages) {
    int id = 0;
    for (const MusicStorage& s : storages) {
        if (s.ID == id) ++id;
    }
    return id;
}

// ---- start-up ----

void Soundtrack::Awake() {
    crossfade = engine::Ref<MusicCrossfade>(gameObject().GetComponentInChildren<MusicCrossfade>(true));
    engine::DontDestroyOnLoad(transform().root().gameObject());
    isPlaying = false;
    Initialise();
    queuedSoundtrack.clear();
    lastQueuedSoundtrack.clear();
    // The rest builds a replacement crossfader, so that later code normally finds one; it still
    // checks the handle before each use, as the child can be destroyed.
    if (crossfade) return;
    KelvDebug::LogWarning(gameObject().GetName() + " has no MusicCrossfade child; one has been added.", this);
    engine::GameObject* child = engine::GameObject::Create("Crossfader");
    child->transform().SetParent(&transform(), false);
    child->AddComponent<engine::AudioSource>();
    crossfade = engine::Ref<MusicCrossfade>(child->AddComponent<MusicCrossfade>());
}

// ---- queries ----

const MusicStorage* Soundtrack::GetSoundtrack(int ID) const {
    const std::vector<MusicStorage>* storages = Storages();
    if (!storages) return nullptr;
    for (const MusicStorage& s : *storages) {
        if (s.ID == ID) return &s;
    }
    return nullptr;
}

// The front entry is the new track as soon as HandlePlay accepts it, even while the old one is
// still fading out. With an empty queue the result is -1.
int Soundtrack::GetCurrentTrackID() const { return queuedSoundtrack.empty() ? -1 : queuedSoundtrack[0].trackID; }

// A pending delayed start counts as playing, so the gap between fading out and fading in is not
// taken for the end.
bool Soundtrack::IsPlaying() { return delayAudioID >= 0 || Sound::IsPlaying(); }

void Soundtrack::SetRelativeVolume(float _relativeVolume) {
    relativeVolume = _relativeVolume;
    SetMaxVolume();
}

int Soundtrack::GetSoundtrackSample(int trackID) const {
    for (const SoundtrackSample& s : oldSoundtrackSamples) {
        if (s.trackID == trackID) return s.timeSample;
    }
    // A track without a stored position starts from its beginning.
    return 0;
}

void Soundtrack::SetSoundtrackSample(int trackID, int timeSample) {
    // The old entry goes first, so that a track ID has one position and lookups cannot find a
    // stale one.
    std::erase_if(oldSoundtrackSamples, [trackID](const SoundtrackSample& s) { return s.trackID == trackID; });
    oldSoundtrackSamples.push_back({trackID, timeSample});
}

void Soundtrack::ClearSoundtrackSample(int trackID) {
    auto it = std::find_if(oldSoundtrackSamples.begin(), oldSoundtrackSamples.end(),
                           [trackID](const SoundtrackSample& s) { return s.trackID == trackID; });
    if (it != oldSoundtrackSamples.end()) oldSoundtrackSamples.erase(it);
}

// Tells whether the source really holds this entry's clip, so that its position may be read as the
// entry's own. During a fade out and then in, the front entry is already the new track while the
// source still has the old clip; without this check the old position would be stored under the new
// ID. A true result also means that audioSource is set, which callers rely on when they
// dereference it.
bool Soundtrack::EntryIsOnSource(std::size_t index) const {
    if (index >= queuedSoundtrack.size() || !isPlaying) return false;
    const MusicStorage* track = GetSoundtrack(queuedSoundtrack[index].trackID);
    const engine::AudioSource* source = audioSource.Get();
    return track && track->audioClip && source && source->clip == track->audioClip;
}

void Soundtrack::StoreSoundtrackSampleByIndex(std::size_t index) {
    if (!EntryIsOnSource(index)) return;
    SetSoundtrackSample(queuedSoundtrack[index].trackID, audioSource->timeSamples());
}

void Soundtrack::PutClip(const MusicStorage& track) {
    if (engine::AudioSource* source = audioSource.Get()) source->clip = track.audioClip;
    relativeVolume = track.relativeVolume;
    SetMaxVolume();
}

// ---- playing ----

float Soundtrack::Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                       int newTrackTimeSamples) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, false, resumeIfPlayedBefore, newTrackTimeSamples);
}

float Soundtrack::Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                            int newTrackTimeSamples) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, true, resumeIfPlayedBefore, newTrackTimeSamples);
}

float Soundtrack::HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade, bool resume,
                             int samples) {
    // An older crossfade is cut off first, even if the request then turns out to have no clip or
    // is only queued.
    if (MusicCrossfade* fader = crossfade.Get()) fader->Stop();
    const MusicStorage* track = GetSoundtrack(trackID);
    if (!track || !track->audioClip) {
        KelvDebug::LogWarning(gameObject().GetName() + " cannot play track " + engine::FormatInt(trackID) +
                                  " because no AudioClip is assigned to it.",
                              this);
        return 0;
    }
    isPlaying = true;
    // A queued request waits only if something is ahead of it; on an empty queue it falls through
    // and starts now. Crossfade is stored only with a positive fade time, since without one there
    // is no overlap.
    if (isQueued && !queuedSoundtrack.empty()) {
        queuedSoundtrack.push_back({trackID, loop, fadeTime, isCrossfade && fadeTime > 0, resume, samples});
        return 0;
    }
    // Asking for the track that is already at the front does not restart it, and the entries
    // behind it stay queued.
    if (!isQueued && !queuedSoundtrack.empty() && queuedSoundtrack[0].trackID == trackID) return 0;
    // Only music ends other music; ambience may sound alongside it.
    if (IsMusic()) {
        if (StateHandler* handler = ViriZeredoz::stateHandler()) {
            handler->sounds.ForEach([this](Sound& s) { s.EndOld(SoundType::Music, this); });
        }
    }
    const bool wasPlaying = !queuedSoundtrack.empty();
    // The position must be stored before the queue is replaced and the source gets its new clip,
    // because it is read through the front entry and the source.
    if (wasPlaying) StoreSoundtrackSampleByIndex(0);
    // Resuming overrides the position passed in, with 0 if none is stored. It is settled before
    // the event below, which reports it.
    if (resume) samples = GetSoundtrackSample(trackID);
    // This drops the waiting entries too. The new front entry carries no fade, resume or position,
    // since those are used up right here.
    queuedSoundtrack.assign(1, QueuedSoundtrack{trackID, loop, 0, false, false, 0});
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnPlaySoundtrack(trackID, IsMusic(), loop, fadeTime, samples);
    }

    if (wasPlaying && fadeTime > 0) {
        if (isCrossfade) {
            // The crossfader is given the source while it still holds the old clip; PutClip
            // replaces that clip on the next line.
            if (MusicCrossfade* fader = crossfade.Get()) fader->FadeOut(audioSource.Get(), fadeTime);
            PutClip(*track);
            HandleFadeIn(fadeTime, loop, samples);
            return fadeTime;
        }
        FadeOutThenIn(*track, fadeTime, loop, resume, samples);
        // The two fades run one after the other, so a fadeTime of 1.5 takes 3 seconds, while a
        // crossfade overlaps them and takes 1.5.
        return 2 * fadeTime;
    }
    if (wasPlaying) {
        Stop();
        PutClip(*track);
        Play(track->audioClip, loop, samples);
        return 0;
    }
    PutClip(*track);
    if (fadeTime > 0) {
        HandleFadeIn(fadeTime, loop, samples);
        return fadeTime;
    }
    // While the game is paused the track starts directly. Otherwise even a start without a fade
    // goes through a fade-in of 0.001 seconds, and that time is returned.
    if (GameStateIs(GameState::Paused)) {
        Play(track->audioClip, loop, samples);
        return 0;
    }
    HandleFadeIn(0.001f, loop, samples);
    return 0.001f;
}

void Soundtrack::HandleFadeIn(float fadeTime, bool loop, int samples) {
    FadeIn(fadeTime, loop, samples);
    const engine::AudioSource* source = audioSource.Get();
    // Without a source or clip nothing can sound, so isPlaying turns false and StepQueue can drop
    // the entry.
    isPlaying = source && source->clip;
}

// Starts the fade-out now and notes the second half for AfterDelay. A delayAudioID of 0 or more
// marks the wait: it keeps IsPlaying true and holds StepQueue back. The track is kept by ID and
// looked up again when the wait is over.
void Soundtrack::FadeOutThenIn(const MusicStorage& track, float fadeTime, bool loop, bool resume, int samples) {
    FadeOut(fadeTime);
    delayTime = fadeTime;
    delayAudioID = track.ID;
    delayFadeTime = fadeTime;
    delayLoop = loop;
    delayResumeIfPlayedBefore = resume;
    delayNewTrackTimeSamples = samples;
}

void Soundtrack::AfterDelay() {
    if (delayAudioID < 0) return;
    delayTime = 0;
    if (const MusicStorage* track = GetSoundtrack(delayAudioID); track && track->audioClip) {
        // The stored position is read again here when resuming; otherwise the position handed over
        // at the start of the fade-out is used.
        const int position = delayResumeIfPlayedBefore ? GetSoundtrackSample(delayAudioID) : delayNewTrackTimeSamples;
        PutClip(*track);
        FadeIn(delayFadeTime, delayLoop, position);
    }
    // Cleared even if the track no longer has a clip, or the queue would stay blocked.
    delayAudioID = -1;
}

// ---- per frame ----

bool Soundtrack::CanWorkThisFrame(float& dt) const { return FrameStep(dt); }

void Soundtrack::_Update() {
    float dt = 0;
    if (!CanWorkThisFrame(dt)) return;
    // The crossfader is stepped from here, behind the same check, so it halts whenever the
    // soundtrack does.
    if (MusicCrossfade* fader = crossfade.Get()) fader->_Update();
    if (delayAudioID >= 0 && delayTime > 0) {
        delayTime -= dt;
        if (delayTime <= 0) AfterDelay();
        Sound::_Update();
    }
    // While a delayed start is pending the source still belongs to the old track, so its end or
    // position must not move the queue.
    if (!queuedSoundtrack.empty() && delayAudioID < 0) StepQueue();
    Sound::_Update();

    const engine::AudioSource* source = audioSource.Get();
    const bool playingNow = source && source->isPlaying();
    // Compares this frame with the last, so the stop event is sent once when the source falls
    // silent and not on every silent frame.
    if (wasPlayingLastFrame && !playingNow) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnStopSoundtrack(IsMusic(), 0);
    }
    wasPlayingLastFrame = playingNow;
}

void Soundtrack::StepQueue() {
    // The front track has ended. Its stored position is dropped, so a later resume starts it from
    // the beginning. If the next entry has no clip, isPlaying stays false and the following step
    // removes that entry as well.
    if (!isPlaying) {
        ClearSoundtrackSample(queuedSoundtrack[0].trackID);
        queuedSoundtrack.erase(queuedSoundtrack.begin());
        if (queuedSoundtrack.empty()) return;
        const QueuedSoundtrack& next = queuedSoundtrack[0];
        const MusicStorage* track = GetSoundtrack(next.trackID);
        if (!track || !track->audioClip) return;
        const int position = next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples;
        PutClip(*track);
        Play(track->audioClip, next.trackLoop, position);
        isPlaying = true;
        return;
    }
    // An entry with a fade must begin before the front track ends; one without a fade waits for
    // the branch above.
    if (queuedSoundtrack.size() < 2 || !(queuedSoundtrack[1].fadeTime > 0)) return;
    const engine::AudioSource* source = audioSource.Get();
    const engine::AudioClip* clip = source ? source->clip : nullptr;
    if (!clip || !(clip->length() > 0) || clip->samples() <= 0) return;
    const float fade = queuedSoundtrack[1].fadeTime;
    // The sample at which exactly the fade time is left: a 10 second clip of 100000 samples with a
    // 2 second fade gives (10 - 2) / 10 * 100000 = 80000. A fade longer than the clip gives a
    // negative point, so the switch comes at once.
    const auto switchPoint =
        static_cast<std::int64_t>((clip->length() - fade) / clip->length() * static_cast<float>(clip->samples()));
    if (source->timeSamples() < switchPoint) return;
    ClearSoundtrackSample(queuedSoundtrack[0].trackID);
    queuedSoundtrack.erase(queuedSoundtrack.begin());
    // The old front is gone, and at least two entries were checked for above, so index 0 is the
    // entry to start.
    StartQueuedEntry(queuedSoundtrack[0].isCrossfade);
}

void Soundtrack::StartQueuedEntry(bool withCrossfade) {
    const QueuedSoundtrack next = queuedSoundtrack[0];
    const MusicStorage* track = GetSoundtrack(next.trackID);
    if (!track || !track->audioClip) return;
    // For a crossfade this is the start position. Otherwise it is passed on, and AfterDelay looks
    // it up again if the entry resumes.
    const int position = next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples;
    if (withCrossfade) {
        if (MusicCrossfade* fader = crossfade.Get()) fader->FadeOut(audioSource.Get(), next.fadeTime);
        PutClip(*track);
        HandleFadeIn(next.fadeTime, next.trackLoop, position);
        return;
    }
    FadeOutThenIn(*track, next.fadeTime, next.trackLoop, next.doResume, position);
}

// ---- stopping and resuming ----

float Soundtrack::StopAll(float fadeTime, bool storeCurrentIndex) {
    // With an empty queue, a source present and nothing sounding here or on the crossfader, there
    // is nothing to stop and no stop event is sent.
    const MusicCrossfade* fader = crossfade.Get();
    if (!queuedSoundtrack.empty() || !audioSource || isPlaying || (fader && fader->IsPlaying())) {
        return ForceStopAll(fadeTime, storeCurrentIndex);
    }
    return 0;
}

float Soundtrack::ForceStopAll(float fadeTime, bool storeCurrentIndex) {
    if (!(fadeTime > 0)) {
        if (MusicCrossfade* fader = crossfade.Get()) fader->Stop();
    }
    // Positions are read first: EntryIsOnSource needs both the queue entry and isPlaying, which
    // are cleared further down.
    if (storeCurrentIndex) StoreSoundtrackSampleByIndex(0);
    // Cancels a pending delayed start, which would otherwise bring a track back after the stop.
    delayAudioID = -1;
    ClearSoundtrackQueue();
    // The stop event is sent just below; with the flag still set, _Update would send another.
    wasPlayingLastFrame = false;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnStopSoundtrack(IsMusic(), fadeTime);
    isPlaying = false;
    Stop();
    return 0;
}

void Soundtrack::ClearSoundtrackQueue() {
    // Remembers the queue and the front track's position for ResumeLastQueue. The position is 0 if
    // the source does not hold the front track, for example during a fade-out before the new clip
    // is in place.
    lastTimeSamples = EntryIsOnSource(0) ? audioSource->timeSamples() : 0;
    lastQueuedSoundtrack = queuedSoundtrack;
    for (QueuedSoundtrack& q : lastQueuedSoundtrack) {
        q.doResume = false;
        q.newTimeSamples = 0;
    }
    queuedSoundtrack.clear();
}

float Soundtrack::ResumeLastQueue(float fadeTime, bool playFromStart) {
    if (lastQueuedSoundtrack.empty()) {
        KelvDebug::LogWarning("Can't resume track - nothing in the queue!", this);
        return 0;
    }
    // Resuming over a filled queue would discard the tracks in it, so the request is refused.
    if (!queuedSoundtrack.empty()) {
        KelvDebug::LogWarning("Can't resume last stopped track, as a track is already playing.", this);
        return 0;
    }
    queuedSoundtrack = lastQueuedSoundtrack;
    for (QueuedSoundtrack& q : queuedSoundtrack) {
        q.doResume = false;
        q.newTimeSamples = 0;
    }
    // The remembered position belongs to the front track only; the entries behind it start as they
    // come up.
    Resume(playFromStart ? 0 : lastTimeSamples, fadeTime);
    return fadeTime;
}

void Soundtrack::Resume(int position, float fadeTime) {
    if (queuedSoundtrack.empty()) return;
    const MusicStorage* track = GetSoundtrack(queuedSoundtrack[0].trackID);
    if (!track || !track->audioClip) return;
    PutClip(*track);
    Play(track->audioClip, queuedSoundtrack[0].trackLoop, position);
    // Without this, the next StepQueue would take the front track as ended and remove it.
    isPlaying = true;
    if (fadeTime > 0) FadeIn(fadeTime, queuedSoundtrack[0].trackLoop, position);
}

// ---- saving ----

std::string Soundtrack::QueueToText(const std::vector<QueuedSoundtrack>& queue) {
    std::string out;
    for (const QueuedSoundtrack& q : queue) {
        if (!out.empty()) out += '|';
        out += engine::FormatInt(q.trackID) + ':' + (q.trackLoop ? "1" : "0") + ':' + engine::FormatFloat(q.fadeTime) +
               ':' + (q.isCrossfade ? "1" : "0");
    }
    return out;
}

std::vector<QueuedSoundtrack> Soundtrack::QueueFromText(const std::string& text) {
    std::vector<QueuedSoundtrack> out;
    if (text.empty()) return out;
    for (std::string_view item : Split(text, '|')) {
        const std::vector<std::string_view> parts = Split(item, ':');
        // An entry with fewer than four parts is left out and the rest are still read. "2:1:1.5:1"
        // gives track 2, looping, with a 1.5 second crossfade.
        if (parts.size() < 4) continue;
        QueuedSoundtrack q;
        q.trackID = ParseInt(parts[0]);
        q.trackLoop = ParseInt(parts[1]) == 1;
        q.fadeTime = ParseFloat(parts[2]);
        // Keeps the same rule as HandlePlay: no crossfade without a positive fade time.
        q.isCrossfade = ParseInt(parts[3]) == 1 && q.fadeTime > 0;
        out.push_back(q);
    }
    return out;
}

// Positions 44100 for track 3 and 0 for track 7 become "3:44100|7:0", the form that
// SamplesFromText reads back.
std::string Soundtrack::SamplesToText(const std::vector<SoundtrackSample>& samples) {
    std::string out;
    for (const SoundtrackSample& s : samples) {
        if (!out.empty()) out += '|';
        out += engine::FormatInt(s.trackID) + ':' + engine::FormatInt(s.timeSample);
    }
    return out;
}

std::vector<SoundtrackSample> Soundtrack::SamplesFromText(const std::string& text) {
    std::vector<SoundtrackSample> out;
    if (text.empty()) return out;
    for (std::string_view item : Split(text, '|')) {
        const std::vector<std::string_view> parts = Split(item, ':');
        if (parts.size() < 2) continue;
        out.push_back({ParseInt(parts[0]), ParseInt(parts[1])});
    }
    return out;
}

// LoadFrom takes the same five values in a different order. Several share a type, so a swapped
// argument would still compile.
void Soundtrack::SaveInto(std::string& queueData, std::string& lastQueueData, int& timeSamples, int& lastSamples,
                          std::string& oldSamples) {
    queueData = QueueToText(queuedSoundtrack);
    lastQueueData = QueueToText(lastQueuedSoundtrack);
    lastSamples = lastTimeSamples;
    timeSamples = EntryIsOnSource(0) ? audioSource->timeSamples() : 0;
    oldSamples = SamplesToText(oldSoundtrackSamples);
}

void Soundtrack::LoadFrom(int timeSamples, const std::string& oldSamples, int lastSamples,
                          const std::string& lastQueueData, const std::string& queueData) {
    // Stopping comes first because it overwrites the last queue and its position, which are
    // restored below.
    ForceStopAll(0, false);
    if (!oldSamples.empty()) oldSoundtrackSamples = SamplesFromText(oldSamples);
    lastTimeSamples = lastSamples;
    if (!lastQueueData.empty()) lastQueuedSoundtrack = QueueFromText(lastQueueData);
    if (!queueData.empty()) queuedSoundtrack = QueueFromText(queueData);
    // Must come last, as it starts the front entry of the restored queue. With an empty queue it
    // does nothing.
    Resume(timeSamples, 0);
}

}  // namespace Kelv
