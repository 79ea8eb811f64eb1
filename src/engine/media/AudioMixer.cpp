/*
 * Turns decibel levels into the linear gain of each group and moves those levels between
 * snapshots. Each group has a snapshot level, driven by transitions, and a parameter level,
 * written by SetFloat; they stay apart until Gain adds them, so a slider setting survives a
 * snapshot change. TransitionToSnapshots checks its input, stores a start and a target in each
 * group, and Advance then interpolates between them. Prepare has to run before group levels are
 * used, which FindGroup and TransitionToSnapshots see to.
 */
#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ClampDecibels(float decibels) {
    if (!(decibels > AudioMixer::kMinDecibels)) return AudioMixer::kMinDecibels;  // NaN too
    return decibels;
}

}  // namespace

float AudioMixerGroup::Gain() const {
    // Adding decibels multiplies the gains: a snapshot level of -6 with a parameter level of -14
    // gives -20 dB, a factor of 0.1.
    return AudioMixer::GainFromDecibels(ClampDecibels(snapshotLevel) + ClampDecibels(parameterLevel));
}

float AudioMixerSnapshot::LevelOf(const AudioMixerGroup& group) const {
    for (const AudioMixerLevel& level : levels) {
        if (level.group == group.name) return level.volume;
    }
    return group.volume;
}

bool AudioMixerSnapshot::TransitionTo(float seconds) {
    if (!audioMixer) return false;
    return audioMixer->TransitionToSnapshots({this}, {1.0f}, seconds);
}

float AudioMixer::DecibelsFromVolume(float volume) {
    if (!(volume > 0)) return kMinDecibels;
    // A volume of 0.5 gives about -6 dB; 0.00001 would give -100 and is raised to -80.
    return ClampDecibels(20.0f * std::log10(volume));
}

float AudioMixer::GainFromDecibels(float decibels) {
    if (!(decibels > kMinDecibels)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::Prepare() {
    for (AudioMixerGroup& g : groups) {
        // The flag keeps later calls from resetting a level that a transition has already moved,
        // while a group added since the last call still gets its start values.
        if (g.started) continue;
        g.started = true;
        g.mixer = this;
        g.snapshotLevel = g.fromLevel = g.targetLevel = g.volume;
    }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    Prepare();
    for (AudioMixerGroup& g : groups) {
        // The result points into `groups`, so adding or removing groups can leave it dangling.
        // With duplicate names the first one wins.
        if (g.name == name) return &g;
    }
    return nullptr;
}

AudioMixerGroup* AudioMixer::FindAnyGroup(std::string_view name) {
    if (name.empty()) return nullptr;
    for (AudioMixer* mixer : Resources::LoadAll<AudioMixer>()) {
        if (AudioMixerGroup* g = mixer->FindGroup(name)) return g;
    }
    return nullptr;
}

AudioMixerParameter* AudioMixer::FindParameter(std::string_view name) {
    for (AudioMixerParameter& p : exposedParameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    AudioMixerParameter* p = FindParameter(parameter);
    AudioMixerGroup* g = p ? FindGroup(p->group) : nullptr;
    if (!g) return false;
    g->parameterLevel = ClampDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) {
    AudioMixerParameter* p = FindParameter(parameter);
    AudioMixerGroup* g = p ? FindGroup(p->group) : nullptr;
    if (!g) return false;
    decibels = g->parameterLevel;
    return true;
}

bool AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
    const std::size_t n = std::min(snapshots.size(), weights.size());
    if (n == 0) return false;
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The whole blend is checked before a group is written, so a refusal leaves levels and a
        // running transition as they were.
        if (!snapshots[i] || snapshots[i]->audioMixer != this) return false;
        if (weights[i] > 0) total += weights[i];
    }
    Prepare();
    for (AudioMixerGroup& g : groups) {
        float level = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Weights 3, 1 and -2 total 4 and become 0.75, 0.25 and 0; two weights of 0 become 0.5
            // each.
            const float w = total > 0 ? (weights[i] > 0 ? weights[i] / total : 0.0f) : 1.0f / static_cast<float>(n);
            level += w * ClampDecibels(snapshots[i]->LevelOf(g));
        }
        // Starting from the present level, not the old target, lets a new transition interrupt a
        // running one without a jump.
        g.fromLevel = g.snapshotLevel;
        g.targetLevel = level;
    }
    if (!(seconds > 0)) {
        // Clearing the time left also ends an earlier transition, which would otherwise overwrite
        // these levels at its next step.
        transitionLeft = 0;
        for (AudioMixerGroup& g : groups) g.snapshotLevel = g.targetLevel;
        return true;
    }
    transitionLength = transitionLeft = seconds;
    detail::TrackMixerTransition(this);
    return true;
}

void AudioMixer::Advance(float dt) {
    if (!(transitionLeft > 0)) return;
    transitionLeft -= dt > 0 ? dt : 0;
    // With a length of 2 s and 0.5 s left, p is 0.75, so a move from -20 to 0 dB stands at -5. At
    // the end p is exactly 1 and the level lands on its target.
    const float p = transitionLeft > 0 ? 1 - transitionLeft / transitionLength : 1;
    for (AudioMixerGroup& g : groups) g.snapshotLevel = g.fromLevel + (g.targetLevel - g.fromLevel) * p;
    if (transitionLeft <= 0) transitionLeft = 0;
}

}  // namespace engine
