#pragma once
// "Set Mixer snapshot": moves the game's audio mixer to one snapshot, or to a weighted blend of
// several, over changeTime seconds; with willWait the list waits for the transition.

#include <vector>

#include <boost/describe/class.hpp>

#include "actions/Action.h"

namespace engine {
class AudioMixer;
class AudioMixerSnapshot;
}  // namespace engine

namespace Kelv {

struct SnapshotMix {
    engine::AudioMixerSnapshot* snapshot = nullptr;
    float weight = 1;

    BOOST_DESCRIBE_CLASS(SnapshotMix, (), (snapshot, weight), (), ())
};

class ActionMixerSnapshot : public Action {
public:
    int numSnapshots = 1;
    engine::AudioMixer* audioMixer = nullptr;
    engine::AudioMixerSnapshot* snapshot = nullptr;
    std::vector<SnapshotMix> snapshotMixes;
    float changeTime = 0.1f;

    ActionMixerSnapshot();
    KELV_ACTION_CLONE(ActionMixerSnapshot)
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionMixerSnapshot, (Action), (numSnapshots, audioMixer, snapshot, snapshotMixes, changeTime),
                         (), ())

private:
    // Reused between runs, so a blend allocates once.
    std::vector<engine::AudioMixerSnapshot*> snapshots;
    std::vector<float> weights;
};

void RegisterMixerActions();

}  // namespace Kelv
