// What a save keeps beyond its record: the autosave made by every room change (so a game quit
// without saving continues where it was) and the save's screenshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SaveTestWorld.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/StateHandler.h"
#include "engine/Files.h"
#include "engine/media/Texture.h"
#include "options/Options.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveScreenshot.h"
#include "save/SaveSystem.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

class RoomAutosaveTest : public testing::Test {
protected:
    void TearDown() override {
        w.reset();
        fs::remove_all(dataDir);
    }
    void Start() {
        // Released before the next one is built, as two worlds must not exist at once over the
        // same folder.
        w.reset();
        w = std::make_unique<SaveWorld>(SaveWorldOptions{.dataDir = dataDir});
        // Added in each run with its starting value of 0, so a 5 read after a restart can only
        // have come from the save.
        w->variables->vars.Add(GVar(2, VariableType::Integer));
        w->settings->takeSaveScreenshots = true;
        w->Open("Study");
        Saves().autosaveOnRoomChange = true;
    }
    // Asks for the save system at each call. A stored reference would point into the old world
    // after a second Start.
    static SaveSystem& Saves() { return *ViriZeredoz::saveSystem(); }

    // One folder per test: CTest runs them side by side.
    fs::path dataDir = fs::temp_directory_path() /
                       ("kelv-room-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<SaveWorld> w;
};

TEST_F(RoomAutosaveTest, AGameQuitAfterARoomChangeContinuesInThatRoom) {
    fs::remove_all(dataDir);
    Start();
    GlobalVariables::SetIntegerValue(2, 5);
    EXPECT_FALSE(Saves().DoesSaveExist(0)) << "the first room of a run is not a change";
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo(ChooseSceneBy::Name, "Hall", -1), true);
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    ASSERT_TRUE(Saves().DoesSaveExist(0));
    // ID 0 is the autosave. Recording it as the last save is what lets ContinueGame find it in the
    // next run.
    EXPECT_EQ(Options::optionsData->lastSaveID, 0);

    Start();  // quit without saving, start again
    EXPECT_EQ(w->ActiveScene(), "Study");
    // Shows that the new run begins without the old value, so the 5 below is the work of
    // ContinueGame.
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 0);
    Saves().ContinueGame();
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 5);
    EXPECT_FALSE(Saves().DoesSaveExist(1)) << "a load is no room change: nothing more was saved";
}

TEST_F(RoomAutosaveTest, ASaveKeepsAThumbnailBesideItUntilItIsDeleted) {
    fs::remove_all(dataDir);
    Start();
    Saves().SaveGame(1);
    // The picture's path is derived from that of the save file, so the two stay together without a
    // separate entry.
    const fs::path picture = SaveScreenshot::PathFor(SaveFileHandler_SystemFile::SaveFilePath(1, 0));
    ASSERT_TRUE(engine::Files::FileExists(picture));
    // With false the slot is chosen by its position, here 0; the calls further down pass true and
    // choose by save ID 1.
    const engine::Texture* shown = Saves().GetSaveSlotScreenshot(0, -1, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 180) << "720 pixels across, shrunk four times";
    // The height shrinks by the same factor as the width: 1280 / 4 = 320.
    EXPECT_EQ(shown->height(), 320);

    Start();  // a new run finds it again
    // A new run has to list the files before a slot can be asked for its picture.
    Saves().GatherSaveFiles();
    EXPECT_NE(Saves().GetSaveSlotScreenshot(0, 1, true), nullptr);
    Saves().DeleteSave(1);
    EXPECT_FALSE(engine::Files::FileExists(picture));
    EXPECT_EQ(Saves().GetSaveSlotScreenshot(0, 1, true), nullptr);
}

TEST(SaveScreenshotTest, ThumbnailsAverageWholeBlocksAndThePngNamesItsSize) {
    // 8 pixels across, 4 down and 4 bytes for each pixel make 128 bytes.
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
    // i / 4 is the pixel's index: even ones get 100, odd ones 200. As a row has 8 pixels the
    // stripes run down the picture, and a 2 x 2 block averages (100 + 200 + 100 + 200) / 4 = 150.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = (i / 4) % 2 ? 200 : 100;  // red stripes
    const auto picture = engine::Texture::FromPixels("p", 8, 4, rgba);
    // The second argument is the wanted width: 8 / 4 gives blocks of 2, so the height becomes 4 /
    // 2 = 2.
    const auto small = SaveScreenshot::Thumbnail(*picture, 4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 4);
    EXPECT_EQ(small->height(), 2);
    EXPECT_EQ(small->pixels()[0], 150) << "the average of a 2 x 2 block";
    EXPECT_EQ(SaveScreenshot::Thumbnail(*picture, 100)->width(), 8) << "never enlarged";

    const fs::path file = fs::temp_directory_path() / "kelv-thumbnail-test.png";
    ASSERT_TRUE(SaveScreenshot::Write(file, *small));
    std::string error;
    const auto read = engine::Texture::LoadFromFile(file.string(), error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->width(), 4);
    EXPECT_EQ(read->height(), 2);
    fs::remove(file);
}

}  // namespace
}  // namespace Kelv::test
