// The save actions run from lists: every request ends (a blocking list never holds the game),
// saving from the list that blocks, labels and slots, what a load leaves of its list, the
// checks, deleting and renaming.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SaveTestWorld.h"
#include "actions/Cutscene.h"
#include "actions/SaveActions.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/StateHandler.h"
#include "engine/Files.h"
#include "options/Options.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSystem.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Counts its runs; done at once.
class Mark final : public Action {
public:
    // Points to a counter in the test, so the count can still be read after the list and its
    // actions are destroyed. It must be set before the list runs, as Run does not check it.
    int* runs = nullptr;
    float Run() override {
        ++*runs;
        return 0;
    }
    KELV_ACTION_CLONE(Mark)
};

// Runs until `release` is set.
class HoldUntil final : public Action {
public:
    bool* release = nullptr;
    float Run() override {
        // While isRunning is true the list calls Run again after the returned pause; once the flag
        // is seen, it is false and the 0 lets the list go on. The flag is read only at these
        // calls, so a test has to run some frames after setting it.
        isRunning = !*release;
        return isRunning ? defaultPauseTime : 0;
    }
    KELV_ACTION_CLONE(HoldUntil)
};

class SaveActionsTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        w.reset();
        // Removes only a folder that the test named itself; a test that never restarts leaves the
        // path empty.
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }
    // A test that needs saves to outlast a restart passes the same folder to each call. SetUp has
    // already started a world without one, and that world is dropped here.
    void Start(fs::path dir = {}) {
        w.reset();
        w = std::make_unique<SaveWorld>(SaveWorldOptions{.dataDir = dir});
        // Variable 1 supplies labels and variable 2 slot numbers. Variable 2 also serves as the
        // value that shows whether a load took place. The tests use ID 99 for a variable that does
        // not exist.
        w->variables->vars.Add(GVar(1, VariableType::String));
        w->variables->vars.Add(GVar(2, VariableType::Integer));
        w->settings->maxSaves = 10;
        w->Open("Study");
    }

    // A blocking scene list: the action, then a mark.
    Cutscene* ListOf(std::unique_ptr<Action> action, int* marks, const char* name = "List") {
        auto* list = GameObject::Create(name)->AddComponent<Cutscene>();
        list->actionListType = ActionListType::PauseGameplay;
        list->actions.push_back(std::move(action));
        auto mark = std::make_unique<Mark>();
        mark->runs = marks;
        list->actions.push_back(std::move(mark));
        return list;
    }
    static std::unique_ptr<ActionSaveHandle> Handle(SaveHandling handling, SelectSaveType select, int index = 0) {
        auto a = std::make_unique<ActionSaveHandle>();
        a->saveHandling = handling;
        a->selectSaveType = select;
        a->saveIndex = index;
        return a;
    }
    // Runs the list and a few frames; true when it has ended and gameplay is back.
    bool RunsToItsEnd(Cutscene* list) {
        list->Interact();
        w->driver().Run(6);
        // Both parts are needed: a list may be off the running list and still have left the game
        // state blocked.
        return !ViriZeredoz::actionListManager()->IsListRunning(list) && ViriZeredoz::stateHandler()->gameState() == GameState::Normal;
    }
    static SaveSystem& Saves() { return *ViriZeredoz::saveSystem(); }
    bool Logged(const std::string& text) { return w->driver().LogContains(text); }

    std::unique_ptr<SaveWorld> w;
    fs::path dataDir;
};

