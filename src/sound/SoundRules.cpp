/*
 * Checks loaded sound data and reports each mistake to the Checker under the name of the field at
 * fault. The two small helpers cover enum ranges and negative times, and the rule functions add
 * checks that compare fields with each other or with other assets. Nothing is changed or played,
 * and a rule that finds no mistake reports nothing.
 */
#include "sound/SoundRules.h"

#include <string>

#include "core/SettingsManager.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioMixer.h"
#include "sound/MixerActions.h"
#include "sound/Sound.h"
#include "sound/SoundActions.h"
#include "sound/SoundtrackActions.h"
#include "sound/SpeechActions.h"

namespace Kelv::SoundRules {

using engine::loader::Checker;

namespace {

// `last` is the highest valid value and is itself allowed: with last 3, a value of 3 passes while
// 4 and -1 are reported. Callers cast the enum to int because data can hold numbers that no
// enumerator has.
void EnumRange(Checker& check, const char* field, int value, int last, const char* names) {
    if (value >= 0 && value <= last) return;
    check.Problem(field, std::string("expected ") + names + ", got " + std::to_string(value));
}

void NotNegative(Checker& check, const char* field, float value) {
    // Written as a test for what is valid, so NaN, which fails every comparison, is reported too.
    if (value >= 0) return;
    check.Problem(field, "expected 0 or more seconds, got " + std::to_string(value));
}

}  // namespace

// The parameter type is qualified because inside this namespace the plain name Sound means this
// function, not the class.
void Sound(const Kelv::Sound& s, Checker& check) {
    EnumRange(check, "soundType", static_cast<int>(s.soundType), 3,
              "a sound type 0 (SFX), 1 (Music), 2 (Other) or 3 (Speech)");
    EnumRange(check, "fadeType", static_cast<int>(s.fadeType), 1, "a fade type 0 (fadeIn) or 1 (fadeOut)");
}

void Play(const ActionSound& a, Checker& check) {
    EnumRange(check, "soundAction", static_cast<int>(a.soundAction), 3,
              "an action 0 (Play), 1 (FadeIn), 2 (FadeOut) or 3 (Stop)");
    NotNegative(check, "fadeTime", a.fadeTime);
}

void Soundtrack(const ActionSoundtrack& a, bool music, Checker& check) {
    EnumRange(check, "musicAction", static_cast<int>(a.musicAction), 3,
              "an action 0 (Play), 1 (Stop), 2 (Crossfade) or 3 (ResumeLastStopped)");
    NotNegative(check, "fadeTime", a.fadeTime);
    const bool namesTrack = a.musicAction == MusicAction::Play || a.musicAction == MusicAction::Crossfade;
    // Stop and ResumeLastStopped use no track ID, and an ID that comes from a parameter is known
    // only at run time, so neither can be checked here.
    if (!namesTrack || a.trackIDParameterID >= 0) return;
    // A match in one settings asset is enough. With no settings asset at all, the ID is reported
    // as unknown.
    for (const SettingsManager* settings : check.Assets<SettingsManager>()) {
        for (const MusicStorage& track : music ? settings->musicStorages : settings->ambienceStorages) {
            if (track.ID == a.trackID) return;
        }
    }
    check.Problem("trackID", std::string("expected the ID of one of the settings' ") +
                                 (music ? "musicStorages" : "ambienceStorages") + ", got " + std::to_string(a.trackID));
}

void Speech(const ActionSpeech& a, Checker& check) {
    if (a.multiLineIDs.empty()) return;
    const std::size_t lines = ActionSpeech::SplitLines(a.messageText).size();
    // The first line has no entry in multiLineIDs, so three lines need two IDs. An empty list was
    // accepted above as not using per-line IDs.
    if (a.multiLineIDs.size() + 1 == lines) return;
    check.Problem("multiLineIDs", "expected one line ID per line after the first (" + std::to_string(lines - 1) +
                                      "), got " + std::to_string(a.multiLineIDs.size()));
}

void SpeechStop(const ActionSpeechStop& a, Checker& check) {
    EnumRange(check, "speechMenuLimit", static_cast<int>(a.speechMenuLimit), 2,
              "a limit 0 (All), 1 (BlockingOnly) or 2 (BackgroundOnly)");
    EnumRange(check, "speechMenuType", static_cast<int>(a.speechMenuType), 4, "a speech type 0..4");
}

void MixerSnapshot(const ActionMixerSnapshot& a, Checker& check) {
    NotNegative(check, "changeTime", a.changeTime);
    // A single snapshot is used by itself and needs no mixer; other counts are treated as a blend,
    // which does.
    if (a.numSnapshots == 1) {
        if (!a.snapshot) check.Problem("snapshot", "expected a mixer snapshot");
        return;
    }
    if (!a.audioMixer) {
        check.Problem("audioMixer", "expected the mixer that the blend's snapshots belong to");
        return;
    }
    for (std::size_t i = 0; i < a.snapshotMixes.size(); ++i) {
        const engine::AudioMixerSnapshot* s = a.snapshotMixes[i].snapshot;
        // An empty slot and a snapshot of a different mixer are both reported, each with its
        // index, and the loop goes on so that one pass shows them all.
        if (s && s->audioMixer == a.audioMixer) continue;
        check.Problem("snapshotMixes[" + std::to_string(i) + "].snapshot",
                      "expected a snapshot of the mixer " + a.audioMixer->GetName());
    }
}

}  // namespace Kelv::SoundRules
