/*
 * Starts a mixer transition and, if asked, keeps the action list waiting for it. The first Run
 * starts the transition and returns its length with isRunning set; the next Run only clears that
 * flag and returns 0, so one pass never starts the transition twice. RegisterMixerActions makes
 * the action known by its type name.
 */
#include "sound/MixerActions.h"

#include "actions/ActionRegistration.h"
#include "core/KelvDebug.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioMixer.h"
#include "sound/SoundRules.h"

namespace Kelv {

ActionMixerSnapshot::ActionMixerSnapshot() {
    category = ActionCategory::Sound;
    title = "Set Mixer snapshot";
    description = "Transitions to a single or multiple Audio Mixer snapshots.";
}

float ActionMixerSnapshot::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    // Any count other than 1, even 0, takes the blend branch, which reads audioMixer and
    // snapshotMixes and ignores the single snapshot.
    if (numSnapshots == 1) {
        if (!snapshot) {
            KelvDebug::LogWarning("No Audio Mixer Snapshot assigned.");
            return 0;
        }
        snapshot->TransitionTo(changeTime);
    } else {
        if (!audioMixer) return 0;
        snapshots.clear();
        weights.clear();
        for (const SnapshotMix& mix : snapshotMixes) {
            snapshots.push_back(mix.snapshot);
            weights.push_back(mix.weight);
        }
        audioMixer->TransitionToSnapshots(snapshots, weights, changeTime);
    }
    if (changeTime > 0 && willWait) {
        isRunning = true;
        return changeTime;
    }
    return 0;
}

void RegisterMixerActions() {
    // The loader's tables live as long as the process; a second registration (every test
    // world makes one) would add each rule again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAction<ActionMixerSnapshot>("ActionMixerSnapshot").Summary("Mixer snapshot: blends the mixer to a stored snapshot over a time.").Rule(&SoundRules::MixerSnapshot);
}

}  // namespace Kelv
