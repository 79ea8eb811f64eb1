// The saves and profiles lists in a running menu: which slots there are, what a tap saves or
// loads, how the list scrolls, what a failure leaves, taps past the slots in use, and a list
// rebuilt while its request is still out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "actions/SaveActions.h"
#include "core/SettingsManager.h"
#include "engine/Files.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuProfilesList.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "options/OptionsActions.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSystem.h"
#include "save/SaveTestWorld.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

// Start builds a whole new world each time, so one test can call it twice with different lists.
// Tests change the list they pass in before Start, and reach the running one through List()
// afterwards.
class SaveListsTest : public testing::Test {
protected:
    // A game whose menu "Saves" holds one list `list` (a copy is what runs).
    void Start(const MenuElement& list, int existingSaves) {
        // The old world must be gone before the next is built. The assignment alone would
        // construct the new SaveWorld first and destroy the old one after it.
        w.reset();
        w = std::make_unique<SaveWorld>();
        w->settings->maxSaves = 10;
        w->settings->useProfiles = useProfiles;
        Menu menu;
        menu.SetID(0);
        menu.title = "Saves";
        menu.appearType = AppearType::Manual;
        menu.transitionType = MenuTransition::Fade;
        menu.fadeSpeed = 0.2f;
        // The menu gets its own copy, so the caller's list can be a local or a temporary, and
        // later changes to it do not reach the menu.
        menu.elements.push_back(list.DuplicateSelf());
        menu.elements.back()->title = "Slots";
        w->menuManager->menus.push_back(std::move(menu));
        w->Open("Study");
        // IDs begin at 1, which leaves ID 0, the autosave, empty. The saves are made before the
        // menu is turned on, so the list finds them when it appears.
        for (int id = 1; id <= existingSaves; ++id) Saves().SaveGame(id);
        Menu& running = RunningMenu();
        running.TurnOn(false);
        w->driver().Run(2);
    }
    static SaveSystem& Saves() { return *ViriZeredoz::saveSystem(); }
    static PlayerMenus& Menus() { return *ViriZeredoz::playerMenus(); }
    static Menu& RunningMenu() { return *Menus().GetMenuWithName("Saves"); }
    // T has to name the kind of list that was given to Start; the profiles test therefore asks for
    // MenuProfilesList each time.
    template <class T = MenuSavesList>
    static T& List() {
        return *dynamic_cast<T*>(Menus().GetElementWithName("Saves", "Slots"));
    }
    // The slot is the row on the screen, not the position in the list. The list adds its scroll
    // itself: with offset 2, slot 4 means position 6.
    static void Tap(int slot) { Menus().SimulateClick("Saves", "Slots", slot); }
    // Reads the rows through List() with its default type, so it fits tests whose running list is
    // a MenuSavesList.
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (int slot = 0; slot < List().numSlots; ++slot) out.push_back(List().GetLabel(slot, 0));
        return out;
    }

    std::unique_ptr<SaveWorld> w;
    // Start copies this into the settings before the scene opens, so a test has to set it before
    // calling Start.
    bool useProfiles = false;
};


MenuSavesList ListOf(Kelv_SaveListType type) {
    MenuSavesList list;
    list.saveListType = type;
    return list;
}

// Three saves leave one of the four slots for the new save, so slot 3 stands for it and a tap
// there saves under the next ID, 4.
TEST_F(SaveListsTest, ASaveListEndsWithANewSaveWhileThereIsRoomAndATapOnItSavesAndScrolls) {
    MenuSavesList list = ListOf(Kelv_SaveListType::Save);
    list.maxSlots = 4;
    Start(list, 3);
    ASSERT_EQ(List().numSlots, 4);
    EXPECT_EQ(List().GetLabel(3, 0), "New save");
    // rfind with position 0 tests the beginning only, since more text may follow the save's name
    // in the label.
    EXPECT_EQ(List().GetLabel(0, 0).rfind("Save 1", 0), 0u);

    Tap(3);
    EXPECT_TRUE(Saves().DoesSaveExist(4));
    EXPECT_EQ(List().eventNumber, 3) << "the number the tap meant, not the scrolled one";
    EXPECT_TRUE(RunningMenu().IsFadingOut()) << "a save fades the menu out";
    // Enough frames for the menu's fade to finish, after which it has to be off and not merely
    // fading.
    w->driver().Run(30);
    EXPECT_FALSE(RunningMenu().IsEnabled());

    // A full list offers no new save.
    RunningMenu().TurnOn(false);
    w->driver().Run(2);
    for (const std::string& label : Labels()) EXPECT_NE(label, "New save");
}

