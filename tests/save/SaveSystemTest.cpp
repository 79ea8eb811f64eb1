// Save files: writing, listing, labels, IDs, loading into this or another scene, across a
// restart, and what a broken file or a stopped write does.

#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestWorld.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/Variables.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/RememberVariables.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSettings.h"
#include "save/Serializer.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Every scene has a crate whose component variable 0 is remembered under constant ID 5, and a
// local variable 0; the game has a global integer 0.
void PopulateRoom(std::string_view, engine::Scene& scene, GameObject& gameEngine) {
    // SaveSystemTest::Crate() finds the object by this name, and Get and Set use variable ID 0 in
    // all three places, so a change here has to be made there too.
    GameObject* crate = GameObject::Create("Crate", &scene);
    crate->AddComponent<Variables>()->vars.Add(GVar(0, VariableType::Integer));
    crate->AddComponent<RememberVariables>()->constantID = 5;
    gameEngine.GetComponent<LocalVariables>()->localVars.Add(GVar(0, VariableType::Integer));
}

// Tallies the events that the handlers added in Start receive. afterChange keeps the kind of each
// scene change in order, so a test sees both how often the event came and why.
struct Counts {
    int saved = 0, saveFailed = 0, loaded = 0, loadFailed = 0;
    std::vector<LoadingGame> afterChange;
};

// The state a save game holds, in one place.
struct State {
    // The zeros are also what a new game holds, so State{0, 0, 0} stands for a game in which
    // nothing was set or loaded.
    int global = 0, crate = 0, local = 0;
    bool operator==(const State&) const = default;
};

// Runs every TEST_P once for each file format. The parameter picks the format handler and is also
// the text a save file has to begin with. Start builds the world and hooks up the counters, then a
// test changes the game with Set, saves or loads, and compares with Get. Loads finish over several
// frames, so tests run the driver before they look at the final state.
class SaveSystemTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { Start(); }
    // The world goes first, so nothing still uses the folder when it is removed. dataDir is empty
    // unless a test chose a folder, and then nothing is deleted here.
    void TearDown() override {
        w.reset();
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }

    // Also called in the middle of a test to play a restart. The old world is reset before
    // make_unique runs, because a plain assignment would build the new world while the old one
    // still existed.
    void Start(fs::path dir = {}) {
        w.reset();
        w = std::make_unique<SaveWorld>(SaveWorldOptions{.dataDir = dir, .populate = PopulateRoom});
        w->variables->vars.Add(GVar(0, VariableType::Integer));
        w->variables->vars.Add(GVar(1, VariableType::String));
        UseFormat();
        w->Open("Study");
        // The counters are cleared and the handlers added after Open, so events raised while the
        // first scene opens are not counted.
        counts = Counts{};
        EventManager::OnFinishSaving.Add([this](const SaveFile*) { ++counts.saved; });
        EventManager::OnFailSaving.Add([this](int) { ++counts.saveFailed; });
        EventManager::OnFinishLoading.Add([this] { ++counts.loaded; });
        EventManager::OnFailLoading.Add([this](int) { ++counts.loadFailed; });
        EventManager::OnAfterChangeScene.Add([this](LoadingGame how) { counts.afterChange.push_back(how); });
    }
    void UseFormat() {
        // GetParam() gives a const char*, so it is wrapped in a std::string to compare the
        // characters and not the pointers. Any name other than Json and XML ends up with the
        // binary handler.
        if (std::string(GetParam()) == "Json") {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Json>());
        } else if (std::string(GetParam()) == "XML") {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Xml>());
        } else {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Binary>());
        }
    }

    // Looked up anew at each call, as are the crate and its variable, so no pointer is carried
    // over a scene change or a restart.
    static SaveSystem& Saves() { return *ViriZeredoz::saveSystem(); }
    // The lookups are not checked, so a scene filled by PopulateRoom has to be open when this, Get
    // or Set is called.
    static GVar& Crate() { return *GameObject::Find("Crate")->GetComponent<Variables>()->vars.Find(0); }
    static State Get() {
        return {GlobalVariables::GetIntegerValue(0), Crate().val, LocalVariables::GetIntegerValue(0)};
    }
    static void Set(State s) {
        GlobalVariables::SetIntegerValue(0, s.global);
        Crate().SetValue(s.crate);
        LocalVariables::SetIntegerValue(0, s.local);
    }
    static fs::path FileOf(int saveID) { return SaveFileHandler_SystemFile::SaveFilePath(saveID, 0); }

    std::unique_ptr<SaveWorld> w;
    Counts counts;
    // Set by a test that needs a folder to outlive one world. TearDown removes it with all its
    // contents.
    fs::path dataDir;
};

