#pragma once
// AudioMixer: named output groups with levels in dB, exposed parameters that set a group's
// level by name, and snapshots (assets of their own) that the mixer moves to over time, alone
// or as a weighted blend. Audio sources routed to a group are scaled by its gain.
//
// Decided:
// - A group's gain is 10^((snapshot level + parameter level) / 20). The snapshot level is what
//   snapshots drive (a group starts at its authored `volume`); the parameter level is what an
//   exposed parameter sets (options' volume sliders), starting at 0 dB. Both are clamped at
//   kMinDecibels, which reads as silence (gain 0), so a slider at 0 is not -infinity.
// - DecibelsFromVolume(v) = 20 * log10(v), floored at kMinDecibels (v <= 0 and NaN included).
// - A transition takes each group of the mixer from its present snapshot level to the target
//   over `seconds` of unscaled time, advanced at the kernel's Media phase (so a pause menu can
//   still change the mix); 0 or less applies at once. A group a snapshot does not name keeps its
//   authored `volume` in that snapshot.
// - A blend normalises its weights (negative and NaN count 0); when every weight is 0 the
//   snapshots count equally. Arrays of different lengths use the shorter; an empty blend or a
//   snapshot of another mixer is refused (false) and changes nothing.
// - Transitions start no allocation after the first (the target levels live with the groups).

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace engine {

class AudioMixer;

struct AudioMixerGroup {
    std::string name;
    float volume = 0;  // authored snapshot level, dB

    // Run state (not described).
    float snapshotLevel = 0;
    float parameterLevel = 0;
    float fromLevel = 0;
    float targetLevel = 0;
    bool started = false;  // snapshotLevel took `volume` once
    AudioMixer* mixer = nullptr;

    // The linear factor sources routed here are scaled by (0..1 and above for boosts).
    float Gain() const;

    BOOST_DESCRIBE_CLASS(AudioMixerGroup, (), (name, volume), (), ())
};

// An exposed parameter: setting it by name sets the parameter level of `group`.
struct AudioMixerParameter {
    std::string name;
    std::string group;

    BOOST_DESCRIBE_CLASS(AudioMixerParameter, (), (name, group), (), ())
};

struct AudioMixerLevel {
    std::string group;
    float volume = 0;  // dB

    BOOST_DESCRIBE_CLASS(AudioMixerLevel, (), (group, volume), (), ())
};

class AudioMixerSnapshot final : public Asset {
public:
    explicit AudioMixerSnapshot(std::string name = "AudioMixerSnapshot") : Asset(std::move(name)) {}
    std::string_view KindName() const override { return "AudioMixerSnapshot"; }

    AudioMixer* audioMixer = nullptr;
    std::vector<AudioMixerLevel> levels;

    // This snapshot's level for the group (its authored volume when not named here).
    float LevelOf(const AudioMixerGroup& group) const;
    // Moves its mixer to this snapshot; false without a mixer.
    bool TransitionTo(float seconds);

    BOOST_DESCRIBE_CLASS(AudioMixerSnapshot, (), (audioMixer, levels), (), ())
};

class AudioMixer final : public Asset {
public:
    static constexpr float kMinDecibels = -80.0f;

    explicit AudioMixer(std::string name = "AudioMixer") : Asset(std::move(name)) {}
    std::string_view KindName() const override { return "AudioMixer"; }

    std::vector<AudioMixerGroup> groups;
    std::vector<AudioMixerParameter> exposedParameters;

    static float DecibelsFromVolume(float volume);
    static float GainFromDecibels(float decibels);

    // The group of that name in this mixer, else null.
    AudioMixerGroup* FindGroup(std::string_view name);
    // The group of that name in any loaded mixer (first mixer in resource order), else null.
    static AudioMixerGroup* FindAnyGroup(std::string_view name);

    // Sets / reads an exposed parameter in dB; false for an unknown name (or a parameter naming
    // a group the mixer does not have).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels);

    bool TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots, const std::vector<float>& weights,
                               float seconds);
    bool IsTransitioning() const { return transitionLeft > 0; }

    // Advances a running transition (the audio runtime calls it at the Media phase).
    void Advance(float dt);

    BOOST_DESCRIBE_CLASS(AudioMixer, (), (groups, exposedParameters), (), ())

private:
    // Gives each group its mixer and its authored level the first time the mixer is used.
    void Prepare();
    AudioMixerParameter* FindParameter(std::string_view name);

    float transitionLeft = 0;
    float transitionLength = 0;
};

namespace detail {
// The audio runtime advances the mixers with a running transition (AudioSource.cpp).
void TrackMixerTransition(AudioMixer* mixer);
}  // namespace detail

}  // namespace engine
