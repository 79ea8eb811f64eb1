/*
 * Checks a mixer's conversion between volume and decibels, its parameters set by name, and its
 * moves between snapshots. SetUp fills one mixer, points both snapshots at it and runs a first
 * engine step; the tests then change levels through the mixer or a snapshot and read them back
 * from the groups. Timed transitions advance with engine steps, while those of zero time act at
 * once.
 */
#include "engine/media/AudioMixer.h"

#include <cmath>

#include "MediaTestSupport.h"

namespace {

using engine::AudioMixer;
using engine::AudioMixerSnapshot;

constexpr float kStep = 0.125f;

class AudioMixerTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        mixer.groups = {{"music", 0}, {"sfx", -10}};
        mixer.exposedParameters = {{"musicVolume", "music"}, {"broken", "nowhere"}};
        quiet.audioMixer = &mixer;
        quiet.levels = {{"music", -20}};
        loud.audioMixer = &mixer;
        loud.levels = {{"music", 0}, {"sfx", 0}};
        // Uses up the first frame, which has no time step, so that four later steps add up to
        // exactly 0.5 s.
        eng.Step(kStep);
    }
    float Level(const char* group) { return mixer.FindGroup(group)->snapshotLevel; }

    AudioMixer mixer;
    AudioMixerSnapshot quiet, loud;
};

TEST_F(AudioMixerTest, DecibelsFromVolumeFloorsSilence) {
    // Decibels are 20 * log10(volume), so 0.1 gives -20. Zero, negative, NaN and tiny volumes land
    // on the floor; 1e-9 would otherwise be -180.
    const std::pair<float, float> cases[] = {{1, 0},
                                             {0.5f, -6.0206f},
                                             {0.1f, -20},
                                             {0, AudioMixer::kMinDecibels},
                                             {-1, AudioMixer::kMinDecibels},
                                             {std::nanf(""), AudioMixer::kMinDecibels},
                                             {1e-9f, AudioMixer::kMinDecibels}};
    for (const auto& [volume, decibels] : cases)
        EXPECT_NEAR(AudioMixer::DecibelsFromVolume(volume), decibels, 1e-3) << volume;
    EXPECT_EQ(AudioMixer::GainFromDecibels(AudioMixer::kMinDecibels), 0);
    EXPECT_NEAR(AudioMixer::GainFromDecibels(-20), 0.1f, 1e-6);
}

TEST_F(AudioMixerTest, ExposedParametersSetTheirGroupByName) {
    EXPECT_TRUE(mixer.SetFloat("musicVolume", -6.0206f));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-4);
    EXPECT_NEAR(mixer.FindGroup("music")->Gain(), 0.5f, 1e-4);
    EXPECT_FALSE(mixer.SetFloat("missing", 0));
    EXPECT_FALSE(mixer.SetFloat("broken", 0)) << "a parameter of a group the mixer lacks";
    EXPECT_NEAR(mixer.FindGroup("sfx")->Gain(), std::pow(10.0f, -0.5f), 1e-5) << "authored level";
}

TEST_F(AudioMixerTest, ASnapshotIsReachedOverItsTimeAndAtOnceWithoutOne) {
    ASSERT_TRUE(quiet.TransitionTo(0.5f));
    // Two steps of 0.125 s cover half of the 0.5 s, which takes music from 0 to -10 on its way to
    // -20.
    eng.Step(kStep);
    eng.Step(kStep);
    EXPECT_NEAR(Level("music"), -10, 1e-4) << "halfway";
    EXPECT_NEAR(Level("sfx"), -10, 1e-4) << "a group the snapshot does not name keeps its own level";
    eng.Step(kStep);
    eng.Step(kStep);
    EXPECT_NEAR(Level("music"), -20, 1e-4);
    EXPECT_FALSE(mixer.IsTransitioning());
    ASSERT_TRUE(loud.TransitionTo(0));
    EXPECT_EQ(Level("music"), 0);
    EXPECT_EQ(Level("sfx"), 0);
}

TEST_F(AudioMixerTest, BlendsNormaliseTheirWeights) {
    struct Case {
        const char* name;
        std::vector<float> weights;
        float music;
        bool accepted = true;
    };
    // Weights are divided by their sum: (1 * -20 + 3 * 0) / 4 = -5. Equal shares of -20 and 0 give
    // -10, and a negative weight on quiet leaves loud alone, at 0.
    const Case cases[] = {
        {"weights 1 and 3", {1, 3}, -5},
        {"all zero count equally", {0, 0}, -10},
        {"negative counts zero", {-4, 1}, 0},
        {"empty is refused", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts music back at 0 first, so the refused case also shows that the level was left
        // unchanged.
        ASSERT_TRUE(loud.TransitionTo(0));
        EXPECT_EQ(mixer.TransitionToSnapshots({&quiet, &loud}, c.weights, 0), c.accepted);
        EXPECT_NEAR(Level("music"), c.music, 1e-4);
    }
    AudioMixer other;
    AudioMixerSnapshot foreign;
    foreign.audioMixer = &other;
    EXPECT_FALSE(mixer.TransitionToSnapshots({&foreign}, {1}, 0)) << "a snapshot of another mixer";
}

}  // namespace
