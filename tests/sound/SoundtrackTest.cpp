/*
 * Drives a `Music` object frame by frame and compares the track it reports, the clip on its source
 * and the values its calls return. The fixture supplies a source, a crossfader child and five
 * stored tracks, and leaves the player silent. At a quarter second a frame, the step counts decide
 * which stage of a fade or queue a check sees, so a changed clip length or fade means working them
 * out again.
 */
#include "sound/Soundtrack.h"

#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "actions/Cutscene.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "sound/Music.h"
#include "sound/MusicCrossfade.h"
#include "sound/SoundtrackActions.h"

namespace Kelv::test {
namespace {

class SoundtrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsManager* settings = ViriZeredoz::settingsManager();
        for (int id = 1; id <= 5; ++id) {
            // Id n lands at index n - 1, which `clip()` relies on. Track 4 lasts 4 s against 20 s
            // for the others, so a test can reach its end in a few frames.
            settings->musicStorages.push_back(
                {id, SoundWorld::MakeClip("track" + std::to_string(id), id == 4 ? 4.0f : 20.0f), 1});
        }
        engine::GameObject* go = engine::GameObject::Create("MusicEngine");
        // Inactive while the parts are added, so the source and the crossfader child are in place
        // before `Music` becomes active.
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>();
        engine::GameObject* fader = engine::GameObject::Create("Crossfader");
        fader->transform().SetParent(&go->transform(), false);
        fader->AddComponent<engine::AudioSource>();
        fader->AddComponent<MusicCrossfade>();
        music = go->AddComponent<Music>();
        go->SetActive(true);
        ViriZeredoz::stateHandler()->music = engine::Ref<Music>(music);
    }
    const engine::AudioSource& source() const { return *music->audioSource.Get(); }
    const engine::AudioClip* clip(int id) const {
        return ViriZeredoz::settingsManager()->musicStorages[id - 1].audioClip;
    }
    bool Sounding() const { return source().isPlaying(); }

    SoundWorld world;
    Music* music = nullptr;
};

TEST_F(SoundtrackTest, StartingFromSilenceAndRepeatingATrack) {
    EXPECT_FLOAT_EQ(music->Play(3, true, false, 0), 0.001f) << "a tiny fade from silence";
    EXPECT_EQ(source().clip, clip(3));
    EXPECT_EQ(music->Play(3, true, false, 2), 0) << "the track already playing is ignored";
    EXPECT_EQ(music->GetCurrentTrackID(), 3);
    // Back to silence first, so the next start returns 0 rather than 0.001 because of the pause.
    music->ForceStopAll(0);
    ViriZeredoz::stateHandler()->gameState(GameState::Paused);
    EXPECT_EQ(music->Play(1, true, false, 0), 0) << "at once while paused";
    ViriZeredoz::stateHandler()->gameState(GameState::Normal);
    // The stored ids stop at 5, so this call logs a line, returns 0 and leaves track 1 current.
    EXPECT_EQ(music->Play(9, true, false, 0), 0);
    EXPECT_EQ(LogCount("cannot play track 9"), 1u);
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
}

TEST_F(SoundtrackTest, FadeOutThenInLeavesASilenceThatAWaitingListSitsOut) {
    music->Play(1, true, false, 0);
    world.Step(2);
    Cutscene& list = *engine::GameObject::Create("List")->AddComponent<Cutscene>();
    auto action = std::make_unique<ActionMusic>();
    action->trackID = 2;
    // With a fade of 1.5 s the old track is gone after 0.75 s, silence lasts until 1.5 s, and the
    // new track then fades in. The list has to keep waiting through the silent part, when the
    // source is not playing.
    action->fadeTime = 1.5f;
    action->willWaitComplete = true;
    list.actions.push_back(std::move(action));
    list.Interact();
    EXPECT_TRUE(music->IsFadingOut());
    world.Step(3);  // 0.75 s: the double-rate fade-out has ended
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(list.AreActionsRunning()) << "the delayed start counts as playing";
    world.Step(3);  // 1.5 s: the new track fades in
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(source().clip, clip(2));
    EXPECT_TRUE(list.AreActionsRunning());
    // Track 2 loops or runs for 20 s, so stopping the music is what lets the waiting list finish
    // here.
    music->ForceStopAll(0);
    world.Step(2);
    EXPECT_FALSE(list.AreActionsRunning());
}

