// The movie and timeline actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/MovieActions.h"
#include "actions/TimelineActions.h"
#include "camera/MainCamera.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/media/Camera.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/TimelineAsset.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "input/PlayerInput.h"
#include "motion/Char.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the movie and timeline actions through a stepped world and checks when the calling list
// moves on, how the player, director and camera are left, and what is logged. Most movie tests put
// the action in a cutscene in front of a counting action, so "after" in the trace marks the moment
// the movie let the list go. The timeline tests call AssignValues and then Run by hand: a positive
// result is the time to wait, and a second Run ends that wait.
engine::VideoPlayer* MakePlayer(double seconds) {
    auto* clip = engine::Resources::Emplace<engine::VideoClip>("Intro");
    clip->length = seconds;
    auto* player = engine::GameObject::Create("Screen")->AddComponent<engine::VideoPlayer>();
    // Off, so that playback can only come from the action under test.
    player->playOnAwake = false;
    player->clip = clip;
    return player;
}

// The counting action sits behind the waiting movie, so the trace stays empty for as long as the
// movie holds the list. The movie is returned so that a test can add skip settings before it
// starts the list.
ActionMovie& PlayMovie(Cutscene& list, engine::VideoPlayer* player) {
    ActionMovie& movie = Add<ActionMovie>(list);
    movie.videoPlayer = player;
    movie.willWait = true;
    Count(list, "after");
    return movie;
}

TEST(PlayMovie, AWaitingPlayEndsAfterTheClipAndStopsThePlayer) {
    ActionsWorld w;
    engine::VideoPlayer* player = MakePlayer(1.0);
    Cutscene& list = ActionsWorld::MakeCutscene("Intro");
    PlayMovie(list, player);
    list.Interact();
    // 0.8 s is inside the 1 s clip, and the next 0.4 s brings the total to 1.2 s, past its end.
    // The checks stand on both sides of the finish with room for whole frames.
    w.driver().RunFor(0.8);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(Trace().empty());
    w.driver().RunFor(0.4);
    EXPECT_EQ(Trace(), (Strings{"after"}));
    EXPECT_FALSE(player->isPrepared());  // stopped
}

// The key to skip with sits in one slot on the player input that movies share. An emptied slot can
// therefore mean a key press or just another movie starting, and a waiting movie has to tell the
// two apart.
TEST(PlayMovie, TheSkipKeyEndsOnlyTheMovieThatHoldsIt) {
    ActionsWorld w;
    PlayerInput* input = ViriZeredoz::playerInput();
    ASSERT_TRUE(input);
    engine::VideoPlayer* first = MakePlayer(5.0);
    Cutscene& a = ActionsWorld::MakeCutscene("A");
    ActionMovie& skippable = PlayMovie(a, first);
    skippable.canSkip = true;
    skippable.skipKey = "EndCutscene";
    a.Interact();
    w.Step(3);
    EXPECT_EQ(input->skipMovieKey, "EndCutscene");

    // A second movie clears the slot: the first must not read that as its skip.
    auto* second = engine::GameObject::Create("Screen2")->AddComponent<engine::VideoPlayer>();
    second->playOnAwake = false;
    second->clip = first->clip;
    Cutscene& b = ActionsWorld::MakeCutscene("B");
    // This movie has no skip key of its own, so its start leaves the shared slot empty.
    Add<ActionMovie>(b).videoPlayer = second;
    b.Interact();
    w.Step(3);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(Trace().empty());
    // With the steps before it, 5.5 s outlasts the 5 s clip, so this "after" comes from the clip's
    // own end and not from a skip.
    w.driver().RunFor(5.5);
    EXPECT_EQ(Trace(), (Strings{"after"}));

    // Alone, pressing the key (the input clears the slot) ends it at the next check.
    Trace().clear();
    // The list has ended and can be started again. Its clip still lasts 5 s, so an "after" within
    // a few steps can only come from the skip.
    a.Interact();
    w.Step(3);
    input->skipMovieKey.clear();
    w.Step(2);
    EXPECT_EQ(Trace(), (Strings{"after"}));
    EXPECT_FALSE(first->isPlaying());
}