TEST_P(SaveSystemTest, SaveThenLoadInTheSameSceneRestoresTheGame) {
    // The three values differ, so a value restored into the wrong place would show up in the
    // comparison.
    Set({3, 4, 5});
    Saves().SaveGame(1);
    EXPECT_EQ(counts.saved, 1);
    ASSERT_TRUE(engine::Files::FileExists(FileOf(1)));
    const std::string text = *engine::Files::ReadText(FileOf(1));
    // The file begins with the name of its format, spelled like the parameter, for example Json.
    EXPECT_TRUE(text.starts_with(GetParam())) << text;

    // Changes all three values after the save, so a load that did nothing could not pass.
    Set({7, 8, 9});
    Saves().LoadGame(1);
    // The values are back and the finish event has been raised as soon as LoadGame returns, yet
    // the load still counts as running. loadingGame returns to No, and the scene event arrives,
    // only while the frames below run.
    EXPECT_EQ(Saves().loadingGame, LoadingGame::InSameScene);
    EXPECT_EQ(Get(), (State{3, 4, 5}));
    EXPECT_EQ(counts.loaded, 1);
    w->driver().Run(5);
    EXPECT_EQ(Saves().loadingGame, LoadingGame::No);
    EXPECT_EQ(counts.afterChange, (std::vector<LoadingGame>{LoadingGame::InSameScene}));
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Normal);
}

TEST_P(SaveSystemTest, LoadingASaveOfAnotherSceneOpensItAndRestoresItOnItsFirstFrame) {
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo(ChooseSceneBy::Name, "Hall", -1), true);
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    Set({1, 2, 3});
    Saves().SaveGame(2);
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo("Study", 0), true);
    ASSERT_TRUE(w->RunUntilIn("Study"));
    Set({6, 6, 6});
    // The trips to Hall and back to Study have already added entries, and only those caused by the
    // load matter below.
    counts.afterChange.clear();

    Saves().LoadGame(2);
    EXPECT_EQ(Saves().loadingGame, LoadingGame::InNewScene);
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    // Being in Hall is not enough: the saved values are applied on the scene's first frames, so a
    // few have to pass before the comparison.
    w->driver().Run(3);
    EXPECT_EQ(Get(), (State{1, 2, 3}));
    EXPECT_EQ(Saves().loadingGame, LoadingGame::No);
    // Raised once, by the load; the scene change itself stays quiet while a load runs.
    EXPECT_EQ(counts.afterChange, (std::vector<LoadingGame>{LoadingGame::InNewScene}));
    // The room left for the load was not stored over the loaded room data.
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo("Study", 0), true);
    ASSERT_TRUE(w->RunUntilIn("Study"));
    // Study was left with its crate at 0 before the save was made, and the crate was set to 6 only
    // afterwards. A 6 here would mean that leaving Study for the load had overwritten the room
    // data from the save.
    EXPECT_EQ(Crate().val, 0);
}

