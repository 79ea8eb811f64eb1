#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/UtilTestSupport.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/AudioMixer.h"
#include "options/Options.h"
#include "sound/Sound.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(KELV_SOURCE_DIR) / "games/demo";

float GroupGain(const char* name) {
    const engine::AudioMixerGroup* group = engine::AudioMixer::FindAnyGroup(name);
    return group ? group->Gain() : -1.0f;
}

// The demo's volumes go through its mixer: the music setting moves the music group only, at
// once when set as a slider sets it, and the next run of the game starts with it.
TEST(OptionsVolumes, TheMusicVolumeSetsTheMusicGroupAndSurvivesARestart) {
    app::RegisterProgramTypes();
    engine::test::TempFolder data;
    {
        engine::HeadlessWorld run({.gameDir = kDemo, .dataDir = data.Path()});
        ASSERT_TRUE(run.ok()) << run.ProblemText();
        run->Run(2);
        EXPECT_NEAR(GroupGain("Music"), 0.6f, 1e-4f);
        EXPECT_NEAR(GroupGain("SFX"), 0.9f, 1e-4f);
        Options::SetVolume(SoundType::Music, 0.3f);
        Options::ApplyVolumeToMixer(SoundType::Music);
        EXPECT_NEAR(GroupGain("Music"), 0.3f, 1e-4f);
        EXPECT_NEAR(GroupGain("SFX"), 0.9f, 1e-4f);
    }
    engine::HeadlessWorld again({.gameDir = kDemo, .dataDir = data.Path()});
    ASSERT_TRUE(again.ok()) << again.ProblemText();
    again->Run(2);
    EXPECT_NEAR(GroupGain("Music"), 0.3f, 1e-4f);
    EXPECT_NEAR(Options::GetMusicVolume(), 0.3f, 1e-6f);
}

// Where the sound objects carry the volumes, a change reaches every sound object of its type at
// once (no smoothing from the old level) and leaves the others alone.
TEST(OptionsVolumes, AVolumeChangeReachesTheSoundObjectsOfItsTypeAtOnce) {
    app::RegisterProgramTypes();
    engine::HeadlessWorld run({.gameDir = kDemo});
    ASSERT_TRUE(run.ok()) << run.ProblemText();
    run->Run(2);
    ViriZeredoz::settingsManager()->volumeControl = VolumeControl::AudioSources;
    Sound* tap = run->FindObject("Sounds/Tap")->GetComponent<Sound>();
    Sound* music = run->FindObject("MusicEngine")->GetComponent<Sound>();
    ASSERT_TRUE(tap && music);
    ASSERT_EQ(tap->soundType, SoundType::SFX);
    const float musicBefore = music->maxVolume;

    Options::SetVolume(SoundType::SFX, 0.5f);
    EXPECT_FLOAT_EQ(tap->maxVolume, 0.5f * tap->relativeVolume);
    EXPECT_FLOAT_EQ(tap->smoothVolume, tap->maxVolume);
    EXPECT_FLOAT_EQ(music->maxVolume, musicBefore);
}

}  // namespace
}  // namespace Kelv::test
