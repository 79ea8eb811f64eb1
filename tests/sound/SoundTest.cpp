/*
 * Exercises the sound object itself: fades, volume smoothing, messages, saving and loading, and
 * removal of duplicates. Calls on the object set a target or a fade length, and the stepped world
 * then moves the source towards it, so most checks compare the source's volume or sample position
 * after a known number of frames. A frame is a quarter second and the 10 s clip has 1000 samples,
 * which makes 25 samples a frame. Handles of type Ref are used where an object may be deleted,
 * because they turn false when it is.
 */
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundWorld.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "options/Options.h"
#include "save/ConstantID.h"

namespace Kelv::test {
namespace {

class SoundTest : public ::testing::Test {
protected:
    // The player's volumes at full, so the numbers below are the sound objects' own.
    void SetUp() override {
        if (Options::optionsData) Options::optionsData->sfxVolume = Options::optionsData->musicVolume = 1;
    }
    SoundWorld world;
    engine::AudioClip* clip = SoundWorld::MakeClip("hum", 10);
    Sound* sound = SoundWorld::MakeSound("Hum", clip);
    // Dereferences without a check, so it suits only tests whose sound has a source.
    engine::AudioSource& source() { return *sound->audioSource.Get(); }
};

// One row per fade: what is heard (the volume of a sounding source) after each frame.
TEST_F(SoundTest, FadesEndWhenTheirProgressReachesOne) {
    struct Case {
        const char* name;
        bool fadeIn;
        float seconds;
        // The first entry is heard before any frame has passed; the others follow one step each.
        std::vector<float> volumes;
        bool playingAtEnd;
    };
    // With 0.6 s the frames fall at 0.25, 0.5 and 0.75 s, giving about 0.583 and 0.167 before
    // progress passes 1 and the sound stops. The 1 s fade out reaches 1 exactly on its fourth
    // frame and must not sound again in the frames after it.
    const Case cases[] = {
        {"fade in over 1 s", true, 1, {0, 0.25f, 0.5f, 0.75f, 1, 1}, true},
        {"fade out landing exactly on a frame stays silent", false, 1, {1, 0.75f, 0.5f, 0.25f, 0, 0, 0}, false},
        {"fade out between frames", false, 0.6f, {1, 1 - 0.25f / 0.6f, 1 - 0.5f / 0.6f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->Stop();
        // Drops the smoothed volume left by the previous row, which would otherwise bend the first
        // values of this one.
        sound->SnapSmoothVolume();
        if (c.fadeIn) {
            sound->FadeIn(c.seconds, false, 0);
        } else {
            sound->Play(false);
            // Lets the source reach full volume before the fade starts, as the row's first entry
            // is 1.
            world.Step();
            sound->FadeOut(c.seconds);
        }
        // A stopped source can still hold a volume, so silence is reported as 0.
        auto heard = [&] { return source().isPlaying() ? source().volume : 0.0f; };
        std::vector<float> got;
        got.push_back(heard());
        for (std::size_t i = 1; i < c.volumes.size(); ++i) {
            world.Step();
            got.push_back(heard());
        }
        ASSERT_EQ(got.size(), c.volumes.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.volumes[i], 1e-5) << "frame " << i;
        EXPECT_EQ(source().isPlaying(), c.playingAtEnd);
        EXPECT_FALSE(sound->IsFading());
    }
}

TEST_F(SoundTest, APauseHoldsFadesUnlessTheObjectPlaysWhilePaused) {
    sound->FadeIn(1, false, 0);
    ViriZeredoz::stateHandler()->gameState(GameState::Paused);
    // Half a second passes, yet the fade still has its full second left, because an ordinary sound
    // does not advance in a paused game.
    world.Step(2);
    EXPECT_FLOAT_EQ(sound->fadeTime, 1);

    Sound* music = SoundWorld::MakeSound("Radio", clip);
    music->playWhilePaused = true;
    music->FadeIn(1, false, 0);
    world.Step(1);
    EXPECT_NEAR(music->fadeTime, 1 - engine::Time::fixedDeltaTime(), 1e-6) << "paused objects step by the fixed step";
    ViriZeredoz::stateHandler()->gameState(GameState::Normal);
}

TEST_F(SoundTest, RelativeVolumeChangesOverTimeAndSmoothingFollows) {
    // A speed of 0 turns smoothing off, so the source takes the computed volume directly.
    sound->smoothUpdateSpeed = 0;
    sound->Play(true);
    sound->ChangeRelativeVolume(0.2f, 1);
    // Half of the 1 s change from 1 to 0.2 gives 0.6, and the next two frames complete it.
    world.Step(2);
    EXPECT_NEAR(sound->relativeVolume, 0.6f, 1e-5);
    world.Step(2);
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0.2f);
    EXPECT_FLOAT_EQ(source().volume, 0.2f);

    sound->smoothUpdateSpeed = 2;  // factor 0.5 per quarter second
    // A change time of 0 sets the new aim at once, leaving smoothing as the only delay: halfway
    // from 0.2 to 1 is 0.6.
    sound->ChangeRelativeVolume(1, 0);
    world.Step();
    EXPECT_NEAR(source().volume, 0.6f, 1e-5);
    // The raw factor is 100 * 0.25 = 25, which would throw the volume from 0.6 to 10.6 if it were
    // not limited to 1.
    sound->smoothUpdateSpeed = 100;  // a factor above 1 must not overshoot
    world.Step();
    EXPECT_FLOAT_EQ(source().volume, 1);
}

TEST_F(SoundTest, MessagesRestartFadeAndStop) {
    sound->Play(false);
    // Moves a second into the clip, so that position 0 after TurnOn shows a real restart.
    world.Step(4);
    sound->TurnOn();
    EXPECT_EQ(source().timeSamples(), 0);
    EXPECT_TRUE(sound->IsPlaying());
    sound->TurnOff();
    EXPECT_TRUE(sound->IsFadingOut());
    EXPECT_FLOAT_EQ(sound->originalFadeTime, 0.2f);
    // One frame of 0.25 s is longer than the 0.2 s fade, so the sound has stopped.
    world.Step();
    EXPECT_FALSE(sound->IsPlaying());
    sound->Interact();
    EXPECT_TRUE(sound->IsPlaying());
    sound->Kill();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundTest, EndOldFadesOnlyOtherSoundsOfTheType) {
    Sound* music = SoundWorld::MakeSound("Tune", clip, SoundType::Music);
    Sound* fading = SoundWorld::MakeSound("Old tune", clip, SoundType::Music);
    music->Play(true);
    fading->Play(true);
    fading->FadeOut(2);
    sound->Play(true);
    // The call goes to all three objects, and each decides for itself: the type must match, the
    // object must not be the ignored one, and a fade out already under way keeps its own length.
    for (Sound* s : {music, fading, sound}) s->EndOld(SoundType::Music, nullptr);
    EXPECT_FLOAT_EQ(music->originalFadeTime, 0.1f);
    EXPECT_FLOAT_EQ(fading->originalFadeTime, 2) << "already fading out";
    EXPECT_FALSE(sound->IsFading()) << "another type";
    // Playing again cancels the fade begun above, so any fade seen afterwards would come from the
    // next EndOld.
    music->Play(true);
    music->EndOld(SoundType::Music, music);
    EXPECT_FALSE(music->IsFading()) << "the ignored one";
}

TEST_F(SoundTest, WithoutAnAudioSourceEveryOperationIsRefused) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // The object has no source, so the calls below must do nothing and must not crash. They
    // include loading a record that asks for playback.
    Sound* s = bare->AddComponent<Sound>();
    s->Play();
    s->Play(true);
    s->Play(clip, true, 5);
    s->PlayAtPoint(false, 5);
    s->FadeIn(1, false, 0);
    s->FadeOut(1);
    s->Stop();
    s->Interact();
    s->TurnOn();
    s->TurnOff();
    s->EndOld(SoundType::SFX, nullptr);
    s->LoadData(SoundData{.isPlaying = true, .clipID = "hum"});
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPlaying(clip));
    world.Step(2);
    s->AfterLoading();
    // Many refused calls, one message: the missing source is logged once per object rather than
    // once per call.
    EXPECT_EQ(LogCount("Sound object Bare has no AudioSource"), 1u);
}

TEST_F(SoundTest, ASaveRecordRoundTripsAndBadRecordsAreMadeSafe) {
    sound->Play(clip, true, 250);
    sound->FadeOut(2);
    // One frame adds 25 samples to the starting point of 250, which gives the 275 expected in the
    // record.
    world.Step();
    const SoundData saved = sound->GetSaveData({});
    EXPECT_TRUE(saved.isPlaying);
    EXPECT_EQ(saved.clipID, "hum");
    EXPECT_EQ(saved.samplePoint, 275);
    sound->Stop();
    sound->LoadData(saved);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(source().timeSamples(), 275);
    EXPECT_TRUE(sound->IsFadingOut());

    struct Case {
        const char* name;
        SoundData data;
        bool playing;
        int samples;
        float fadeTime;
    };
    // Fields left out keep their defaults. An unknown clip starts nothing, a point of 99999 is
    // held at the clip's 1000 samples, and a fade whose full length is 0 is dropped, because
    // progress is worked out by dividing by that length.
    const Case cases[] = {
        {"a clip that no longer exists", {.isPlaying = true, .clipID = "gone"}, false, 0, 0},
        {"a point beyond the clip", {.isPlaying = true, .samplePoint = 99999, .clipID = "hum"}, true, 1000, 0},
        {"a fade without a length",
         {.isPlaying = true, .clipID = "hum", .fadeTime = 1, .originalFadeTime = 0},
         true,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->Stop();
        sound->LoadData(c.data);
        EXPECT_EQ(sound->IsPlaying(), c.playing);
        // Without a playing clip the sample position says nothing about the record, so it is
        // skipped.
        if (c.playing) {
            EXPECT_EQ(source().timeSamples(), c.samples);
        }
        EXPECT_FLOAT_EQ(sound->fadeTime, c.fadeTime);
        world.Step();  // no division by a zero fade length
    }
    EXPECT_EQ(LogCount("cannot resume the sound 'gone'"), 1u);
}

TEST_F(SoundTest, AfterLoadKeepsThePlayingOneOfTwoDuplicates) {
    // Gives a sound its saved ID and returns a handle that can still be tested once the object is
    // gone.
    auto withID = [](Sound* s, int id) {
        s->gameObject().AddComponent<ConstantID>()->constantID = id;
        return engine::Ref<Sound>(s);
    };
    engine::Ref<Sound> silent = withID(sound, 7);
    engine::Ref<Sound> playing = withID(SoundWorld::MakeSound("Hum copy", clip), 7);
    engine::Ref<Sound> unrelated = withID(SoundWorld::MakeSound("Other", clip), 8);
    playing->Play(true);
    // The silent sound finds another with ID 7 that is playing and deletes itself. That object is
    // the fixture's own, so its plain pointer must not be used from here on.
    silent->AfterLoad();
    EXPECT_FALSE(silent);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(unrelated);
    world.Step(2);  // the registry skips the deleted object
}

// Removal needs both conditions: the sound survives scene changes and is not playing. The first
// two calls each miss one of them, and the third meets both.
TEST_F(SoundTest, TryDestroyRemovesOnlySilentSurvivors) {
    Sound* survivor = SoundWorld::MakeSound("Survivor", clip);
    survivor->surviveSceneChange = true;
    engine::Ref<Sound> handle(survivor);
    survivor->Play(true);
    survivor->TryDestroy();
    EXPECT_TRUE(handle) << "playing";
    sound->TryDestroy();
    EXPECT_TRUE(sound->IsAlive()) << "does not survive scene changes";
    survivor->Stop();
    survivor->TryDestroy();
    EXPECT_FALSE(handle);
    EXPECT_EQ(LogCount("Deleting Sound object 'Survivor' as it is not currently playing any sound."), 1u);
}

TEST_F(SoundTest, TheOptionsScaleTheAimUnlessMixerGroupsCarryTheVolume) {
    Options::optionsData = OptionsData();
    Options::optionsData->sfxVolume = 0.5f;
    sound->relativeVolume = 0.8f;
    sound->SetMaxVolume();
    // 0.8 * 0.5 = 0.4 when the sources carry the player's setting. With mixer groups the setting
    // is applied there, so scaling here as well would count it twice, and the aim stays at 0.8.
    EXPECT_FLOAT_EQ(sound->maxVolume, 0.4f);
    ViriZeredoz::settingsManager()->volumeControl = VolumeControl::AudioMixerGroups;
    sound->SetMaxVolume();
    EXPECT_FLOAT_EQ(sound->maxVolume, 0.8f);
    sound->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->otherVolume, 1) << "mixer groups leave otherVolume at 1";
    // Puts back the volume control and clears the static options, so the half volume set here does
    // not outlast the test.
    ViriZeredoz::settingsManager()->volumeControl = VolumeControl::AudioSources;
    Options::optionsData.reset();
}

}  // namespace
}  // namespace Kelv::test