TEST_F(SaveActionsTest, EveryRequestThatCannotBeMetStillEndsTheAction) {
    struct Row {
        const char* name;
        SaveHandling handling;
        SelectSaveType select;
        int index;
        const char* warning;
        // Tells the save request from the loads, since the two differ in what happens to the rest
        // of the list: the mark runs once after a save request and not at all after a load.
        bool saving = false;
    } rows[] = {
        {"autosave to load", SaveHandling::LoadGame, SelectSaveType::Autosave, 0, "Could not load autosave"},
        {"slot past the list", SaveHandling::LoadGame, SelectSaveType::SetSlotIndex, 4, "Can't select save slot 4"},
        {"nothing to continue", SaveHandling::ContinueFromLastSave, SelectSaveType::Autosave, 0, "Could not continue"},
        {"slot variable", SaveHandling::LoadGame, SelectSaveType::SlotIndexFromVariable, 0,
         "Could not get save slot index - no variable found."},
        {"label variable", SaveHandling::SaveNewGame, SelectSaveType::SetSlotIndex, 0,
         "Could not SaveNewGame - no variable found.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w->driver().ClearLog();
        int marks = 0;
        auto action = Handle(row.handling, row.select, row.index);
        // Set for each row, though only the rows that work with a variable get to look them up.
        // customLabel is what sends the save request to varID.
        action->slotVarID = 99;
        action->varID = 99;
        action->customLabel = true;
        Cutscene* list = ListOf(std::move(action), &marks);
        EXPECT_TRUE(RunsToItsEnd(list));
        EXPECT_TRUE(Logged(row.warning));
        EXPECT_EQ(marks, row.saving ? 1 : 0) << "a load request ends its list, a save request goes on";
        // Clears the scene for the next row, which builds a list of the same name.
        GameObject::DestroyImmediate(&list->gameObject());
    }

    // An unreadable file, and a scene without its event manager.
    Saves().SaveGame(1);
    const fs::path file = SaveFileHandler_SystemFile::SaveFilePath(1, 0);
    // The file is spoiled behind the save system's back. Its entry from SaveGame is still listed,
    // so position 0 can be chosen and the load gets as far as reading the file.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(file, "garbage", nullptr));
    // Shared by the two lists below: the failed load adds nothing and the save adds one, which
    // gives the 1 at the end.
    int marks = 0;
    EXPECT_TRUE(RunsToItsEnd(ListOf(Handle(SaveHandling::LoadGame, SelectSaveType::SetSlotIndex, 0), &marks, "Bad")));
    // Kept for last, because the world stays without its event manager for the rest of the test.
    GameObject::DestroyImmediate(ViriZeredoz::eventManager());
    EXPECT_TRUE(RunsToItsEnd(ListOf(Handle(SaveHandling::SaveNewGame, SelectSaveType::SetSlotIndex), &marks, "NoEv")));
    EXPECT_EQ(marks, 1);
}

TEST_F(SaveActionsTest, TheBlockingListThatSavesIsNotTheOneThatLocksSaving) {
    int marks = 0;
    // This list pauses gameplay while it asks for the save. If it counted as a lock on saving, no
    // blocking list could ever save.
    Cutscene* own = ListOf(Handle(SaveHandling::OverwriteExistingSave, SelectSaveType::Autosave), &marks, "Own");
    ASSERT_TRUE(RunsToItsEnd(own));
    EXPECT_TRUE(Saves().DoesSaveExist(0)) << "the autosave is save 0";
    EXPECT_EQ(marks, 1);

    bool release = false;
    // Built by hand because it needs no mark. It keeps the default list type, and while its action
    // holds it is the list that locks saving.
    auto* other = GameObject::Create("Other")->AddComponent<Cutscene>();
    auto hold = std::make_unique<HoldUntil>();
    hold->release = &release;
    other->actions.push_back(std::move(hold));
    other->Interact();
    Cutscene* locked = ListOf(Handle(SaveHandling::SaveNewGame, SelectSaveType::SetSlotIndex), &marks, "Locked");
    // RunsToItsEnd would report false here, as the other list still holds the game. The test
    // therefore starts the list and looks at the log and the marks itself.
    locked->Interact();
    w->driver().Run(3);
    EXPECT_TRUE(Logged("Cannot save at this time"));
    // One mark from the first list and one from this one: a refused save does not stop the actions
    // behind it.
    EXPECT_EQ(marks, 2) << "the list goes on";
    EXPECT_FALSE(Saves().DoesSaveExist(1));
    // Lets the held list finish, to show that the refused save left nothing behind that keeps the
    // game blocked.
    release = true;
    w->driver().Run(3);
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Normal);
}