// A run with nothing to wait for must return 0 even though willWait is set, or the list would be
// held up. A looping clip has no end, pausing and stopping are done at once, and without a player
// there is nothing to play.
TEST(PlayMovie, LoopingClipsWarnAndEndAtOnceAsDoPauseStopAndAMissingPlayer) {
    ActionsWorld w;
    engine::VideoPlayer* player = MakePlayer(2.0);
    player->isLooping = true;
    ActionMovie movie;
    movie.videoPlayer = player;
    movie.willWait = true;
    // No list runs this action, so AssignValues is called by hand before Run, with null because
    // there are no list parameters.
    movie.AssignValues(nullptr);
    EXPECT_EQ(movie.Run(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot wait for Screen to finish because it is looping!"));
    for (MovieMaterialMethod m : {MovieMaterialMethod::PauseMovie, MovieMaterialMethod::StopMovie}) {
        movie.movieMaterialMethod = m;
        EXPECT_EQ(movie.Run(), 0.0f);
        EXPECT_FALSE(movie.isRunning);
    }
    // The method is still StopMovie from the loop, so the warning about playing is expected for a
    // stop as well.
    movie.videoPlayer.Reset();
    movie.AssignValues(nullptr);
    EXPECT_EQ(movie.Run(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot play video - no Video Player found!"));
}

// Plain pointers that own nothing. The camera stays null when there is no main camera, so the
// tests that read it assert it first.
struct Stage {
    engine::PlayableDirector* director = nullptr;
    engine::Camera* camera = nullptr;
};

Stage MakeStage(double seconds) {
    Stage s;
    auto* timeline = engine::Resources::Emplace<engine::TimelineAsset>("Scene");
    timeline->fixedDuration = seconds;
    // One track, so that index 0 is there for a test to bind an object to.
    timeline->tracks.resize(1);
    s.director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
    s.director->playableAsset = timeline;
    MainCamera* main = ViriZeredoz::mainCamera();
    if (!main) return s;
    s.camera = main->gameObject().GetComponent<engine::Camera>();
    if (!s.camera) s.camera = main->gameObject().AddComponent<engine::Camera>();
    return s;
}

// The two Run calls are the two halves of one wait. The first starts the timeline and returns its
// 12 s, the second is the call a list makes once the wait is over. No time passes in between, so
// it is the second call itself that ends the play and brings the camera back.
TEST(ControlTimeline, AWaitingPlayWaitsTheRemainingTimeWithTheCameraOff) {
    ActionsWorld w;
    Stage s = MakeStage(12);
    ASSERT_TRUE(s.camera);
    ActionTimeline play;
    play.director = s.director;
    play.willWait = true;
    play.disableCamera = true;
    play.AssignValues(nullptr);
    EXPECT_FLOAT_EQ(play.Run(), 12.0f);
    EXPECT_FALSE(s.camera->enabled());
    EXPECT_EQ(play.Run(), 0.0f);
    EXPECT_TRUE(s.camera->enabled());
    EXPECT_FALSE(play.isRunning);

    // Resumed from 4 s: 8 left. Skipped: the camera is back on and the director stopped at its end.
    play.restart = false;
    // Held at 4 s of 12. With restart off the wait is 12 - 4 = 8, where a restart would give 12
    // again.
    s.director->Pause();
    s.director->SetTime(4);
    EXPECT_FLOAT_EQ(play.Run(), 8.0f);
    play.Skip();
    EXPECT_TRUE(s.camera->enabled());
    EXPECT_FALSE(s.director->isPlaying());
    EXPECT_DOUBLE_EQ(s.director->time(), 12);
}

// Nothing left to wait for: the play ends at once, camera on, instead of leaving it off for good.
TEST(ControlTimeline, APlayWithNoTimeLeftEndsAtOnceWithTheCameraOn) {
    ActionsWorld w;
    Stage s = MakeStage(0);
    ActionTimeline play;
    play.director = s.director;
    play.willWait = true;
    play.disableCamera = true;
    play.AssignValues(nullptr);
    ASSERT_TRUE(s.camera);
    // A result of 0 tells a list that the action is finished, so no second Run would follow. This
    // one call has to leave the camera on.
    EXPECT_EQ(play.Run(), 0.0f);
    EXPECT_FALSE(play.isRunning);
    EXPECT_TRUE(s.camera->enabled());
}

TEST(ControlTimeline, ANewTimelineKeepsTheOldBindingsAndStopWithPauseHoldsTheTime) {
    ActionsWorld w;
    Stage s = MakeStage(5);
    auto* actor = engine::GameObject::Create("Actor");
    s.director->SetGenericBinding(0, actor);
    auto* other = engine::Resources::Emplace<engine::TimelineAsset>("Other");
    other->fixedDuration = 3;
    // Two tracks against the old timeline's one: index 0 exists in both, so its binding can be
    // carried over.
    other->tracks.resize(2);
    ActionTimeline play;
    play.director = s.director;
    play.newTimeline = other;
    play.AssignValues(nullptr);
    play.Run();
    EXPECT_EQ(s.director->playableAsset, other);
    EXPECT_EQ(s.director->GetGenericBinding(0), actor);
    // Moves the director away from 0, so that a held time differs from a reset one, and stays
    // within the 3 s of the new timeline.
    w.driver().RunFor(1.0);

    ActionTimeline stop;
    stop.director = s.director;
    stop.method = ActionDirectorMethod::Stop;
    stop.pause = true;
    stop.AssignValues(nullptr);
    const double at = s.director->time();
    stop.Run();
    EXPECT_FALSE(s.director->isPlaying());
    EXPECT_DOUBLE_EQ(s.director->time(), at);
}

TEST(ControlTimeline, BoundCharactersAreTakenOverByTheirDirectorAndLetGoOnlyByIt) {
    ActionsWorld w;
    Stage s = MakeStage(2);
    auto* actor = engine::GameObject::Create("Actor");
    Char* character = actor->AddComponent<Char>();
    s.director->SetGenericBinding(0, actor);
    ActionTimeline play;
    play.director = s.director;
    play.willWait = true;
    play.AssignValues(nullptr);
    EXPECT_FLOAT_EQ(play.Run(), 2.0f);
    EXPECT_EQ(character->TimelineDirector(), s.director);

    auto* rival = engine::GameObject::Create("Rival")->AddComponent<engine::PlayableDirector>();
    character->OnExitTimeline(*rival, 0);  // another director ending leaves it taken over
    EXPECT_EQ(character->TimelineDirector(), s.director);
    EXPECT_EQ(play.Run(), 0.0f);  // the wait is over
    // This time the director that ended is the one the character was taken over by, so it is let
    // go.
    EXPECT_EQ(character->TimelineDirector(), nullptr);
}

}  // namespace
}  // namespace Kelv::test