TEST_P(SaveSystemTest, ASaveSurvivesARestartWithTheSameDataFolder) {
    // The format is part of the folder name, so the three runs of this test do not share files.
    // Whatever an earlier, interrupted run left there is removed before the start.
    dataDir = fs::temp_directory_path() / ("kelv-save-restart-" + std::string(GetParam()));
    fs::remove_all(dataDir);
    Start(dataDir);
    Set({11, 12, 13});
    Saves().SaveGame(1, true, "Before the door");

    Start(dataDir);  // a new run: a fresh engine, the same folder
    // Shows that the new world begins with nothing from the old one, so the values checked at the
    // end can only come from the file.
    EXPECT_EQ(Get(), (State{0, 0, 0}));
    ASSERT_TRUE(Saves().DoesSaveExist(1));
    Saves().LoadGame(1);
    w->driver().Run(3);
    EXPECT_EQ(Get(), (State{11, 12, 13}));
}

TEST_P(SaveSystemTest, ABrokenSaveFileRaisesTheFailureAndChangesNothing) {
    Set({3, 4, 5});
    Saves().SaveGame(1);
    const std::string good = *engine::Files::ReadText(FileOf(1));
    // A save file is the main record, then two pipes, then the room data, and the broken texts
    // below are cut relative to this point. With 100 characters and the separator at 60, the
    // second text keeps the record and 20 of the 38 characters of room data. The last text is an
    // empty file.
    const std::size_t split = good.find("||");
    ASSERT_NE(split, std::string::npos);
    const std::vector<std::string> broken{
        good.substr(0, good.size() / 2),                                                   // truncated in the record
        good.substr(0, split) + "||" + good.substr(split + 2, (good.size() - split) / 2),  // in the rooms
        good.substr(0, split),                                                             // no room data at all
        std::string(GetParam()) + "garbage||" + good.substr(split + 2),
        "",
    };
    LevelStorage& storage = *ViriZeredoz::levelStorage();
    for (const std::string& text : broken) {
        ASSERT_TRUE(engine::Files::WriteTextAtomic(FileOf(1), text));
        Set({7, 8, 9});
        // A single default entry serves as a marker: a failed load that cleared the room data or
        // filled it with new entries would make the comparison below fail.
        storage.allLevelData = {SingleLevelData()};
        counts.loadFailed = 0;
        Saves().LoadGame(1);
        // Gives a failed load the frames a good one would use, so a change that arrives late is
        // caught as well.
        w->driver().Run(3);
        EXPECT_EQ(counts.loadFailed, 1) << text;
        EXPECT_EQ(Get(), (State{7, 8, 9})) << text;
        EXPECT_EQ(storage.allLevelData, std::vector<SingleLevelData>{SingleLevelData()}) << text;
        EXPECT_EQ(Saves().loadingGame, LoadingGame::No) << text;
        EXPECT_EQ(w->ActiveScene(), "Study");
    }
    // Checked after the loop because this counter is not reset, so it covers all the broken texts
    // together.
    EXPECT_EQ(counts.loaded, 0);
}

TEST_P(SaveSystemTest, AWriteStoppedBeforeTheRenameLeavesThePreviousSaveLoadable) {
    Set({3, 4, 5});
    Saves().SaveGame(1);
    // Returning false stops the write just before the new file would replace the old one. The
    // second save therefore fails, and slot 1 still holds 3, 4, 5 and not 7, 8, 9.
    engine::Files::SetBeforeRenameHookForTests([](const fs::path&) { return false; });
    Set({7, 8, 9});
    Saves().SaveGame(1);
    // An empty hook lets writes through again. Without it, later saves in this process would be
    // stopped too.
    engine::Files::SetBeforeRenameHookForTests({});
    EXPECT_EQ(counts.saveFailed, 1);

    Saves().LoadGame(1);
    EXPECT_EQ(Get(), (State{3, 4, 5}));
}

