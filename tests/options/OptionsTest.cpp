/*
 * Tests the player's options: how they are stored, checked when loaded, passed on to the audio
 * mixer and kept apart per profile. Options is used through static functions and holds the active
 * profile's data in optionsData, so each test starts its own OptionsWorld on a fresh folder. A
 * second world on the same folder plays the next start of the game and shows what really reached
 * the store. Settings that affect loading are changed before Start, which loads the options.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "OptionsWorld.h"
#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/UtilTestSupport.h"
#include "engine/media/AudioMixer.h"
#include "options/Options.h"
#include "options/OptionsFileHandler_SettingsStore.h"
#include "save/SaveFile.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

using TempDir = engine::test::TempFolder;

engine::SettingsStore& Store() { return engine::SettingsStore::Game(); }

// Profiles with these IDs exist (stored with their default label), `active` is active.
void MakeProfiles(std::initializer_list<int> ids, int active) {
    // Saving a listed ID overwrites it, but no profile is removed. LoadPrefs has to come last, so
    // that optionsData holds the profile that was just made active.
    for (int id : ids) Options::SavePrefsToID(id, OptionsData(id), false);
    Options::SetActiveProfileID(active);
    Options::LoadPrefs();
}

// The inner block ends the first game before the second opens the same folder.
TEST(Options, FirstStartStoresDefaultsAndARestartReadsTheChangesBack) {
    TempDir data;
    {
        OptionsWorld run(data.Path());
        run.settings->defaultMusicVolume = 0.25f;
        run.settings->saveFileName = "My Room";
        run.Start();
        ASSERT_TRUE(Options::optionsData);
        EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.25f);
        EXPECT_EQ(Options::optionsData->label, "Profile 1");
        // The key is built from the save file name, with the space turned into an underscore, and
        // ends in the profile ID. The label counts from one instead, so ID 0 is "Profile 1".
        EXPECT_TRUE(Store().HasKey("Kelv_My_Room_0"));
        Options::SetLanguage(1);
        Options::SetVolume(SoundType::SFX, 0.3f);
        Options::SetSubtitles(true);
    }
    OptionsWorld next(data.Path());
    // The name is part of the key, so the second run must set it too in order to find the profile.
    // The default music volume is deliberately not set again: 0.25 below can then come only from
    // the store.
    next.settings->saveFileName = "My Room";
    next.Start();
    EXPECT_EQ(Options::GetLanguage(), 1);
    EXPECT_EQ(Options::GetLanguageName(), "French");
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 0.3f);
    EXPECT_TRUE(Options::AreSubtitlesOn());
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.25f);
}

TEST(Options, UnreadableStoredProfileIsRebuiltAndStoredAgain) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.settings->defaultSfxVolume = 0.4f;
    run.Start();
    // Overwrites the good profile that Start stored. The rebuilt one takes its values from the
    // settings, hence the 0.4 below.
    Store().SetString(OptionsFileHandler_SettingsStore::ProfileKey(0), "not a profile at all");
    Options::LoadPrefs();
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning,
                           "Error retrieving OptionsData for profile #0 - rebuilding..\nException: "));
    ASSERT_TRUE(Options::optionsData);
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 0.4f);
    // The setters work again and reach the store.
    Options::SetVolume(SoundType::SFX, 0.7f);
    // Reads the profile back from the store, so the change is shown to have been saved and not
    // just kept in optionsData.
    EXPECT_FLOAT_EQ(Options::LoadPrefsFromID(0, false, false)->sfxVolume, 0.7f);
}

TEST(Options, StoredLanguageIndexMustFitTheRunningLanguages) {
    struct Row {
        int stored;
        bool ignoreOriginalText;
        int expected;
        bool warns;
    };
    // The world has two languages, so 3 and 5 are out of range and warn. With ignoreOriginalText
    // language 0 is not offered: a stored 0 moves to 1 without a warning, and the invalid 5 falls
    // back to 1 instead of 0.
    const Row rows[] = {{3, false, 0, true}, {1, false, 1, false}, {0, true, 1, false}, {5, true, 1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        TempDir data;
        OptionsWorld run(data.Path());
        run.speech->ignoreOriginalText = row.ignoreOriginalText;
        OptionsData stored;
        stored.language = row.stored;
        // Saved before Start, so the game finds this profile instead of creating one with
        // defaults.
        Options::SavePrefsToID(0, stored, false);
        run.Start();
        EXPECT_EQ(Options::GetLanguage(), row.expected);
        EXPECT_EQ(
            run.Logged(engine::LogLevel::Warning, "Language set to an invalid index - reverting to original language."),
            row.warns);
        // The corrected index is written back, so the stored profile no longer holds the invalid
        // one.
        EXPECT_EQ(Options::LoadPrefsFromID(0, false, false)->language, row.expected);
    }
}

TEST(Options, SilentVolumeIsFlooredInDecibels) {
    // The value is 20 * log10(volume): 0.5 gives -6.0206. 1e-6 would give -120 and is raised to
    // the floor of -80. Zero and negative volumes have no finite logarithm and get the floor as
    // well.
    const std::pair<float, float> rows[] = {
        {1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0f, -80.0f}, {1e-6f, -80.0f}, {-1.0f, -80.0f}};
    for (const auto& [volume, decibels] : rows)
        EXPECT_NEAR(Options::VolumeToDecibels(volume), decibels, 1e-3f) << volume;
}

TEST(Options, NegativeVolumeStoresNothingAndRaisesNothing) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.Start();
    int raised = 0;
    // Counts the events. The later call with 0.2 proves that the handler is attached, so a count
    // of 1 means that the negative volume raised none.
    EventManager::OnChangeVolume.Add([&](SoundType, float) { ++raised; });
    Options::SetVolume(SoundType::Music, -1);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.6f);
    Options::SetVolume(SoundType::Music, 0.2f);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.2f);
}

TEST(Options, MixerTakesTheStoredVolumeOneFrameAfterAfterLoad) {
    TempDir data;
    OptionsWorld run(data.Path());
    // The mixer and the settings that name its group are set up before Start, so they are there
    // when the options are first applied. The group "Music" is driven through the exposed
    // parameter that refers to it.
    auto* mixer = engine::Resources::Emplace<engine::AudioMixer>();
    mixer->groups = {{.name = "Music"}};
    mixer->exposedParameters = {{.name = "musicVolume", .group = "Music"}};
    run.settings->volumeControl = VolumeControl::AudioMixerGroups;
    run.settings->musicMixerGroup = "Music";
    run.Start();
    run.driver().Step();
    // Starts at a value that the mixer should not return, so the check fails if GetFloat leaves it
    // untouched. The default 0.6 gives 20 * log10(0.6) = -4.437.
    float decibels = 1;
    ASSERT_TRUE(mixer->GetFloat("musicVolume", decibels));
    EXPECT_NEAR(decibels, -4.437f, 1e-3f);  // the default 0.6

    Options::SetVolume(SoundType::Music, 0.5f);
    run.driver().Step();
    mixer->GetFloat("musicVolume", decibels);
    EXPECT_NEAR(decibels, -4.437f, 1e-3f);  // only the next AfterLoad reaches the mixer
    // The mixer keeps -4.437 directly after this call and takes -6.0206, the decibels of 0.5, in
    // the following frame.
    ViriZeredoz::options()->AfterLoad();
    mixer->GetFloat("musicVolume", decibels);
    EXPECT_NEAR(decibels, -4.437f, 1e-3f);
    run.driver().Step();
    mixer->GetFloat("musicVolume", decibels);
    EXPECT_NEAR(decibels, -6.0206f, 1e-3f);
}

// ---- profiles ----

TEST(Profiles, IndexCountsExistingProfilesAndNegativeIndexesNameNone) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.settings->useProfiles = true;
    run.Start();
    // The gaps between the IDs make a row number differ from the ID it stands for.
    MakeProfiles({0, 2, 5}, 2);
    struct Row {
        int index;
        bool includeActive;
        int id;
    };
    // With the active profile the rows are 0, 2, 5; without it they are 0, 5, so row 1 means ID 2
    // in the first case and ID 5 in the second. Row 3 is past the end and gives -1, as negative
    // rows do.
    const Row rows[] = {{0, true, 0},  {1, true, 2},   {1, false, 5}, {2, true, 5},
                        {3, true, -1}, {-1, true, -1}, {-2, true, -1}};
    for (const Row& row : rows) EXPECT_EQ(Options::ProfileIndexToID(row.index, row.includeActive), row.id) << row.index;
    EXPECT_EQ(Options::GetNumProfiles(), 3);
    // Row 1 without the active profile is ID 5, whose default label is its ID plus one.
    EXPECT_EQ(Options::GetProfileName(1, false), "Profile 6");
}

TEST(Profiles, WithoutProfilesEveryQueryIsAboutProfileZero) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.Start();
    // useProfiles is left at its default here. The ID is then ignored, so even 7 is reported as
    // existing.
    EXPECT_TRUE(Options::DoesProfileIDExist(7));
    EXPECT_EQ(Options::GetNumProfiles(), 1);
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
}

TEST(Profiles, DeletingTheActiveProfileDeletesThatOneAndSwitchesToTheLowest) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.settings->useProfiles = true;
    run.Start();
    MakeProfiles({0, 2, 5}, 2);
    int switchedTo = -1;
    EventManager::OnSwitchProfile.Add([&](int id) { switchedTo = id; });
    // -2 stands for the active profile; that its ID is also 2 is a coincidence. Of the remaining
    // profiles 0 and 5 the lowest becomes active, and the switch is announced with its ID.
    Options::DeleteProfileAndSaves(-2, true);
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    EXPECT_FALSE(Options::DoesProfileIDExist(2));
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    EXPECT_EQ(switchedTo, 0);
    EXPECT_TRUE(run.Logged(engine::LogLevel::Info, "Profile ID 2 deleted."));
    // A negative row deletes nothing.
    Options::DeleteProfileAndSaves(-3, true);
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, "Invalid profile index: -3 - nothing to delete!"));
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    EXPECT_TRUE(Options::DoesProfileIDExist(5));
}

TEST(Profiles, RenamingAnUnstoredProfileLeavesTheActiveOneAlone) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.settings->useProfiles = true;
    run.Start();
    MakeProfiles({0}, 0);
    Options::SetVolume(SoundType::SFX, 0.1f);
    // The key is there but holds no options, so the rename has to make a profile for ID 3. It must
    // do so without replacing optionsData, which still belongs to profile 0.
    Store().SetString(OptionsFileHandler_SettingsStore::ProfileKey(3), "");  // exists, text empty
    Options::RenameProfileID("Guest", 3);
    EXPECT_EQ(Options::optionsData->ID, 0);
    EXPECT_EQ(Options::optionsData->label, "Profile 1");
    EXPECT_FLOAT_EQ(Options::LoadPrefsFromID(0, false, false)->sfxVolume, 0.1f);
    EXPECT_EQ(Options::LoadPrefsFromID(3, false, false)->label, "Guest");
}

TEST(Profiles, CreateCopiesTheActiveOptionsAndRefusesWhenFull) {
    TempDir data;
    OptionsWorld run(data.Path());
    run.settings->useProfiles = true;
    run.Start();
    MakeProfiles({0, 1}, 0);
    // Changed from the default 0.6, so that 0.3 in the new profile shows a copy of the active
    // options and not fresh defaults. The new profile also becomes the active one.
    Options::SetVolume(SoundType::Music, 0.3f);
    EXPECT_EQ(Options::CreateProfile("Second player"), 2);
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.3f);
    EXPECT_EQ(Options::GetProfileIDName(2), "Second player");

    // Fills the IDs 0 to maxProfiles - 1, so no ID is left for a new profile. Comparing the
    // serialized store before and after shows that the refused call wrote nothing.
    for (int id = 0; id < Options::maxProfiles; ++id) Options::SavePrefsToID(id, OptionsData(id), false);
    const std::string before = Store().Serialize();
    EXPECT_EQ(Options::CreateProfile("One too many"), -1);
    EXPECT_EQ(Store().Serialize(), before);
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, "all 50 profile IDs are in use"));

    Options::optionsData.reset();
    EXPECT_EQ(Options::CreateProfile("Nothing to copy"), -1);
    EXPECT_EQ(Store().Serialize(), before);
}

TEST(Profiles, SwitchingBringsBackThatProfilesOptionsAndSaveLabels) {
    TempDir data;
    {
        OptionsWorld run(data.Path());
        run.settings->useProfiles = true;
        run.Start();
        MakeProfiles({0}, 0);
        // The labels are kept in the profile as one string of "saveID:label" entries joined by
        // '|'.
        Options::UpdateSaveLabels({SaveFile(1, 0, "A", "a", false), SaveFile(3, 0, "B", "b", false)});
        EXPECT_EQ(Options::optionsData->saveFileNames, "1:A|3:B");
        // Creating switches to the new profile 1, so the language set next belongs to that profile
        // and profile 0 keeps language 0.
        Options::CreateProfile("");
        Options::SetLanguage(1);
    }
    OptionsWorld next(data.Path());
    next.settings->useProfiles = true;
    next.Start();
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(Options::GetLanguage(), 1);
    // The active ID was stored too, which is why this run began with profile 1. Switching loads
    // profile 0 with its own language and save labels; an ID without a profile is refused with a
    // warning.
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(Options::GetLanguage(), 0);
    EXPECT_EQ(Options::optionsData->saveFileNames, "1:A|3:B");
    EXPECT_FALSE(Options::SwitchProfileID(9));
    EXPECT_TRUE(next.Logged(engine::LogLevel::Warning, "Cannot switch to profile ID 9, as it has not been created."));
}

}  // namespace
}  // namespace Kelv::test