// With seven saves in five slots the greatest offset is 7 - 5 = 2, so a shift by 5 is cut to 2 and
// the slots show saves 3 to 7.
TEST_F(SaveListsTest, ALoadListScrollsThroughItsSavesAndATapLoadsTheShownOneAtOnce) {
    MenuSavesList list = ListOf(Kelv_SaveListType::Load);
    list.maxSlots = 5;
    Start(list, 7);
    EXPECT_EQ(List().numSlots, 5);
    EXPECT_FALSE(List().CanBeShifted(Kelv_ShiftInventory::ShiftPrevious));
    List().Shift(Kelv_ShiftInventory::ShiftNext, 5);
    EXPECT_EQ(List().offset, 2) << "seven saves, five slots";
    EXPECT_FALSE(List().CanBeShifted(Kelv_ShiftInventory::ShiftNext));

    int loaded = 0;
    // The saves were made in the room that is still open, so the load finishes inside the tap and
    // the count can be read without running a frame.
    EventManager::OnFinishLoading.Add([&loaded] { ++loaded; });
    Tap(4);  // position 6: save 7
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Saves().requestedLoad.saveID, 7);
    EXPECT_FALSE(RunningMenu().IsEnabled()) << "a load closes the menu at once";

    // Past the slots in use a tap stands for no save; a broken save leaves the menu open.
    RunningMenu().TurnOn(false);
    // Shrinks the list to one slot, so slot 3 lies beyond it. The tap must not be turned into a
    // list position, and the count of loads stays at 1.
    List().maxSlots = 1;
    List().RecalculateSize();
    Tap(3);
    EXPECT_EQ(loaded, 1);
    // Overwrites save 1 with text that cannot be loaded. The write is asserted, so that the
    // failure below comes from the content and not from a write that never happened.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(SaveFileHandler_SystemFile::SaveFilePath(1, 0), "broken"));
    // Undoes the scroll, so that slot 0 stands for save 1, the broken one.
    List().offset = 0;
    Tap(0);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(RunningMenu().IsEnabled());
    // A failed load has to end the wait as well, or the list would go on waiting for a result that
    // never comes.
    EXPECT_FALSE(List().IsWaitingForCompletion());
}

// With empty slots allowed, a slot's position is its save ID, counted from 0. Saves 1 and 2 fill
// slots 1 and 2, so slots 0 and 3 offer a new save and slot 3 saves as ID 3.
TEST_F(SaveListsTest, EmptySlotsAndFixedSlotsStandForSaveIDs) {
    MenuSavesList list = ListOf(Kelv_SaveListType::Save);
    list.allowEmptySlots = true;
    Start(list, 2);
    ASSERT_EQ(List().numSlots, 5);
    EXPECT_EQ(List().GetLabel(0, 0), "New save") << "ID 0, the autosave, is empty";
    EXPECT_EQ(List().GetLabel(3, 0), "New save");
    Tap(3);
    EXPECT_TRUE(Saves().DoesSaveExist(3)) << "an empty slot saves under its own ID";

    MenuSavesList fixed = ListOf(Kelv_SaveListType::Load);
    // A fixed list stands for the single ID in optionToShow. While save 6 is missing,
    // hideIfNotValid leaves it no slots at all; once the save exists it has one.
    fixed.fixedOption = true;
    fixed.optionToShow = 6;
    fixed.hideIfNotValid = true;
    Start(fixed, 2);
    EXPECT_EQ(List().numSlots, 0) << "hidden until save 6 exists";
    Saves().SaveGame(6);
    // The save was made through the save system and not by a tap on the list, so the list is told
    // to count its slots again.
    List().RecalculateSize();
    EXPECT_EQ(List().numSlots, 1);
}

