/*
 * Evaluates a timeline by driving one mixer per track. Update advances the time and applies the
 * wrap mode, then EvaluateGraph refreshes every clip's weight and local time and passes them to
 * the track's mixer. The graph is built lazily, by the first Play or evaluation, and holds
 * pointers into the asset's clips, so it has to be torn down when the asset changes. Playing
 * state, time and graph are separate: Pause clears only the first, while Stop also ends the graph.
 */
#include "engine/media/PlayableDirector.h"

#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/media/TimelineAsset.h"

namespace engine {

namespace {

std::map<std::string, PlayableDirector::MixerFactory, std::less<>>& Factories() {
    // Registrations, like the types', last for the process.
    static auto* factories = new std::map<std::string, PlayableDirector::MixerFactory, std::less<>>();
    return *factories;
}

}  // namespace

// The graph, the time and the playing flag keep their member defaults, so a copy starts paused at
// 0 and makes mixers of its own. The asset itself is shared by pointer.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Component(other),
      playableAsset(other.playableAsset),
      playOnAwake(other.playOnAwake),
      extrapolationMode(other.extrapolationMode),
      bindings(other.bindings),
      references(other.references) {}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::RegisterTrackMixer(std::string trackType, MixerFactory factory) {
    // Registering a type again replaces its factory; graphs already built keep the mixers they
    // have.
    Factories()[std::move(trackType)] = std::move(factory);
}

double PlayableDirector::duration() const { return playableAsset ? playableAsset->duration() : 0; }

void PlayableDirector::BuildGraph() {
    graph.clear();
    graphBuilt = true;
    if (!playableAsset) return;
    // One entry per track, even for tracks that get no mixer, so that the index passed to a mixer
    // is also the index of its binding.
    graph.resize(playableAsset->tracks.size());
    for (std::size_t i = 0; i < graph.size(); ++i) {
        const TimelineTrack& track = playableAsset->tracks[i];
        const auto found = Factories().find(track.type);
        if (found == Factories().end() || !found->second) continue;
        graph[i].mixer = found->second();
        graph[i].inputs.resize(track.clips.size());
        for (std::size_t c = 0; c < track.clips.size(); ++c) {
            TimelineMixInput& input = graph[i].inputs[c];
            // Points into the asset's own vector: the clips must not be added to or moved while
            // the graph lives.
            input.clip = &track.clips[c];
            input.duration = track.clips[c].duration;
            input.exposed = ResolveExposed(track.clips[c].exposedName);
        }
    }
}

void PlayableDirector::StopGraph() {
    if (!graphBuilt) return;
    for (std::size_t i = 0; i < graph.size(); ++i) {
        if (graph[i].mixer) graph[i].mixer->OnGraphStop(*this, i);
    }
    graph.clear();
    graphBuilt = false;
}

void PlayableDirector::EvaluateGraph() {
    if (!playableAsset) return;
    if (!graphBuilt) BuildGraph();
    for (std::size_t i = 0; i < graph.size(); ++i) {
        TrackGraph& g = graph[i];
        if (!g.mixer) continue;
        for (TimelineMixInput& input : g.inputs) {
            input.weight = input.clip->WeightAt(seconds);
            // Negative before the clip begins: at time 1.5 a clip that starts at 2 gets -0.5.
            input.localTime = seconds - input.clip->start;
            input.playing = input.weight > 0;
        }
        g.mixer->ProcessFrame(*this, i, g.inputs);
    }
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    if (!graphBuilt) BuildGraph();
    playing = true;
    // Evaluated at once, so the first pose does not wait for the next Update. The time is not
    // rewound.
    EvaluateGraph();
}

void PlayableDirector::Play(TimelineAsset* asset) {
    SetPlayableAsset(asset);
    Play();
}

void PlayableDirector::Pause() { playing = false; }

void PlayableDirector::Resume() {
    if (playableAsset) playing = true;
}

void PlayableDirector::Stop() {
    playing = false;
    // Has to come before StopGraph, which destroys the mixers.
    EvaluateGraph();
    StopGraph();
}

void PlayableDirector::Evaluate() { EvaluateGraph(); }

void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
    if (asset == playableAsset) return;
    StopGraph();
    playableAsset = asset;
}

GameObject* PlayableDirector::GetGenericBinding(std::size_t track) const {
    return track < bindings.size() ? bindings[track].Get() : nullptr;
}

void PlayableDirector::SetGenericBinding(std::size_t track, Object* value) {
    GameObject* object = dynamic_cast<GameObject*>(value);
    if (!object) {
        if (auto* component = dynamic_cast<Component*>(value)) object = &component->gameObject();
    }
    // Grows the list with empty bindings up to this track. A null value, or one that is neither
    // object nor component, clears the binding.
    if (bindings.size() <= track) bindings.resize(track + 1);
    bindings[track] = object;
}

GameObject* PlayableDirector::ResolveExposed(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const ExposedReference& reference : references) {
        if (reference.name == name) return reference.value.Get();
    }
    return nullptr;
}

void PlayableDirector::Start() {
    if (playOnAwake) Play();
}

void PlayableDirector::Update() {
    if (!playing || !playableAsset) return;
    seconds += Time::deltaTime();
    const double length = duration();
    if (seconds >= length) {
        switch (extrapolationMode) {
            // Keeps the overshoot: 5.25 in a timeline of length 5 goes on at 0.25. A length of 0
            // is kept away from fmod, which would give NaN.
            case DirectorWrapMode::Loop: seconds = length > 0 ? std::fmod(seconds, length) : 0; break;
            case DirectorWrapMode::Hold: seconds = length; break;
            case DirectorWrapMode::None:
                seconds = length;
                playing = false;
                EvaluateGraph();
                StopGraph();
                return;
        }
    }
    EvaluateGraph();
}

void PlayableDirector::OnDisable() {
    if (playing) Stop();
}

}  // namespace engine
