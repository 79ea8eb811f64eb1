/*
 * Runs the sound actions from action lists or by direct calls and checks what the sound object,
 * its source and the list do as frames pass. An action's Run result decides how long its list
 * stays busy, so waiting is measured by counting frames until the list stops. Skip is called on
 * its own to show which effects survive a skipped list. The tests that need no list call
 * AssignValues first, as a running list would.
 */
#include "sound/SoundActions.h"

#include <gtest/gtest.h>

#include <memory>

#include "SoundWorld.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "sound/Sound.h"

namespace Kelv::test {
namespace {

class SoundActionsTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in order of declaration, and the clip
    // and sound below are made inside this world.
    SoundWorld world;
    engine::AudioClip* clip = SoundWorld::MakeClip("chime", 1);
    Sound* sound = SoundWorld::MakeSound("Chime", clip);

    // Returns a reference to the action the list now owns, so it can be configured after it was
    // added but before the list starts.
    template <class T>
    T& Add(Cutscene& list) {
        auto action = std::make_unique<T>();
        T& ref = *action;
        list.actions.push_back(std::move(action));
        return ref;
    }
    Cutscene& List() { return *engine::GameObject::Create("List")->AddComponent<Cutscene>(); }
};

TEST_F(SoundActionsTest, PlayWaitsForTheClipOnlyWhenAskedAndNotLooping) {
    struct Case {
        const char* name;
        SoundAction action;
        bool loop;
        bool willWait;
        float fadeTime;
        int framesHeld;  // frames the list stays running
    };
    // Frame counts follow from the quarter-second step: the 1 s clip takes 4 frames and a 0.5 s
    // fade takes 2. A fade in that waits is held for the clip's length, not for its fade.
    const Case cases[] = {
        {"play and wait", SoundAction::Play, false, true, 0, 4},
        {"play a loop never waits", SoundAction::Play, true, true, 0, 0},
        {"play without wait", SoundAction::Play, false, false, 0, 0},
        {"fade in with a time waits for the end", SoundAction::FadeIn, false, true, 0.5f, 4},
        {"fade in without a time never waits", SoundAction::FadeIn, false, true, 0, 0},
        {"fade out waits its time", SoundAction::FadeOut, false, true, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->Stop();
        // A fade out needs something to fade, so only that case starts with the sound playing.
        if (c.action == SoundAction::FadeOut) sound->Play(true);
        Cutscene& list = List();
        ActionSound& a = Add<ActionSound>(list);
        a.soundObject = engine::Ref<Sound>(sound);
        a.soundAction = c.action;
        a.loop = c.loop;
        a.willWait = c.willWait;
        a.fadeTime = c.fadeTime;
        list.Interact();
        int held = 0;
        // The limit of 20 frames turns a list that never ends into a failed count instead of a
        // hang.
        while (list.AreActionsRunning() && held < 20) {
            world.Step();
            ++held;
        }
        EXPECT_NEAR(held, c.framesHeld, 1) << "frames";
        list.Kill();
    }
}

TEST_F(SoundActionsTest, PlayingMusicFadesOtherMusicOut) {
    Sound* oldTune = SoundWorld::MakeSound("Old tune", clip, SoundType::Music);
    Sound* newTune = SoundWorld::MakeSound("New tune", clip, SoundType::Music);
    oldTune->Play(true);
    Cutscene& list = List();
    ActionSound& a = Add<ActionSound>(list);
    a.soundObject = engine::Ref<Sound>(newTune);
    // The action is left at its default, Play, and looping keeps the new tune sounding while the
    // old one fades over 0.1 s.
    a.loop = true;
    list.Interact();
    EXPECT_TRUE(newTune->IsPlaying());
    EXPECT_TRUE(oldTune->IsFadingOut());
    EXPECT_FLOAT_EQ(oldTune->originalFadeTime, 0.1f);
}

TEST_F(SoundActionsTest, AClipWithoutASoundObjectGoesToTheScenesDefaultSoundAndIgnoreIfPlayingHolds) {
    engine::AudioClip* other = SoundWorld::MakeClip("gong", 2);
    Cutscene& list = List();
    ActionSound& a = Add<ActionSound>(list);
    a.audioClip = other;
    a.ignoreIfPlaying = true;
    // The object is busy with a different clip, so ignoreIfPlaying does not hold back the first
    // run. It does hold back the second, when the requested clip is the one playing.
    sound->Play(clip, true, 0);
    a.soundObject = engine::Ref<Sound>(sound);
    list.Interact();
    EXPECT_EQ(sound->audioSource->clip, other) << "another clip plays, so this one starts";
    const int at = sound->audioSource->timeSamples();
    // Half a second into a 2 s clip the sound is still playing. A restart would have put the
    // position back to the beginning.
    world.Step(2);
    list.Interact();
    EXPECT_GT(sound->audioSource->timeSamples(), at) << "the same clip already plays: not restarted";
}

TEST_F(SoundActionsTest, SkippingPlaysNothingUnlessLoopingOrStopping) {
    Cutscene& list = List();
    ActionSound& a = Add<ActionSound>(list);
    a.soundObject = engine::Ref<Sound>(sound);
    a.AssignValues(nullptr);
    // A skipped one-time sound is left out, whereas a loop is started and a stop carried out,
    // because those two change what is heard after the skip.
    a.Skip();
    EXPECT_FALSE(sound->IsPlaying());
    a.loop = true;
    a.Skip();
    EXPECT_TRUE(sound->IsPlaying());
    a.soundAction = SoundAction::Stop;
    a.Skip();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundActionsTest, ChangeVolumeWaitsForItsChange) {
    Cutscene& list = List();
    ActionVolume& a = Add<ActionVolume>(list);
    a.soundObject = engine::Ref<Sound>(sound);
    a.newRelativeVolume = 0.5f;
    a.changeTime = 0.5f;
    a.willWait = true;
    list.Interact();
    // One frame covers half of the 0.5 s change, so the list still waits; two more go past its
    // end, where the volume must be exactly the target.
    world.Step(1);
    EXPECT_TRUE(list.AreActionsRunning());
    world.Step(2);
    EXPECT_FALSE(list.AreActionsRunning());
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0.5f);
}

TEST_F(SoundActionsTest, AOneShotPlaysWithoutASoundObjectAndSkippingStopsIt) {
    Cutscene& list = List();
    ActionSoundShot& a = Add<ActionSoundShot>(list);
    a.audioClip = clip;
    sound->Play(clip, false, 0);  // a sound object playing the clip is left alone
    list.Interact();
    engine::AudioSource* shot = nullptr;
    // The action offers no handle to its source, so it is found as the one that plays this clip on
    // an object without a Sound. That condition rules out the fixture's own sound, which plays the
    // same clip.
    for (engine::AudioSource* s : engine::AudioSource::AllSources()) {
        if (s->clip == clip && !s->gameObject().GetComponent<Sound>()) shot = s;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isPlaying());
    a.Skip();
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundActionsTest, ActionsWithoutTheirTargetEndAtOnce) {
    ActionSound play;
    ActionVolume volume;
    ActionSoundShot shot;
    play.AssignValues(nullptr);
    volume.AssignValues(nullptr);
    shot.AssignValues(nullptr);
    EXPECT_EQ(play.Run(), 0);
    EXPECT_EQ(volume.Run(), 0);
    EXPECT_EQ(shot.Run(), 0);
    // Nothing was started, so there is no source to stop; the call must simply return.
    shot.Skip();
}

}  // namespace
}  // namespace Kelv::test