TEST_P(SaveSystemTest, AJsonTextWithDoublePipesInItsStringsStillSplitsAtTheRoomData) {
    // The record is written by Serializer for every parameter, and only the room data goes through
    // the handler of the format under test. The text is passed straight to ReceiveDataToLoad, so
    // no file is involved.
    SaveData data;
    data.mainData.runtimeVariablesData = "0:42";
    // This separator inside a string comes before the real one. Splitting at the first pair of
    // pipes would cut the record in the middle of the string and the load would fail.
    data.mainData.activeAssetLists = "one||two";
    PlayerData player;
    player.playerID = -1;
    player.currentScene = 0;
    // Names the scene that is already open, so the load needs no scene change and the value can be
    // checked at once.
    player.currentSceneName = "Study";
    data.playerData = {player};
    const std::string text =
        Serializer::SerializeObject(data, true) + "||" + SaveSystem::FileFormatHandler().SerializeAllRoomData({});
    Saves().ReceiveDataToLoad(SaveFile(1, 0, "Save 1", "", false), text);
    EXPECT_EQ(counts.loadFailed, 0);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 42);
}

// Every character some format escapes, or uses as markup, survives a save file: quotes in any
// number, the record separator, XML markup and control characters.
TEST_P(SaveSystemTest, TextsWithEveryEscapedCharacterRoundTripThroughASaveFile) {
    const std::vector<std::string> texts = {
        "\"",       "say \"hi\" and \"",
        "a||b",     "||",
        "|",        "<tag attr=\"x\">&amp;</tag>",
        "'",        "\\",
        "\\\"",     "tab\tnew\nline\rend",
        "\x01\x1f", "caf\xc3\xa9 \xe2\x82\xac",
        "]]>",      "<!-- -->",
        ":;,",
    };
    // The variable is overwritten between saving and loading, so only the file can bring the text
    // back. The failure counter runs on over all the texts.
    for (const std::string& text : texts) {
        GlobalVariables::SetStringValue(1, text);
        Saves().SaveGame(1);
        GlobalVariables::SetStringValue(1, "changed");
        Saves().LoadGame(1);
        EXPECT_EQ(counts.loadFailed, 0) << text;
        EXPECT_EQ(GlobalVariables::GetStringValue(1), text);
        // Lets the load come to its end before the next text is saved into the same slot.
        w->driver().Run(3);
    }
}

TEST_P(SaveSystemTest, SavingWithoutItsServicesFailsAndSaysWhy) {
    // The object has to be gone by the next line, so it is destroyed at once and not at the end of
    // the frame.
    engine::Object::DestroyImmediate(ViriZeredoz::playerInput());
    Saves().SaveGame(1);
    EXPECT_EQ(counts.saveFailed, 1);
    EXPECT_TRUE(w->driver().LogContains("Save failed - no PlayerInput found."));
    EXPECT_FALSE(engine::Files::FileExists(FileOf(1)));
}

TEST_P(SaveSystemTest, TheSaveLimitRefusesNewIDsButNotOverwrites) {
    // Fills the limit with IDs 1 to 5. ID 6 is then refused, while saving to 3 again adds no file
    // and brings the number of finished saves to 6.
    for (int id = 1; id <= 5; ++id) Saves().SaveGame(id);
    EXPECT_EQ(counts.saved, 5);
    Saves().SaveGame(6);
    EXPECT_EQ(counts.saveFailed, 1);
    EXPECT_TRUE(w->driver().LogContains("Cannot save - maximum number of save files has already been reached."));
    Saves().SaveGame(3);
    EXPECT_EQ(counts.saved, 6);

    Saves().DeleteSave(3);
    EXPECT_FALSE(engine::Files::FileExists(FileOf(3)));
    // The IDs left are 1, 2, 4 and 5, so the new save goes into the gap at 3.
    Saves().SaveNewGame();
    EXPECT_TRUE(engine::Files::FileExists(FileOf(3)));
}

// These names have to match the ones UseFormat compares with and the ones the handlers write at
// the start of a file.
INSTANTIATE_TEST_SUITE_P(EveryFormat, SaveSystemTest, ::testing::Values("Binary", "Json", "XML"));

