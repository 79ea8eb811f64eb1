#pragma once
// The sound-object actions: "Play" plays, fades in, fades out or stops a sound object;
// "Change volume" changes its relative volume, at once or over time; "Play one-shot" plays a
// clip once at a point without any sound object.
//
// References found for a run are weak handles (the actions of an asset outlive scenes).
// A waiting "Play" holds its list until the sound ends; puzzle sound lists should not wait,
// since two quick copies of one asset share the waiting action.

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
}

namespace Kelv {

class Sound;

enum class SoundAction : int { Play = 0, FadeIn = 1, FadeOut = 2, Stop = 3 };

class ActionSound : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<Sound> soundObject;
    engine::AudioClip* audioClip = nullptr;
    int audioClipParameterID = -1;
    float fadeTime = 0;
    bool loop = false;
    bool ignoreIfPlaying = false;
    SoundAction soundAction = SoundAction::Play;
    bool affectChildren = false;
    engine::Ref<Sound> runtimeSound;

    ActionSound();
    KELV_ACTION_CLONE(ActionSound)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionSound, (Action),
                         (constantID, parameterID, soundObject, audioClip, audioClipParameterID, fadeTime, loop,
                          ignoreIfPlaying, soundAction, affectChildren),
                         (), ())

private:
    engine::AudioClip* runtimeClip = nullptr;
};

class ActionVolume : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<Sound> soundObject;
    engine::Ref<Sound> runtimeSoundObject;
    float newRelativeVolume = 1;
    int newRelativeVolumeParameterID = -1;
    float changeTime = 0;
    int changeTimeParameterID = -1;

    ActionVolume();
    KELV_ACTION_CLONE(ActionVolume)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionVolume, (Action),
                         (constantID, parameterID, soundObject, newRelativeVolume, newRelativeVolumeParameterID,
                          changeTime, changeTimeParameterID),
                         (), ())

private:
    float runtimeVolume = 1;
    float runtimeChangeTime = 0;
};

class ActionSoundShot : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<engine::GameObject> origin;
    engine::Ref<engine::GameObject> runtimeOrigin;
    engine::AudioClip* audioClip = nullptr;
    int audioClipParameterID = -1;

    ActionSoundShot();
    KELV_ACTION_CLONE(ActionSoundShot)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    // Stops the first sounding source of this clip that carries no sound object.
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionSoundShot, (Action), (constantID, parameterID, origin, audioClip, audioClipParameterID),
                         (), ())

private:
    engine::AudioClip* runtimeClip = nullptr;
};

// Registers the sound actions for design data. Idempotent.
void RegisterSoundActions();

}  // namespace Kelv
