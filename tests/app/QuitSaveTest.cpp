// Quitting the demo saves it into the autosave, except at the title screen (whose autosave from
// an earlier session is what Continue loads) and while saving is locked.

#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/WindowPlay.h"
#include "core/ViriZeredoz.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "save/SaveSystem.h"

namespace app {
namespace {

TEST(QuitSave, QuittingSavesTheGameButNotAtTheTitleScreenOrWhileLocked) {
    RegisterProgramTypes();
    engine::HeadlessWorld world({.gameDir = std::filesystem::path(KELV_SOURCE_DIR) / "games/demo"});
    ASSERT_TRUE(world.ok());
    world.driver().Run(5);
    Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus();
    Kelv::SaveSystem* saves = Kelv::ViriZeredoz::saveSystem();
    ASSERT_TRUE(menus && saves);

    menus->OpenTitleMenu();
    world.driver().Run(2);
    EXPECT_EQ(SaveOnQuit(), QuitSave::AtTitle);
    EXPECT_FALSE(saves->DoesSaveExist(0));

    menus->GetMenuWithName("Title")->ForceOff(true);
    world.driver().Run(2);
    menus->lockSave = true;
    EXPECT_EQ(SaveOnQuit(), QuitSave::Locked);
    EXPECT_FALSE(saves->DoesSaveExist(0));

    menus->lockSave = false;
    EXPECT_EQ(SaveOnQuit(), QuitSave::Saved);
    EXPECT_TRUE(saves->DoesSaveExist(0));
}

}  // namespace
}  // namespace app