// ---- listing, labels and IDs (no game needed) ----

SaveFile Listed(int id, std::int64_t updatedTime = 0) { return SaveFile(id, 0, "", "", id == 0, "", updatedTime); }

// The listed IDs are looked at in ascending order, so 0, 2, 1 is read as 0, 1, 2 and gives 3.
// Missing IDs below the lowest listed one are not taken in the case of 2 and 3, which gives 4 and
// not 1.
TEST(SaveListingTest, ANewSaveTakesTheFirstGapByIDWhateverTheListOrder) {
    struct Case {
        std::vector<int> listed;
        int expected;
    } cases[] = {
        {{}, 1},
        {{0}, 1},
        {{0, 1, 3}, 2},
        {{1, 2}, 3},
        {{2, 3}, 4},
        // Listed newest first: walking the list as it is would give 1, an existing save.
        {{0, 2, 1}, 3},
        {{3, 0, 1}, 2},
    };
    engine::Engine engine;
    SaveSystem saves;
    for (const Case& c : cases) {
        saves.foundSaveFiles.clear();
        // The list is filled by hand because NewSaveID works from foundSaveFiles, so no file has
        // to exist.
        for (int id : c.listed) saves.foundSaveFiles.push_back(Listed(id));
        EXPECT_EQ(saves.NewSaveID(), c.expected) << ::testing::PrintToString(c.listed);
    }
}

TEST(SaveListingTest, NewestFirstHoldsForEveryDateAndTheAutosaveLeads) {
    const SaveSettings shown;
    // The later date has the smaller day, so comparing the written forms 01/02/2015 and 01/01/2016
    // would put the older one on top. The order has to come from the whole date, year first.
    const engine::DateTime early = *engine::DateTime::FromLocal(2015, 1, 2);
    const engine::DateTime late = *engine::DateTime::FromLocal(2016, 1, 1);
    const engine::DateTime recent = *engine::DateTime::FromLocal(2031, 6, 1);
    std::vector<SaveFile> files{
        Listed(1, SaveFileHandler_SystemFile::UpdatedTimeOf(1, late, shown)),
        Listed(3, SaveFileHandler_SystemFile::UpdatedTimeOf(3, early, shown)),
        Listed(4, SaveFileHandler_SystemFile::UpdatedTimeOf(4, recent, shown)),
        Listed(0, SaveFileHandler_SystemFile::UpdatedTimeOf(0, early, shown)),
    };
    SaveSystem::OrderByUpdateTime(files);
    std::vector<int> order;
    for (const SaveFile& f : files) order.push_back(f.saveID);
    // Save 0 has the same early date as save 3 and still leads, because the autosave goes first
    // whatever its time. The others follow from 2031 to 2016 to 2015.
    EXPECT_EQ(order, (std::vector<int>{0, 4, 1, 3}));

    SaveSettings hidden;
    hidden.saveTimeDisplay = SaveTimeDisplay::None;
    std::vector<SaveFile> unsorted{Listed(3, SaveFileHandler_SystemFile::UpdatedTimeOf(3, late, hidden)),
                                   Listed(1, SaveFileHandler_SystemFile::UpdatedTimeOf(1, early, hidden))};
    SaveSystem::OrderByUpdateTime(unsorted);
    EXPECT_EQ(unsorted.front().saveID, 3);  // no times shown: the order stays
}

