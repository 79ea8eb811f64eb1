/*
 * Drives the mixer snapshot action and the lip sync component and checks the numbers they leave
 * behind. The first fixture builds a mixer with one group and two snapshots, runs actions directly
 * and reads the result from the group's level. The second builds a head with a looping voice clip
 * and a jaw below it, then lets the stepped world update the component. A frame lasts a quarter
 * second, so loudness, easing and transition times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SoundWorld.h"
#include "actions/Cutscene.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "motion/Char.h"
#include "options/Options.h"
#include "sound/AutoLipSync.h"
#include "sound/Dialog.h"
#include "sound/MixerActions.h"

namespace Kelv::test {
namespace {

class MixerActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = engine::Resources::Emplace<engine::AudioMixer>("Mixer");
        mixer->groups = {{"music", 0}};
        for (auto* s : {&quiet, &loud}) {
            *s = engine::Resources::Emplace<engine::AudioMixerSnapshot>("Snapshot");
            (*s)->audioMixer = mixer;
        }
        // The other snapshot lists no level for music, which counts as 0 in the blend test.
        quiet->levels = {{"music", -40}};
    }
    float Level() { return mixer->FindGroup("music")->snapshotLevel; }

    SoundWorld world;
    engine::AudioMixer* mixer = nullptr;
    engine::AudioMixerSnapshot* quiet = nullptr;
    engine::AudioMixerSnapshot* loud = nullptr;
};

TEST_F(MixerActionTest, ASingleSnapshotWaitsItsTimeWhenAsked) {
    ActionMixerSnapshot a;
    a.snapshot = quiet;
    a.changeTime = 0.5f;
    EXPECT_EQ(a.Run(), 0) << "no wait without willWait";
    a.willWait = true;
    // Undoes the transition begun by the first run, so the -40 read further down has to come from
    // the run that waits.
    loud->TransitionTo(0);
    EXPECT_FLOAT_EQ(a.Run(), 0.5f);
    EXPECT_EQ(a.Run(), 0) << "the second call ends it";
    // Two frames make 0.5 s, the whole changeTime, so the transition has arrived at the quiet
    // level.
    world.Step(2);
    EXPECT_NEAR(Level(), -40, 1e-4);
    a.changeTime = 0;
    EXPECT_EQ(a.Run(), 0) << "an instant change never waits";

    ActionMixerSnapshot missing;
    EXPECT_EQ(missing.Run(), 0);
    EXPECT_EQ(LogCount("No Audio Mixer Snapshot assigned."), 1u);
}

TEST_F(MixerActionTest, ABlendPassesItsWeightsInListOrder) {
    ActionMixerSnapshot a;
    a.numSnapshots = 2;
    a.audioMixer = mixer;
    a.changeTime = 0;
    // The weights are relative: (1 * -40 + 3 * 0) / 4 = -10. Swapped weights would give -30, so
    // the value also proves the order.
    a.snapshotMixes = {{quiet, 1}, {loud, 3}};
    a.Run();
    EXPECT_NEAR(Level(), -10, 1e-4);
    a.audioMixer = nullptr;
    EXPECT_EQ(a.Run(), 0) << "a blend without a mixer is skipped";
}

class LipSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip = SoundWorld::MakeClip("voice", 10);
        clip->SetData(std::vector<float>(1000, 0.1f));
        head = engine::GameObject::Create("Head");
        // The head stays inactive until the clip, jaw and factors are set, so activation finds the
        // component fully configured.
        head->SetActive(false);
        source = head->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        jaw = &engine::GameObject::Create("Jaw")->transform();
        jaw->SetParent(&head->transform(), false);
        lip = head->AddComponent<AutoLipSync>();
        lip->jawBone = engine::Ref<engine::Transform>(jaw);
        lip->rotationFactor = 100;  // follows within a frame
        lip->coordinateToAffect = Coord::X;
        head->SetActive(true);
    }

    SoundWorld world;
    engine::AudioClip* clip = nullptr;
    engine::GameObject* head = nullptr;
    engine::AudioSource* source = nullptr;
    engine::Transform* jaw = nullptr;
    AutoLipSync* lip = nullptr;
};

TEST_F(LipSyncTest, TheOpeningFollowsTheLoudnessAndSurvivesBadWidths) {
    source->Play();
    world.Step(3);  // the first frame with a full window of samples behind the position
    EXPECT_NEAR(lip->volume, 0.2f * 0.3f, 1e-5) << "mean 0.1, doubled, scaled";
    EXPECT_NEAR(lip->output, lip->volume, 1e-5) << "the easing factor is clamped to 1";
    world.Step();
    // With no change in the clip, the value drops from 0.06 to 0.036 in one frame.
    EXPECT_NEAR(lip->volume, 0.12f * 0.3f, 1e-5) << "a steady level within bin of the stored one shrinks";
    EXPECT_LT(jaw->localRotation().x, 0) << "a positive factor turns the chosen component down";

    lip->width = 4096;  // wider than the buffer made at creation
    world.Step();
    // An average over no samples would be 0 / 0, and a NaN would then stay in the eased output;
    // the finite check covers both odd widths.
    lip->width = 0;
    world.Step();
    EXPECT_TRUE(std::isfinite(lip->output));
}

TEST_F(LipSyncTest, ASilentCharacterWhoIsNotTalkingKeepsItsJaw) {
    head->AddComponent<Char>();
    // The character was added after the head became active, so Awake has to run again for the
    // component to notice it.
    lip->Awake();  // finds the character
    const engine::Quaternion before = jaw->localRotation();
    world.Step(3);
    EXPECT_EQ(jaw->localRotation().x, before.x);
    EXPECT_EQ(lip->output, 0);
}

// A quieter speech setting makes the voice quieter, not the mouth smaller.
TEST_F(LipSyncTest, ThePlayersSpeechVolumeIsDividedOut) {
    ASSERT_TRUE(Options::optionsData);
    Options::optionsData->speechVolume = 0.5f;
    // The source is at half volume because the speech setting is; dividing by that setting brings
    // the reading back to the 0.06 of the full-volume test.
    source->volume = 0.5f;
    source->Play();
    world.Step(3);
    EXPECT_NEAR(lip->volume, 0.2f * 0.3f, 1e-5);
}

}  // namespace
}  // namespace Kelv::test