TEST_F(SaveActionsTest, LabelsSlotsAndTheEndOfALoad) {
    GlobalVariables::GetVariable(1)->SetStringValue("By the desk");
    int marks = 0;
    // The negative position is deliberate. A new save does not need it, and the overwrite below
    // shows that it counts as 0.
    auto save = Handle(SaveHandling::SaveNewGame, SelectSaveType::SetSlotIndex, -3);
    save->customLabel = true;
    save->updateLabel = true;
    save->varID = 1;
    ASSERT_TRUE(RunsToItsEnd(ListOf(std::move(save), &marks, "Save")));
    ASSERT_NE(Saves().GetSaveFile(1), nullptr);
    EXPECT_EQ(Saves().GetSaveFile(1)->label, "By the desk");

    // Position -3 is position 0: overwrite it; without updateLabel it takes the default label.
    GlobalVariables::SetIntegerValue(2, 7);
    ASSERT_TRUE(RunsToItsEnd(ListOf(Handle(SaveHandling::OverwriteExistingSave, SelectSaveType::SetSlotIndex, -3),
                                    &marks, "Again")));
    Saves().GatherSaveFiles();
    EXPECT_EQ(Saves().GetNumSaves(), 1);
    // rfind with start 0 matches only at the beginning, so this tests the prefix and leaves the
    // rest of the label open.
    EXPECT_EQ(Saves().GetSaveFile(1)->label.rfind("Save 1", 0), 0u);

    // The 0 has two uses: it selects the first listed save through the variable, and it differs
    // from the 7 that the load must bring back.
    GlobalVariables::SetIntegerValue(2, 0);
    auto load = Handle(SaveHandling::LoadGame, SelectSaveType::SlotIndexFromVariable);
    load->slotVarID = 2;  // holds 0 now: the first listed save
    load->doSelectiveLoad = true;
    // Reset because the two save lists have already added their marks.
    marks = 0;
    ASSERT_TRUE(RunsToItsEnd(ListOf(std::move(load), &marks, "Load")));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 7);
    EXPECT_EQ(marks, 0) << "nothing after a load runs in its list";
    EXPECT_FALSE(Saves().activeSelectiveLoad.has_value()) << "a selective load is for its own request only";
    EXPECT_EQ(Options::optionsData->lastSaveID, 1);

    // Continue loads the last save.
    GlobalVariables::SetIntegerValue(2, 3);
    ASSERT_TRUE(RunsToItsEnd(ListOf(Handle(SaveHandling::ContinueFromLastSave, SelectSaveType::Autosave), &marks, "C")));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 7);
}

TEST_F(SaveActionsTest, ALoadIntoAnotherSceneLeavesNoSubscriptionOfTheDestroyedList) {
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo(ChooseSceneBy::Name, "Hall", -1), true);
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    // Saved while in the Hall, so loading it from the Study forces a scene change and destroys the
    // list that asked for it.
    Saves().SaveGame(1);
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo("Study", 0), true);
    ASSERT_TRUE(w->RunUntilIn("Study"));

    int marks = 0;
    auto load = Handle(SaveHandling::LoadGame, SelectSaveType::SetSlotIndex, 0);
    // Lives on the stack until the end of the test, longer than the list. A subscription copied
    // along with it would be left without its owner.
    const ActionSaveHandle copy(*load);  // a copy made while idle carries no subscription either
    // The list pointer is not kept. RunsToItsEnd would use it after the frames in which the scene
    // change destroys the list.
    ListOf(std::move(load), &marks)->Interact();
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    // The list died with the Study; later requests raise the same events (ASan sees any stale
    // subscription).
    Saves().SaveGame(2);
    // A second save and load send the events through whatever is still subscribed, after the
    // list's actions are gone.
    Saves().LoadGame(2);
    w->driver().Run(5);
    EXPECT_EQ(Saves().loadingGame, LoadingGame::No);
    EXPECT_EQ(marks, 0);
}

