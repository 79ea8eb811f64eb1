/*
 * Runs the list actions that drive a soundtrack player. AssignValues has to come before Run or
 * Skip, because it settles the parameter values and finds the player through the subclass; without
 * a player both leave the sound alone. Run is polled: its first call performs the change, and
 * later calls decide whether the list is still held, with isRunning carrying that state between
 * them.
 */
#include "sound/SoundtrackActions.h"

#include "actions/ActionRegistration.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "sound/Ambience.h"
#include "sound/Music.h"
#include "sound/SoundRules.h"

namespace Kelv {

void ActionSoundtrack::AssignValues(ParameterList* parameters) {
    runtimeTrackID = AssignInteger(parameters, trackIDParameterID, trackID);
    runtimeFadeTime = AssignFloat(parameters, fadeTimeParameterID, fadeTime);
    player = FindPlayer();
}

// A looping track has no end to wait for, and a queued one may not be the current track yet, so
// the check in Run would let go at once.
bool ActionSoundtrack::CanWaitComplete() const {
    return !loop && !isQueued && (musicAction == MusicAction::Play || musicAction == MusicAction::Crossfade);
}

float ActionSoundtrack::Perform(float _time) {
    if (!player) return 0;
    switch (musicAction) {
        case MusicAction::Play: return player->Play(runtimeTrackID, loop, isQueued, _time, resumeIfPlayedBefore, 0);
        case MusicAction::Stop: return player->StopAll(_time, true);
        case MusicAction::Crossfade:
            return player->Crossfade(runtimeTrackID, loop, isQueued, _time, resumeIfPlayedBefore, 0);
        case MusicAction::ResumeLastStopped: return player->ResumeLastQueue(_time, resumeFromStart);
    }
    // A value outside the four cases changes nothing, and Run takes the 0 as no wait.
    return 0;
}

float ActionSoundtrack::Run() {
    if (!player) return 0;
    const bool waitsForEnd = CanWaitComplete() && willWaitComplete;
    if (!isRunning) {
        isRunning = true;
        const float t = Perform(runtimeFadeTime);
        if (waitsForEnd) return defaultPauseTime;
        // isRunning stays true over this wait, so the next call falls through to the end instead
        // of performing the change again.
        if (t > 0 && willWait && !isQueued) return t;
        isRunning = false;
        return 0;
    }
    // A change of track ends the wait just as silence does: waiting on track 3, the list moves on
    // once the current track is 5.
    if (waitsForEnd && player->GetCurrentTrackID() == runtimeTrackID && player->IsPlaying()) return defaultPauseTime;
    isRunning = false;
    return 0;
}

void ActionSoundtrack::Skip() {
    if (player) Perform(0);
    isRunning = false;
}

ActionMusic::ActionMusic() {
    category = ActionCategory::Sound;
    title = "Play music";
    description = "Plays or queues music clips.";
}

Soundtrack* ActionMusic::FindPlayer() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    return handler ? handler->GetMusicEngine() : nullptr;
}

ActionAmbience::ActionAmbience() {
    category = ActionCategory::Sound;
    title = "Play ambience";
    description = "Plays or queues ambience clips.";
}

Soundtrack* ActionAmbience::FindPlayer() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    return handler ? handler->GetAmbienceEngine() : nullptr;
}

void RegisterSoundtrackActions() {
    // The loader's tables live as long as the process; a second registration (every test
    // world makes one) would add each rule again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAction<ActionMusic>("ActionMusic").Summary("Music: plays, queues, crossfades or stops a music track.").Rule([](const ActionMusic& a, engine::loader::Checker& check) {
        SoundRules::Soundtrack(a, true, check);
    });
    RegisterAction<ActionAmbience>("ActionAmbience").Summary("Ambience: plays, crossfades or stops an ambience track.").Rule([](const ActionAmbience& a, engine::loader::Checker& check) {
        SoundRules::Soundtrack(a, false, check);
    });
}

}  // namespace Kelv
