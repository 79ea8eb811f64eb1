// Where the perspective and the vertical movement factor come from: the game's settings, or the
// open room's own settings when the room sets its own.

#include <gtest/gtest.h>

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "save/SaveTestWorld.h"
#include "scenes/SceneSettings.h"

namespace Kelv::test {
namespace {

// Reads the perspective and the vertical factor through SceneSettings while changing the two
// objects they can come from: the game-wide SettingsManager and the SceneSettings of the open
// room. The room must be opened first, because the static queries look up its settings at each
// call. Values are written straight to the live objects and show in the next query, with no frame
// run in between.
TEST(Perspective, TheSettingsAssetChoosesUnlessTheSceneOverrides) {
    SaveWorld w;
    w.Open("Study");
    SettingsManager* settings = ViriZeredoz::settingsManager();
    SceneSettings* scene = ViriZeredoz::sceneSettings();
    ASSERT_TRUE(settings && scene);
    struct Row {
        CameraPerspective perspective;
        MovingTurning movingTurning;
        bool screenSpace, platform, topDown;
    };
    const Row rows[] = {
        {CameraPerspective::TwoD, MovingTurning::ScreenSpace, true, false, false},
        {CameraPerspective::TwoD, MovingTurning::Platform2D, true, true, false},
        {CameraPerspective::TwoD, MovingTurning::TopDown, false, false, true},
        {CameraPerspective::ThreeD, MovingTurning::ScreenSpace, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.movingTurning));
        settings->cameraPerspective = row.perspective;
        settings->movingTurning = row.movingTurning;
        // The second half of the pass leaves the override on, so it has to be switched off again
        // before the game's own row can be measured.
        scene->overrideCameraPerspective = false;
        EXPECT_EQ(SceneSettings::GetCameraPerspective(), row.perspective);
        EXPECT_EQ(SceneSettings::ActInScreenSpace(), row.screenSpace);
        EXPECT_EQ(SceneSettings::IsPlatform2D(), row.platform);
        EXPECT_EQ(SceneSettings::IsTopDown(), row.topDown);
        // A room that sets its own perspective is measured by it.
        scene->overrideCameraPerspective = true;
        // TwoPointFiveD appears in no row, so getting it back proves the room's value was used. It
        // also turns screen space off for the two rows that had it on.
        scene->cameraPerspective = CameraPerspective::TwoPointFiveD;
        EXPECT_EQ(SceneSettings::GetCameraPerspective(), CameraPerspective::TwoPointFiveD);
        EXPECT_FALSE(SceneSettings::ActInScreenSpace());
    }
    settings->verticalReductionFactor = 0.4f;
    scene->verticalReductionFactor = 0.9f;
    // The room's 0.9 is already set but its override flag is still false, so the game's 0.4 wins
    // until the flag is raised.
    EXPECT_FLOAT_EQ(scene->GetVerticalReductionFactor(), 0.4f);
    scene->overrideVerticalReductionFactor = true;
    EXPECT_FLOAT_EQ(scene->GetVerticalReductionFactor(), 0.9f);
}

}  // namespace
}  // namespace Kelv::test