TEST_F(SaveActionsTest, ChecksCountSlotsAndProfiles) {
    Saves().SaveAutoSave();
    // Builds a new check for each call, so no setting carries over from one question to the next.
    const auto check = [](SaveCheck what, int value, IntCondition condition, bool autosaves, bool byIndex) {
        ActionSaveCheck c;
        c.saveCheck = what;
        c.intValue = value;
        c.intCondition = condition;
        c.includeAutoSaves = autosaves;
        c.checkByElementIndex = byIndex;
        return c.CheckCondition();
    };
    // Without autosaves the count is 0, and 0 is not more than 0. With them, on the line below, it
    // is 1.
    EXPECT_FALSE(check(SaveCheck::NumberOfSaveGames, 0, IntCondition::MoreThan, false, false))
        << "only the autosave exists";
    EXPECT_TRUE(check(SaveCheck::NumberOfSaveGames, 0, IntCondition::MoreThan, true, false));
    // The list now holds saves 0 and 3. Position 1 is therefore taken while save ID 1 does not
    // exist, which is how the next two checks tell position and ID apart.
    Saves().SaveGame(3);
    EXPECT_FALSE(check(SaveCheck::IsSlotEmpty, 1, IntCondition::EqualTo, true, true)) << "position 1 shows save 3";
    EXPECT_TRUE(check(SaveCheck::IsSlotEmpty, 1, IntCondition::EqualTo, true, false)) << "there is no save ID 1";
    EXPECT_TRUE(check(SaveCheck::IsSavingPossible, 0, IntCondition::EqualTo, true, false));
    EXPECT_TRUE(check(SaveCheck::NumberOfProfiles, 1, IntCondition::EqualTo, true, false));
    ActionSaveCheck byName;
    byName.saveCheck = SaveCheck::DoesProfileNameExist;
    byName.profileVarID = 99;
    // With no variable to take the name from, the answer is "does not exist" together with a log
    // line, so a list can still follow its failure branch.
    EXPECT_FALSE(byName.CheckCondition());
    EXPECT_TRUE(Logged("Could not check for profile name - no variable found."));
}

TEST_F(SaveActionsTest, ManagingSavesDeletesAndRenamesByPositionAndLabelsSurviveARestart) {
    // Set after SetUp has run, hence the explicit Start below. Storing it in the fixture also
    // makes TearDown delete the folder.
    dataDir = fs::temp_directory_path() / "kelv-manage-saves";
    fs::remove_all(dataDir);
    Start(dataDir);
    Saves().SaveGame(1);
    Saves().SaveGame(2);
    // ID 3 is left out so that positions and IDs drift apart: positions 0, 1 and 2 are saves 1, 2
    // and 4.
    Saves().SaveGame(4);

    GlobalVariables::GetVariable(1)->SetStringValue("Behind the painting");
    ActionManageSaves rename;
    rename.manageSaveType = ManageSaveType::RenameSave;
    // Position 1 is save 2. Its new label must be written to disk, as it is read again after the
    // restart.
    rename.saveIndex = 1;
    rename.varID = 1;
    rename.Run();
    EXPECT_TRUE(Logged("No SavesList element referenced when trying to find save slot 1")) << "informational";

    ActionManageSaves remove;
    remove.menuName = "Saves";
    remove.elementName = "Slots";
    // Deletes position 0, which is save 1. The unknown menu element only produces a log line; the
    // save is deleted all the same.
    remove.saveIndex = 0;
    remove.Run();
    EXPECT_TRUE(Logged("Cannot find SavesList element 'Slots' in Menu 'Saves'."));

    ActionManageSaves noVariable;
    noVariable.selectSaveType = SelectSaveType::SlotIndexFromVariable;
    noVariable.slotVarID = 99;
    // Must delete nothing: without the variable there is no slot to act on, and falling back to
    // position 0 would lose save 2.
    noVariable.Run();
    EXPECT_TRUE(Logged("Could not DeleteSave - no variable found."));

    Start(dataDir);  // a new run
    Saves().GatherSaveFiles();
    // Three saves less the deleted one. The rest move up, so the renamed save 2 is now at position
    // 0 and save 4 at position 1.
    ASSERT_EQ(Saves().GetNumSlots(), 2);
    EXPECT_EQ(Saves().GetSaveSlotLabel(0, -1, false), "Behind the painting");
    EXPECT_EQ(Saves().GetSaveSlotLabel(1, -1, false).rfind("Save 4", 0), 0u);
    EXPECT_EQ(Options::optionsData->lastSaveID, 4) << "the last save made, kept in the profile";
}

}  // namespace
}  // namespace Kelv::test
