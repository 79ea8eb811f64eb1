/*
 * Checks how a director drives a timeline as game time passes: the clip weights its track mixer
 * receives, what happens at the timeline's end, and what stopping, rebinding and changing the
 * asset do. The fixture registers a mixer that writes each call to a shared trace. A test plays
 * the director, steps the engine in quarter seconds, then compares the trace lines or the
 * director's own state.
 */
#include "engine/media/PlayableDirector.h"

#include <memory>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/media/TimelineAsset.h"

namespace {

using engine::PlayableDirector;
using engine::TimelineMixInput;

// Writes what it is given into the shared trace: "frame <track> <weight of each clip>" and
// "stop <track>".
class TraceMixer : public engine::TimelineTrackMixer {
public:
    void ProcessFrame(PlayableDirector&, std::size_t track, const std::vector<TimelineMixInput>& inputs) override {
        std::string line = "frame " + std::to_string(track);
        for (const TimelineMixInput& input : inputs) {
            // Rounds to whole percent, so a weight of 0.5 traces as 50 and tiny float errors don't
            // reach the expected text. Clips of weight 0 are written too, so the position in the
            // line tells which clip is meant.
            line += " " + std::to_string(static_cast<int>(input.weight * 100 + 0.5f));
            if (input.exposed) line += "@" + input.exposed->GetName();
        }
        media_test::Trace().push_back(line);
    }
    void OnGraphStop(PlayableDirector&, std::size_t track) override {
        media_test::Trace().push_back("stop " + std::to_string(track));
    }
};

class DirectorTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        PlayableDirector::RegisterTrackMixer("Shots", [] { return std::make_unique<TraceMixer>(); });
        engine::TimelineTrack shots{"Camera", "Shots", {}};
        // The first clip runs from 0 to 1 s and fades out over its last 0.5 s; the second starts
        // at 0.5 s, fades in over 0.5 s and ends at 2 s. Their weights cross between 0.5 and 1 s.
        shots.clips.push_back({0, 1, 0, 0.5, "first", 0, ""});
        shots.clips.push_back({0.5, 1.5, 0.5, 0, "", 0, ""});
        // No mixer is registered here for the second track's type, and the expected traces hold
        // lines of track 0 only.
        timeline.tracks = {shots, {"Unmixed", "Other", {{0, 2, 0, 0, "", 0, ""}}}};
        director = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->playableAsset = &timeline;
        director->references = {{"first", engine::GameObject::Create("CamA")}};
        eng.Step(0.25f);
    }
    // The timeline is a member: the director goes first, as a game's objects go before its assets.
    void TearDown() override {
        engine::Object::DestroyImmediate(&director->gameObject());
        MediaTest::TearDown();
    }
    // Runs whole steps, so s should be a multiple of 0.25. That step is exact in binary, which
    // keeps the summed times exact.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / 0.25 + 0.5); ++i) eng.Step(0.25f);
    }

    engine::TimelineAsset timeline;
    engine::TimelineAsset other;
    PlayableDirector* director = nullptr;
};

TEST_F(DirectorTest, MixersSeeBlendedClipsOnGameTime) {
    // The latest clip end: 0.5 + 1.5.
    EXPECT_DOUBLE_EQ(director->duration(), 2);
    director->Play();
    Seconds(0.75);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    // At 0.75 s the first clip fades out (0.5 left of 0.5 s) while the second fades in.
    const std::vector<std::string> expected = {"frame 0 100@CamA 0", "frame 0 100@CamA 0", "frame 0 100@CamA 0",
                                               "frame 0 50@CamA 50"};
    // Four frames for three steps: time 0 is mixed too, then 0.25, 0.5 and 0.75.
    EXPECT_EQ(media_test::TakeTrace(), expected);
}

TEST_F(DirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        engine::DirectorWrapMode mode;
        bool playing;
        double time;
    };
    for (const Case& c : {Case{engine::DirectorWrapMode::None, false, 2}, Case{engine::DirectorWrapMode::Hold, true, 2},
                          Case{engine::DirectorWrapMode::Loop, true, 0.5}}) {
        director->extrapolationMode = c.mode;
        // Stop does not rewind, so each case has to start from 0 itself.
        director->SetTime(0);
        director->Play();
        // Half a second past the 2 s end: None ends at 2, Hold plays on at 2, Loop wraps to 2.5 -
        // 2 = 0.5.
        Seconds(2.5);
        EXPECT_EQ(director->isPlaying(), c.playing) << static_cast<int>(c.mode);
        EXPECT_DOUBLE_EQ(director->time(), c.time) << static_cast<int>(c.mode);
        director->Stop();
    }
}

TEST_F(DirectorTest, StopKeepsTheTimeJustSetAndEndsTheGraph) {
    director->Play();
    director->SetTime(1.75);
    // Drops the lines written so far, so that the next take holds those of Stop.
    media_test::TakeTrace();
    director->Stop();
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 1.75);
    // Stop mixes one last frame at 1.75 s, where the first clip is over and the second has its
    // full weight, before the mixer is told of the end.
    EXPECT_EQ(media_test::TakeTrace(), (std::vector<std::string>{"frame 0 0@CamA 100", "stop 0"}));
    director->Pause();
    director->Resume();
    EXPECT_TRUE(director->isPlaying());
}

TEST_F(DirectorTest, BindingsAreKeptPerTrackAndComponentsBindTheirObject) {
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    director->SetGenericBinding(1, director);
    director->SetGenericBinding(0, actor);
    EXPECT_EQ(director->GetGenericBinding(0), actor);
    EXPECT_EQ(director->GetGenericBinding(1), &director->gameObject());
    EXPECT_EQ(director->GetGenericBinding(5), nullptr);
    director->Play();
    // Changing the asset during play ends the running graph, yet the binding of track 0 outlives
    // the old timeline.
    director->SetPlayableAsset(&other);
    EXPECT_EQ(media_test::TakeTrace().back(), "stop 0");
    EXPECT_EQ(director->GetGenericBinding(0), actor);
}

}  // namespace
