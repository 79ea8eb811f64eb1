#pragma once
// "Play music" and "Play ambience": play, crossfade, stop or resume a soundtrack player's
// tracks, and optionally hold the list until the track has finished.
//
// A wait for completion ("willWaitComplete") holds the list while the player's current track
// is this one and plays (a delayed start counts); a plain willWait holds it only for the
// returned fade time, and never for a queued track. Skipping performs the change with no fade.

#include <boost/describe/class.hpp>

#include "actions/Action.h"

namespace Kelv {

class Soundtrack;

enum class MusicAction : int { Play = 0, Stop = 1, Crossfade = 2, ResumeLastStopped = 3 };

class ActionSoundtrack : public Action {
public:
    int trackID = 0;
    int trackIDParameterID = -1;
    float fadeTime = 0;
    int fadeTimeParameterID = -1;
    bool loop = false;
    bool isQueued = false;
    bool resumeFromStart = true;
    bool resumeIfPlayedBefore = false;
    bool willWaitComplete = false;
    MusicAction musicAction = MusicAction::Play;

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    bool CanWaitComplete() const;
    float Perform(float _time);

    BOOST_DESCRIBE_CLASS(ActionSoundtrack, (Action),
                         (trackID, trackIDParameterID, fadeTime, fadeTimeParameterID, loop, isQueued, resumeFromStart,
                          resumeIfPlayedBefore, willWaitComplete, musicAction),
                         (), ())

protected:
    // The player, found when values are assigned (made when the game has none yet).
    virtual Soundtrack* FindPlayer() = 0;
    Soundtrack* player = nullptr;

private:
    int runtimeTrackID = 0;
    float runtimeFadeTime = 0;
};

class ActionMusic : public ActionSoundtrack {
public:
    ActionMusic();
    KELV_ACTION_CLONE(ActionMusic)
    BOOST_DESCRIBE_CLASS(ActionMusic, (ActionSoundtrack), (), (), ())

protected:
    Soundtrack* FindPlayer() override;
};

class ActionAmbience : public ActionSoundtrack {
public:
    ActionAmbience();
    KELV_ACTION_CLONE(ActionAmbience)
    BOOST_DESCRIBE_CLASS(ActionAmbience, (ActionSoundtrack), (), (), ())

protected:
    Soundtrack* FindPlayer() override;
};

// Registers the two actions for design data. Idempotent.
void RegisterSoundtrackActions();

}  // namespace Kelv
