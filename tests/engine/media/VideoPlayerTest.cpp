/*
 * Checks a video player's states, from preparing through playing, pausing and looping to stopping,
 * against a clip that has just a length and a frame rate. Play asks for preparation, the next
 * engine step completes it and starts playback at time 0, and the steps after that move the time
 * on. The expected times are therefore one quarter-second step behind the time since Play.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>

#include "MediaTestSupport.h"
#include "engine/Time.h"
#include "engine/media/VideoClip.h"

namespace {

using engine::VideoPlayer;

class VideoPlayerTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        clip.length = 1;
        clip.frameRate = 25;
        player = engine::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        // Set before the first step, so that playback starts when a test asks for it.
        player->playOnAwake = false;
        player->clip = &clip;
        eng.Step(0.25f);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / 0.25 + 0.5); ++i) eng.Step(0.25f);
    }

    engine::VideoClip clip;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PlaysForTheClipsLengthAfterAFrameOfPreparing) {
    int prepared = 0;
    player->SubscribePrepareCompleted([&](VideoPlayer&) { ++prepared; });
    player->Play();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    Seconds(0.25);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player->texture(), nullptr);
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
    // 0.5 s at 25 frames a second is 12.5, rounded down.
    EXPECT_EQ(player->frame(), 12);
    // Reaches the 1 s length exactly: playback ends there without wrapping or rewinding, and the
    // preparation is kept.
    Seconds(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->isPrepared());
    EXPECT_DOUBLE_EQ(player->time(), 1);
}

TEST_F(VideoPlayerTest, LoopsWrapAndAPausedGameFreezesTheVideo) {
    player->isLooping = true;
    player->Play();
    // Four steps, the first spent preparing, so the time is 0.75.
    Seconds(1.0);
    const double before = player->time();
    engine::Time::SetTimeScale(0);
    Seconds(1.25);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), before);  // frozen where the pause found it
    engine::Time::SetTimeScale(1);
    Seconds(0.5);
    // 0.75 + 0.5 = 1.25, which wraps to 0.25.
    EXPECT_DOUBLE_EQ(player->time(), std::fmod(before + 0.5, 1.0));  // then on, and round the loop
}

TEST_F(VideoPlayerTest, StopDiscardsThePreparationAndPauseKeepsIt) {
    player->Play();
    Seconds(0.5);
    player->Pause();
    Seconds(0.5);
    // One of the first two steps prepared the clip and the other played it; the two after Pause
    // add nothing.
    EXPECT_DOUBLE_EQ(player->time(), 0.25);
    EXPECT_TRUE(player->isPrepared());
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->texture(), nullptr);
    EXPECT_DOUBLE_EQ(player->time(), 0);
}

TEST_F(VideoPlayerTest, AnUnsubscribedHandlerIsNotCalledAndNoClipPlaysNothing) {
    int calls = 0;
    const int id = player->SubscribePrepareCompleted([&](VideoPlayer&) { ++calls; });
    player->UnsubscribePrepareCompleted(id);
    // Prepares without playing, so the missing call is due to unsubscribing and not to a
    // preparation that never finished.
    player->Prepare();
    Seconds(0.25);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(player->isPrepared());

    // Clears the preparation of the old clip first; otherwise isPrepared could still be true from
    // before.
    player->Stop();
    player->clip = nullptr;
    player->Play();
    Seconds(0.25);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