TEST(SaveListingTest, DefaultLabelsFollowTheTimeDisplay) {
    // Day and month differ, so the expected 01/02/2015 for the second of January shows that the
    // month is written first.
    const engine::DateTime when = *engine::DateTime::FromLocal(2015, 1, 2, 14, 5);
    struct Case {
        int id;
        SaveTimeDisplay display;
        std::string expected;
    } cases[] = {
        {2, SaveTimeDisplay::DateOnly, "Save 2 (01/02/2015)"},
        {2, SaveTimeDisplay::TimeAndDate, "Save 2 (01/02/2015 14:05)"},
        {2, SaveTimeDisplay::None, "Save 2"},
        {2, SaveTimeDisplay::CustomFormat, "Save 2 (January 02, 2015)"},
        {0, SaveTimeDisplay::None, "Autosave"},
    };
    for (const Case& c : cases) {
        // Only the display mode is changed, so the custom format case uses the pattern that
        // SaveSettings has by default.
        SaveSettings settings;
        settings.saveTimeDisplay = c.display;
        EXPECT_EQ(SaveFileHandler_SystemFile::LabelFor(c.id, when, settings), c.expected);
    }
}

TEST(SaveListingTest, OnlyIDsUpToFortyNineAreListedInIDOrder) {
    SaveWorld w;
    w.Open("Study");
    const engine::DateTime early = *engine::DateTime::FromLocal(2015, 1, 2);
    const engine::DateTime late = *engine::DateTime::FromLocal(2016, 1, 1);
    // The files are written out of ID order, and ID 50 gets the late date as well, so it is left
    // out for its number and not for its age.
    for (auto [id, when] : {std::pair{3, early}, std::pair{1, late}, std::pair{50, late}}) {
        const fs::path path = SaveFileHandler_SystemFile::SaveFilePath(id, 0);
        // The content is no valid save, so the listing has to work from the file's name and time
        // without reading a record.
        ASSERT_TRUE(engine::Files::WriteTextAtomic(path, "x"));
        // Sets the access and the modification time to a known date, because the label and the
        // order by time are checked against it.
        utimbuf times{static_cast<time_t>(when.ToUnixTime()), static_cast<time_t>(when.ToUnixTime())};
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
    SaveSystem& saves = *ViriZeredoz::saveSystem();
    saves.GatherSaveFiles();
    // Stops the test when the count is wrong, since the lines below index into the list.
    ASSERT_EQ(saves.foundSaveFiles.size(), 2u);
    EXPECT_EQ(saves.foundSaveFiles[0].saveID, 1);
    EXPECT_EQ(saves.foundSaveFiles[0].label, "Save 1 (01/01/2016)");
    EXPECT_EQ(saves.foundSaveFiles[1].saveID, 3);
    // Save 1 stays in front for another reason now: it came first by ID before, and here it is the
    // newer of the two.
    SaveSystem::OrderByUpdateTime(saves.foundSaveFiles);
    EXPECT_EQ(saves.foundSaveFiles[0].saveID, 1);
    // Save files live in the data folder.
    EXPECT_EQ(SaveFileHandler_SystemFile::SaveFilePath(1, 0).parent_path(), engine::Files::DataDir());
}

TEST(SaveSettingsTest, TheSettingsAssetChoosesTheFormatTheLimitAndASafePrefix) {
    SaveWorld w;
    w.Open("Study");
    // Without an override the settings asset decides. The choice is made at each call, so
    // switching the flag below changes the handler without opening the scene again.
    SaveSystem::SetFileFormatHandlerOverride(nullptr);
    EXPECT_EQ(SaveSystem::FileFormatHandler().GetSaveMethod(), "Binary");
    w.settings->useJsonSerialization = true;
    EXPECT_EQ(SaveSystem::FileFormatHandler().GetSaveMethod(), "Json");

    w.settings->maxSaves = 1;
    SaveSystem& saves = *ViriZeredoz::saveSystem();
    // The first save uses up the limit of one, so the second, which needs a new ID, is the one
    // that is refused.
    saves.SaveGame(1);
    saves.SaveGame(2);
    EXPECT_TRUE(w.driver().LogContains("Cannot save - maximum number of save files has already been reached."));

    // A prefix from the data never reaches outside the data folder.
    w.settings->saveFileName = "../../escape";
    const fs::path path = SaveFileHandler_SystemFile::SaveFilePath(1, 0);
    EXPECT_EQ(path.parent_path(), engine::Files::DataDir());
    EXPECT_EQ(path.filename().string().find(".."), std::string::npos) << path;
}

// However long the prefix, every slot has a file of its own that keeps its extension.
TEST(SaveFileNameTest, ALongPrefixIsCutSoSlotsNeverShareAFile) {
    SaveWorld w;
    w.Open("Study");
    const std::string extension = SaveSystem::FileFormatHandler().GetSaveExtension();
    // The steps of one byte, such as 199, 200 and 201, catch a cut that is off by one, and 400 is
    // far too long in any case.
    for (const std::size_t length : {150u, 193u, 194u, 199u, 200u, 201u, 400u}) {
        w.settings->saveFileName = std::string(length, 'p');
        const fs::path one = SaveFileHandler_SystemFile::SaveFilePath(1, 0);
        const fs::path two = SaveFileHandler_SystemFile::SaveFilePath(2, 0);
        // The prefix has to be shortened before the slot number is added. Cutting the finished
        // name would drop the number, and both slots would write to one file.
        EXPECT_NE(one, two) << length;
        EXPECT_TRUE(one.filename().string().ends_with("_1" + extension)) << one;
        EXPECT_TRUE(two.filename().string().ends_with("_2" + extension)) << two;
        EXPECT_LE(one.filename().string().size(), engine::Files::kMaxComponentBytes) << length;
    }
    // A multi-byte character at the cut is dropped whole, never split.
    w.settings->saveFileName = std::string(190, 'p') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    const std::string name = SaveFileHandler_SystemFile::SaveFilePath(1, 0).filename().string();
    EXPECT_TRUE(name.ends_with("_1" + extension)) << name;
    // The index is that of the last byte of the prefix. With an extension of 5 characters and a
    // name of 200, it is 192, followed by the two characters of _1. The byte 0xc3 begins a
    // two-byte character, so finding it last would mean its second half was cut off. The cast is
    // needed because char may be signed.
    EXPECT_NE(static_cast<unsigned char>(name[name.size() - 3 - extension.size()]), 0xc3u) << name;
}

// With no prefix set, saves are named after the game, so moving the data folder keeps them.
TEST(SaveFileNameTest, WithoutAPrefixSavesAreNamedAfterTheGameNotTheDataFolder) {
    // The process ID keeps test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kelv-rename-" + std::to_string(::getpid()));
    std::vector<std::string> names;
    for (const char* folder : {"first", "renamed"}) {
        SaveWorld w(SaveWorldOptions{.dataDir = root / folder});
        w.Open("Study");
        // The identity is not part of the world object, so it is cleared again in each round. With
        // it empty, the prefix falls back to the fixed one, which is checked right after.
        engine::Files::SetGameIdentity("com.example.room");
        names.push_back(SaveFileHandler_SystemFile::SaveFilePath(1, 0).filename().string());
        engine::Files::SetGameIdentity({});
        EXPECT_EQ(SaveFileHandler_SystemFile::SaveFilePrefix(), SaveFileHandler_SystemFile::kFallbackPrefix);
    }
    fs::remove_all(root);
    EXPECT_EQ(names[0], names[1]);
    EXPECT_TRUE(names[0].starts_with("com.example.room_1")) << names[0];
}

// A refused load says why: which record and field for a bad value, and an unreadable file once.
TEST(SaveLoadFailureTest, ARefusedRecordNamesItsFieldInEveryTextFormat) {
    // field is the exact text expected in a fresh save, value included, and bad is what replaces
    // it. name is the field name the log has to mention.
    struct Case {
        std::shared_ptr<iFileFormatHandler> format;
        std::string name, field, bad;
    };
    // The number 99999999999 is well formed but larger than a 32-bit integer can hold, whose limit
    // is 2147483647. The time scale case has a value of the wrong type instead.
    const Case cases[] = {
        {std::make_shared<FileFormatHandler_Json>(), "activeArrows", "\"activeArrows\":0",
         "\"activeArrows\":99999999999"},
        {std::make_shared<FileFormatHandler_Json>(), "timeScale", "\"timeScale\":1", "\"timeScale\":\"fast\""},
        {std::make_shared<FileFormatHandler_Xml>(), "activeArrows", "<activeArrows>0</activeArrows>",
         "<activeArrows>99999999999</activeArrows>"},
    };
    for (const Case& c : cases) {
        SaveWorld w;
        w.Open("Study");
        SaveSystem::SetFileFormatHandlerOverride(c.format);
        SaveSystem& saves = *ViriZeredoz::saveSystem();
        saves.SaveGame(1);
        const fs::path file = SaveFileHandler_SystemFile::SaveFilePath(1, 0);
        std::string text = *engine::Files::ReadText(file);
        const std::size_t at = text.find(c.field);
        // The search depends on how the format writes a default value, so a change in spacing or
        // in a default stops the test here and not with a misleading result later.
        ASSERT_NE(at, std::string::npos) << text.substr(0, 300);
        text.replace(at, c.field.size(), c.bad);
        ASSERT_TRUE(engine::Files::WriteTextAtomic(file, text));
        // Drops the lines from opening and saving, so only what the load reports is searched.
        engine::Log::Clear();
        saves.LoadGame(1);
        bool named = false;
        for (const engine::LogLine& line : engine::Log::Lines()) {
            // Both parts have to be in the same line, because a field name logged somewhere else
            // would not tell the player's report apart from other messages.
            named = named || (line.text.find("holds no readable save record: ") != std::string::npos &&
                              line.text.find(c.name) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.bad;
        SaveSystem::SetFileFormatHandlerOverride(nullptr);
    }
}

// A save file handler that lists save 1 and cannot read it.
class UnreadableSaves final : public iSaveFileHandler {
public:
    std::string GetDefaultSaveLabel(int) const override { return "Save 1"; }
    void DeleteAll(int) override {}
    bool Delete(const SaveFile&) override { return false; }
    bool Save(const SaveFile&, const std::string&) override { return false; }
    engine::Result<std::string> Load(const SaveFile&, bool) override {
        // The reason is nested as a cause. The test below expects the two joined by a colon, so
        // neither part may get lost on the way to the log.
        return engine::Error("'saves/room_1.save' cannot be read", engine::Error("Permission denied"));
    }
    std::vector<SaveFile> GatherSaveFiles(int) override {
        // The save has to be listed, so that loading ID 1 gets as far as reading the file and
        // fails there.
        return {SaveFile(1, 0, "Save 1", "saves/room_1.save", false)};
    }
};

TEST(SaveLoadFailureTest, AnUnreadableFileIsReportedOnceWithItsReason) {
    SaveWorld w;
    w.Open("Study");
    SaveSystem::SetSaveFileHandlerOverride(std::make_shared<UnreadableSaves>());
    int failed = 0;
    EventManager::OnFailLoading.Add([&failed](int) { ++failed; });
    engine::Log::Clear();
    ViriZeredoz::saveSystem()->LoadGame(1);
    EXPECT_EQ(failed, 1);
    int reports = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        // Counts only the lines that report a failed load, so other messages do not disturb the
        // count of one.
        if (line.text.find("Load failed") == std::string::npos) continue;
        ++reports;
        EXPECT_NE(line.text.find("'saves/room_1.save' cannot be read: Permission denied"), std::string::npos)
            << line.text;
        // A file that cannot be read must not be described as an empty or missing one, since its
        // cause is a different one.
        EXPECT_EQ(line.text.find("empty or missing"), std::string::npos) << line.text;
    }
    EXPECT_EQ(reports, 1);
    // The override is set through a static function and would otherwise stay in place for the
    // tests that run after this one.
    SaveSystem::SetSaveFileHandlerOverride(nullptr);
}

}  // namespace
}  // namespace Kelv::test
