/*
 * Runs the menu actions that manage profiles and set options, and checks their effect through
 * Options and the log. The fixture gives the profile IDs gaps, so that a list row and a profile ID
 * are different numbers, and adds two global variables from which the actions take a label or a
 * row. The actions are plain local objects: a test fills in their fields and calls Run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "OptionsWorld.h"
#include "core/GVar.h"
#include "core/References.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/SettingsStore.h"
#include "options/Options.h"
#include "options/OptionsActions.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

// A started game with profiles on, profiles 0, 2 and 5, profile 2 active, and the global
// variables 1 (String "Guest") and 2 (Integer -1).
struct ProfileActions : ::testing::Test {
    void SetUp() override {
        // mkdtemp writes the generated name over the six X characters, so it needs a writable
        // string. The world is created afterwards because it takes the folder's path.
        std::string pattern = (fs::temp_directory_path() / "kelv-profiles-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) data = pattern;
        run = std::make_unique<OptionsWorld>(data);
        run->settings->useProfiles = true;
        // The managers exist as soon as the world is constructed. The variables are added before
        // Start, since that is when the framework starts them.
        VariablesManager* vars = ViriZeredoz::variablesManager();
        GVar label(1, VariableType::String);
        label.textVal = "Guest";
        GVar slot(2, VariableType::Integer);
        slot.val = -1;
        vars->vars.Add(label);
        vars->vars.Add(slot);
        run->Start();
        for (int id : {0, 2, 5}) Options::SavePrefsToID(id, OptionsData(id), false);
        Options::SwitchProfileID(2);
    }
    void TearDown() override {
        // The game must end before its folder is removed. The error_code overload keeps a failed
        // removal from throwing out of the teardown.
        run.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    fs::path data;
    std::unique_ptr<OptionsWorld> run;
};

TEST_F(ProfileActions, DeletingTheActiveProfileNeverReachesAnother) {
    ActionManageProfiles remove;
    remove.manageProfileType = ManageProfileType::DeleteProfile;
    remove.deleteProfileType = DeleteProfileType::ActiveProfile;
    remove.Run();
    EXPECT_FALSE(Options::DoesProfileIDExist(2));
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    EXPECT_EQ(Options::GetActiveProfileID(), 0);

    // A slot variable of -1 names no profile.
    remove.deleteProfileType = DeleteProfileType::SlotIndexFromVariable;
    // Profiles 0 and 5 are left by now. Variable 2 holds -1, which must lead to a warning and not
    // to the deletion of either.
    remove.slotVarID = 2;
    remove.Run();
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    EXPECT_TRUE(Options::DoesProfileIDExist(5));
    EXPECT_TRUE(run->Logged(engine::LogLevel::Warning, "Invalid profile index: -1 - nothing to delete!"));
}

TEST_F(ProfileActions, RenameTakesItsLabelFromAVariable) {
    ActionManageProfiles rename;
    rename.manageProfileType = ManageProfileType::RenameProfile;
    // The rename picks its profile with the same field as a deletion, here by the fixed row in
    // profileIndex. Of the rows 0, 2, 5, row 1 is ID 2.
    rename.deleteProfileType = DeleteProfileType::SetSlotIndex;
    rename.profileIndex = 1;
    rename.varID = 1;
    rename.menuName = "Profiles";
    rename.elementName = "List";
    rename.Run();
    // Without the menus the list is not found; row 1 then counts the active profile: 2.
    EXPECT_TRUE(run->Logged(engine::LogLevel::Warning, "Cannot find ProfilesList element 'List' in Menu 'Profiles'."));
    EXPECT_EQ(Options::GetProfileIDName(2), "Guest");

    // There is no variable 9, so there is no label to take and the action stops with a warning.
    rename.varID = 9;
    rename.Run();
    EXPECT_TRUE(run->Logged(engine::LogLevel::Warning, "Could not RenameProfile - no variable found."));
}

TEST_F(ProfileActions, WithoutProfilesNothingIsManaged) {
    // Switched off after the start, as the action looks at the setting when it runs. The equal
    // store contents show that it changed nothing.
    run->settings->useProfiles = false;
    const std::string before = engine::SettingsStore::Game().Serialize();
    ActionManageProfiles create;
    create.Run();
    EXPECT_TRUE(run->Logged(engine::LogLevel::Warning,
                            "Save game profiles are not enabled - please set in Settings Manager to use this Action."));
    EXPECT_EQ(engine::SettingsStore::Game().Serialize(), before);
}

TEST_F(ProfileActions, SetOptionClampsVolumesAndSwitchesSubtitles) {
    ActionOptionSet set;
    set.method = OptionSetMethod::MusicVolume;
    // Above the range of 0 to 1, so it must arrive as 1. AssignValues comes before Run, in the
    // order in which the action is used here.
    set.volume = 1.7f;
    set.AssignValues(nullptr);
    set.Run();
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 1.0f);
    set.method = OptionSetMethod::Subtitles;
    // The same index field that selects a language serves as the switch for subtitles, with 1
    // meaning on.
    set.index = 1;
    set.Run();
    EXPECT_TRUE(Options::AreSubtitlesOn());
}

}  // namespace
}  // namespace Kelv::test