TEST_F(SaveListsTest, ARebuildWhileALoadIsOutLeavesNoHandlerOfTheOldList) {
    // Begins without saves because save 1 has to be made in the Hall. Loading it from the Study
    // then needs a scene change, which keeps the load running over several frames.
    Start(ListOf(Kelv_SaveListType::Load), 0);
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo(ChooseSceneBy::Name, "Hall", -1), true);
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    Saves().SaveGame(1);
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo("Study", 0), true);
    ASSERT_TRUE(w->RunUntilIn("Study"));
    RunningMenu().TurnOn(false);
    List().RecalculateSize();

    Tap(0);  // loads into the hall: the load ends frames later
    // Replaces the list that asked for the load while the answer is still due. The load must
    // nevertheless arrive in the Hall and leave no loading state behind.
    Menus().RebuildMenus();
    ASSERT_TRUE(w->RunUntilIn("Hall"));
    EXPECT_EQ(Saves().loadingGame, LoadingGame::No);
}

TEST_F(SaveListsTest, ManagingSavesByListPositionFollowsTheScroll) {
    MenuSavesList list = ListOf(Kelv_SaveListType::Load);
    list.maxSlots = 2;
    Start(list, 4);
    // Scrolled by one, the two slots show saves 2 and 3. Index 1 therefore means position 1 + 1 =
    // 2, which is save 3; without the scroll, save 2 would be deleted instead.
    List().Shift(Kelv_ShiftInventory::ShiftNext, 1);
    ActionManageSaves remove;
    remove.menuName = "Saves";
    remove.elementName = "Slots";
    remove.saveIndex = 1;
    remove.Run();
    Saves().GatherSaveFiles();
    EXPECT_FALSE(Saves().DoesSaveExist(3)) << "slot 1 of a list scrolled by one shows save 3";
    EXPECT_TRUE(Saves().DoesSaveExist(2));
}

// The profiles are 0, Ann as 1 and Ben as 2. While Ben is active the rows are 0 and 1, so row 1 is
// Ann and a tap on it makes profile 1 active.
TEST_F(SaveListsTest, AProfilesListWithoutTheActiveProfileListsTheOthersAndATapSwitches) {
    MenuProfilesList list;
    list.showActive = false;
    useProfiles = true;
    Start(list, 0);
    Options::CreateProfile("Ann");
    Options::CreateProfile("Ben");  // three profiles, Ben active
    List<MenuProfilesList>().RecalculateSize();
    ASSERT_EQ(List<MenuProfilesList>().numSlots, 2);
    EXPECT_EQ(List<MenuProfilesList>().GetLabel(1, 0), "Ann");
    // Only two rows are in use, so this tap must leave Ben active.
    Tap(5);  // past the rows
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    Tap(1);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);

    // The options' own changes reach the list, and their rows count from its scroll.
    Options::RenameProfileID("Cleo", 2);
    // With Ann active the rows are profiles 0 and 2, and row 1 is now the renamed Ben. No
    // RecalculateSize is called here, so the list has to follow the switch and the new name by
    // itself.
    EXPECT_EQ(List<MenuProfilesList>().GetLabel(1, 0), "Cleo") << "the list shows the profiles but the active one";
    ActionManageProfiles manage;
    manage.manageProfileType = ManageProfileType::SwitchActiveProfile;
    manage.deleteProfileType = DeleteProfileType::SetSlotIndex;
    manage.menuName = "Saves";
    manage.elementName = "Slots";
    manage.profileIndex = 0;
    manage.Run();
    EXPECT_EQ(Options::GetActiveProfileID(), 0) << "row 0 without the active profile (1) is profile 0";
}

}  // namespace
}  // namespace Kelv::test