TEST_F(SoundtrackTest, FadeOutThenInReturnsTwiceTheFade) {
    music->Play(1, true, false, 0);
    world.Step();
    EXPECT_FLOAT_EQ(music->Play(2, true, false, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(music->Crossfade(3, true, false, 1), 1) << "a crossfade returns its fade";
    EXPECT_TRUE(music->crossfade->IsPlaying());
}

TEST_F(SoundtrackTest, AQueuedTrackStartsItsFadeBeforeTheEnd) {
    music->Play(4, false, false, 0);  // 4 s, not looping
    world.Step();
    // The third argument queues the track, and the queue counts the playing one too, hence 2
    // entries. The queued fade sets the lead: 4 s less 2 s puts the change at 2 s. Seven frames
    // reach 1.75 s and nine reach 2.25 s, one check on either side.
    music->Crossfade(5, false, true, 2);
    EXPECT_EQ(music->queuedSoundtrack.size(), 2u);
    world.Step(6);  // 1.75 s in
    EXPECT_EQ(music->GetCurrentTrackID(), 4);
    world.Step(2);  // past 2 s: 2 s left
    EXPECT_EQ(music->GetCurrentTrackID(), 5);
    EXPECT_EQ(source().clip, clip(5));
    EXPECT_TRUE(music->crossfade->IsPlaying()) << "the old track fades on the crossfader";

    music->ForceStopAll(0);
    music->Play(4, false, false, 0);
    music->Play(5, false, true, 0);
    // 20 frames are 5 s, a second beyond the end of track 4.
    world.Step(20);
    EXPECT_EQ(music->GetCurrentTrackID(), 4) << "a queued fade of 0 is not started by the queue";
}

TEST_F(SoundtrackTest, StopThenResumeWhereItStopped) {
    music->Play(1, true, false, 0);
    world.Step(4);
    // Read before stopping, as the reference for both later checks. No frame runs between the stop
    // and the resume, so the positions can be compared exactly.
    const int at = source().timeSamples();
    EXPECT_EQ(music->StopAll(2, true), 0);
    EXPECT_FALSE(Sounding()) << "stops at once whatever the fade";
    EXPECT_EQ(music->LastTimeSamples(), at);
    EXPECT_FLOAT_EQ(music->ResumeLastQueue(0, false), 0);
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(source().timeSamples(), at);
    EXPECT_EQ(music->ResumeLastQueue(0, false), 0);
    EXPECT_EQ(LogCount("Can't resume last stopped track, as a track is already playing."), 1u);
}

TEST_F(SoundtrackTest, QueueAndPositionsRoundTripAsText) {
    std::vector<QueuedSoundtrack> queue = {{1, true, 0, false}, {2, false, 1.5f, true}};
    EXPECT_EQ(Soundtrack::QueueToText(queue), "1:1:0:0|2:0:1.5:1");
    // The parts are id, loop, fade and crossfade. "bad" has one part and is dropped; "3:x:y:1" has
    // four and is kept, but its fade reads 0, which turns the requested crossfade off.
    const std::vector<QueuedSoundtrack> back = Soundtrack::QueueFromText("1:1:0:0|bad|2:0:1.5:1|3:x:y:1");
    ASSERT_EQ(back.size(), 3u) << "items of fewer than four parts are skipped";
    EXPECT_TRUE(back[0].trackLoop);
    EXPECT_FLOAT_EQ(back[1].fadeTime, 1.5f);
    EXPECT_TRUE(back[1].isCrossfade);
    EXPECT_EQ(back[2].trackID, 3);
    EXPECT_FALSE(back[2].isCrossfade) << "an unreadable fade reads 0, and a crossfade needs one";
    const std::vector<SoundtrackSample> samples = Soundtrack::SamplesFromText("4:100|5|6:7");
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(Soundtrack::SamplesToText(samples), "4:100|6:7");
}

TEST_F(SoundtrackTest, WithoutAnAudioSourceStoppingIsSafe) {
    engine::GameObject* bare = engine::GameObject::Create("Bare player");
    Music* silent = bare->AddComponent<Music>();
    EXPECT_EQ(silent->StopAll(0, true), 0);
    // Play still returns its fade of 1 with no source to sound on, and the two frames let the
    // player update in that state before it is stopped again.
    EXPECT_FLOAT_EQ(silent->Play(1, false, false, 1), 1);
    world.Step(2);
    EXPECT_EQ(silent->StopAll(0, true), 0);
}

}  // namespace
}  // namespace Kelv::test
