// Buttons, labels and timers in running menus, and the menu actions that drive menus from lists.

#include <gtest/gtest.h>

#include <memory>

#include "MenusWorld.h"
#include "actions/MenuActions.h"
#include "core/EventManager.h"
#include "core/GlobalVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "menus/MenuButton.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuLink.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Kelv::test {
namespace {

// A list of `count` entries showing `shown` of them from `offset`.
class ScrollingList : public MenuElement {
public:
    KELV_MENU_ELEMENT(ScrollingList)
    int count = 5;
    int shown = 2;
    // Whatever is not ShiftPrevious is treated as a step forward. With 5 entries and 2 shown,
    // offsets 0 to 2 can still go on, while at 3 the sum is 5 and the end is reached. The scroll
    // buttons use this answer to show or hide.
    bool CanBeShifted(Kelv_ShiftInventory type) const override {
        return type == Kelv_ShiftInventory::ShiftPrevious ? offset > 0 : offset + shown < count;
    }
    // The move itself is left to the shared ScrollOffset, which keeps the offset between its
    // limits: at most 5 - 2 = 3 here, even if the amount asked for is larger.
    void Shift(Kelv_ShiftInventory type, int amount) override { ScrollOffset(type, shown, count, amount); }
};

// Returns the button type and not the base, so a test can set further fields before moving it into
// a menu. The slot size gives taps an area to hit.
std::unique_ptr<MenuButton> Button(int id, std::string title, Kelv_ButtonClickType type) {
    auto button = std::make_unique<MenuButton>();
    button->SetID(id);
    button->title = std::move(title);
    button->buttonClickType = type;
    button->slotSize = {30, 5};
    return button;
}

TEST(MenuButtons, AMenuThatCannotBeClickedIgnoresTheTapEntirely) {
    MenusWorld w;
    Menu pause = MakeMenu(0, "Pause", AppearType::Manual, {});
    pause.elements.push_back(Button(0, "Close", Kelv_ButtonClickType::TurnOffMenu));
    w.manager->menus.push_back(std::move(pause));
    w.Start();
    int clicks = 0;
    // The event is shared by the whole program while the callback refers to a local counter. The
    // subscription therefore has to be removed before the test returns.
    const SubscriptionId id = EventManager::OnMenuElementClick.Add([&](Menu*, MenuElement*, int, int) { ++clicks; });
    Menu& menu = w.RuntimeMenu("Pause");
    menu.TurnOn(false);
    ViriZeredoz::stateHandler()->StartCutscene();
    w.TapSlot("Pause", "Close");
    EXPECT_EQ(clicks, 0);
    // The menu being still on shows that the button's own effect was held back too, not only the
    // event.
    EXPECT_TRUE(menu.IsOn());

    // The same tap is repeated with only the cutscene ended. That it now works proves the first
    // one was aimed correctly and was turned away because of the cutscene.
    ViriZeredoz::stateHandler()->EndCutscene();
    w.TapSlot("Pause", "Close");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(menu.IsOff());
    EventManager::OnMenuElementClick.Remove(id);
}

// Two menus on screen, one with a fade and one without: the one without vanishes at once, and
// the target comes on once the other has faded out.
TEST(MenuButtons, ACrossFadeWaitsForTheMenuThatFadesOut) {
    MenusWorld w;
    Menu fading = MakeMenu(0, "Fading", AppearType::Manual, {});
    fading.fadeSpeed = 0.25f;
    fading.elements.push_back(Button(0, "Go", Kelv_ButtonClickType::Crossfade));
    // The button has already been moved into the menu, so it is reached through the element list.
    // The cast is valid because Button made it a MenuButton.
    static_cast<MenuButton&>(*fading.elements[0]).switchMenuTitle = "Target";
    w.manager->menus.push_back(std::move(fading));
    w.manager->menus.push_back(MakeMenu(1, "Plain", AppearType::Manual));
    Menu target = MakeMenu(2, "Target", AppearType::Manual);
    target.fadeSpeed = 0.25f;
    w.manager->menus.push_back(std::move(target));
    w.Start();
    w.RuntimeMenu("Fading").TurnOn(false);
    w.RuntimeMenu("Plain").TurnOn(false);
    // No frame runs between the click and the next three checks, so they see the cross-fade's
    // first moment: Plain is gone, Fading is on its way out and Target has not begun.
    w.menus().SimulateClick("Fading", "Go", 0);
    EXPECT_TRUE(w.RuntimeMenu("Plain").IsOff());
    EXPECT_TRUE(w.RuntimeMenu("Fading").IsFadingOut());
    EXPECT_TRUE(w.RuntimeMenu("Target").IsOff());
    w.driver().RunUntil([&] { return w.RuntimeMenu("Fading").IsOff(); }, 60);
    // Target has a fade of its own, so at this point it is only enabled. It counts as on some
    // frames later, which the last check waits for.
    EXPECT_TRUE(w.RuntimeMenu("Target").IsEnabled());
    w.driver().Run(30);
    EXPECT_TRUE(w.RuntimeMenu("Target").IsOn());
}

TEST(MenuButtons, AScrollButtonShowsOnlyWhileItCanScroll) {
    MenusWorld w;
    Menu menu = MakeMenu(0, "Saves", AppearType::Manual, {});
    auto list = std::make_unique<ScrollingList>();
    list->title = "List";
    menu.elements.push_back(std::move(list));
    auto next = Button(1, "Next", Kelv_ButtonClickType::OffsetElementSlot);
    next->inventoryBoxTitle = "List";
    next->shiftInventory = Kelv_ShiftInventory::ShiftNext;
    next->onlyShowWhenEffective = true;
    // Three steps from offset 0 lead to 3, exactly the furthest offset of a list with 5 entries
    // that shows 2.
    next->shiftAmount = 3;
    menu.elements.push_back(std::move(next));
    // No direction or amount is set on this button, so it scrolls by the defaults, and the end of
    // the test relies on the default direction being backwards.
    auto previous = Button(2, "Previous", Kelv_ButtonClickType::OffsetElementSlot);
    previous->inventoryBoxTitle = "List";
    menu.elements.push_back(std::move(previous));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    w.RuntimeMenu("Saves").TurnOn(false);
    // The button's visibility is brought up to date as frames run, so a couple of them pass before
    // it is read, here and after each click.
    w.driver().Run(2);
    MenuElement& shown = *w.RuntimeMenu("Saves").GetElementWithName("Next");
    ASSERT_TRUE(shown.isVisible);
    w.menus().SimulateClick("Saves", "Next", 0);
    w.driver().Run(2);
    EXPECT_EQ(w.RuntimeMenu("Saves").GetElementWithName("List")->offset, 3) << "at most count - shown";
    // At offset 3 the list answers that it cannot go on, since 3 + 2 is not below 5, and Next
    // hides itself.
    EXPECT_FALSE(shown.isVisible);
    w.menus().SimulateClick("Saves", "Previous", 0);
    w.driver().Run(2);
    // Scrolling back brings the offset below 3, so Next has something to do again and returns.
    EXPECT_TRUE(shown.isVisible);
}

TEST(MenuLabels, AMissingVariableWarnsAndKeepsTheText) {
    MenusWorld w;
    Menu menu = MakeMenu(0, "HUD", AppearType::Manual, {});
    auto label = std::make_unique<MenuLabel>();
    label->title = "Score";
    label->labelType = Kelv_LabelType::GlobalVariable;
    // The test sets up no global variable with this ID, so the lookup has to fail.
    label->variableID = 77;
    menu.elements.push_back(std::move(label));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    auto& shown = static_cast<MenuLabel&>(*w.RuntimeMenu("HUD").GetElementWithName("Score"));
    // The text is planted before the menu comes on. If the failed lookup blanked the label, the
    // check below would find the 12 gone.
    shown.newLabel = "12";
    w.RuntimeMenu("HUD").TurnOn(false);
    w.driver().Run(2);
    EXPECT_EQ(shown.newLabel, "12");
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning,
                                       "Label element 'Score' cannot display Global Variable 77 as it does not exist!"));
}

// A room object that stands for a menu button clicks it; after the menus are rebuilt it holds
// nothing and does nothing.
TEST(MenuLinks, InteractClicksTheElementUntilTheMenusAreRebuilt) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Inventory", AppearType::Manual, {"Open"}));
    w.Start();
    engine::GameObject* bag = engine::GameObject::Create("Bag", &engine::SceneManager::GetActiveScene());
    auto* link = bag->AddComponent<MenuLink>();
    // The link finds its element by these two names, so they are set before the first frame gives
    // it a chance to look.
    link->menuName = "Inventory";
    link->elementName = "Open";
    w.driver().Step();
    link->Interact();
    EXPECT_EQ(w.Element("Inventory", "Open").clickedSlots, std::vector<int>{0});
    w.menus().RebuildMenus();
    link->Interact();
    // The element is looked up anew here, so this is the one made by the rebuild. A link that
    // searched by name again would have clicked it.
    EXPECT_TRUE(w.Element("Inventory", "Open").clickedSlots.empty()) << "the new menus were not clicked";
    EXPECT_FALSE(link->IsVisible());
}

// ---- menu actions ----

ActionMenuState ChangeState(MenuChangeType type, std::string menu, std::string element = {}) {
    // Builds a ready-to-run action. The names are filled in before AssignValues so that it works
    // on the final ones, and the element may be left out for changes to a whole menu.
    ActionMenuState action;
    action.changeType = type;
    action.menuToChange = std::move(menu);
    action.elementToChange = std::move(element);
    action.AssignValues(nullptr);
    return action;
}

TEST(MenuActions, ChangeState) {
    MenusWorld w;
    Menu pause = MakeMenu(0, "Pause", AppearType::Manual, {"Resume"});
    pause.fadeSpeed = 0.5f;
    w.manager->menus.push_back(std::move(pause));
    w.manager->menus.push_back(MakeMenu(1, "Loading", AppearType::WhileLoading));
    w.Start();

    ActionMenuState onLoading = ChangeState(MenuChangeType::TurnOnMenu, "Loading");
    // Run returns the time the list should wait, so 0 means go on at once. A WhileLoading menu is
    // governed by its appear type and cannot be turned on by hand, hence the warning.
    EXPECT_EQ(onLoading.Run(), 0);
    EXPECT_TRUE(w.RuntimeMenu("Loading").IsOff());
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "did you mean 'Unlock Menu'?"));

    // With doFade and willWait the list waits for the menu's transition.
    ActionMenuState on = ChangeState(MenuChangeType::TurnOnMenu, "Pause");
    on.doFade = on.willWait = true;
    // The first Run starts the fade and returns its length, the menu's 0.5 seconds. The second
    // finds the action already running, returns 0 and clears isRunning, which is how the list
    // knows that the action is done.
    EXPECT_FLOAT_EQ(on.Run(), 0.5f);
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsFadingIn());
    EXPECT_EQ(on.Run(), 0);
    EXPECT_FALSE(on.isRunning);

    ActionMenuState hide = ChangeState(MenuChangeType::HideMenuElement, "Pause", "Resume");
    hide.Run();
    EXPECT_FALSE(w.RuntimeMenu("Pause").GetElementWithName("Resume")->isVisible);
    // Resume is the menu's only element, so hiding it must leave the visible list empty at once,
    // without a frame.
    EXPECT_TRUE(w.RuntimeMenu("Pause").visibleElements.empty());

    ActionMenuState lock = ChangeState(MenuChangeType::LockMenu, "Pause");
    // No frame has passed since the fade-in began, so the lock meets a menu in mid-transition and
    // has to turn it off outright.
    lock.Run();
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOff());
    // The result does not say whether the menu came on, so a caller that needs to know must ask
    // IsOn.
    EXPECT_TRUE(w.RuntimeMenu("Pause").TurnOn(false)) << "a locked menu answers true";
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOff()) << "and stays off";

    ActionMenuState missing = ChangeState(MenuChangeType::TurnOffMenu, "Nowhere");
    EXPECT_EQ(missing.Run(), 0);
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Could not find menu of name 'Nowhere'"));
}

TEST(MenuActions, SetJournalPageStaysWithinThePages) {
    MenusWorld w;
    Menu notebook = MakeMenu(0, "Notebook", AppearType::Manual, {"Buttons"});
    auto journal = std::make_unique<MenuJournal>();
    journal->SetID(1);
    journal->title = "Pages";
    journal->pages = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}};
    notebook.elements.push_back(std::move(journal));
    w.manager->menus.push_back(std::move(notebook));
    w.Start();
    auto& pages = static_cast<MenuJournal&>(*w.RuntimeMenu("Notebook").GetElementWithName("Pages"));
    struct Row {
        SetJournalPage how;
        int number;
        int shown;
    };
    // Pages are numbered from 1, so with four of them 9 is pulled down to 4, while 0 and -3 are
    // raised to 1. LastPage and FirstPage disregard the number. The rows run one after another on
    // the same journal, so each starts from the page the row before it left.
    const Row rows[] = {{SetJournalPage::SetHere, 9, 4}, {SetJournalPage::SetHere, 0, 1},
                        {SetJournalPage::SetHere, -3, 1}, {SetJournalPage::SetHere, 2, 2},
                        {SetJournalPage::LastPage, 0, 4},  {SetJournalPage::FirstPage, 0, 1}};
    for (const Row& row : rows) {
        ActionMenuJournal action;
        action.menuToChange = "Notebook";
        action.elementToChange = "Pages";
        action.setJournalPage = row.how;
        action.pageNumber = row.number;
        action.Run();
        EXPECT_EQ(pages.showPage, row.shown) << row.number;
    }
    // Buttons exists but is of another type. The action must check the type before using the
    // element as a journal, and warn instead.
    ActionMenuJournal notAJournal;
    notAJournal.menuToChange = "Notebook";
    notAJournal.elementToChange = "Buttons";
    notAJournal.Run();
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Buttons is not a journal!"));
}

TEST(MenuActions, SetInputBoxTextOnlyOnATextBox) {
    MenusWorld w;
    Menu form = MakeMenu(0, "Name", AppearType::Manual, {"OK"});
    auto box = std::make_unique<MenuInput>();
    box->SetID(1);
    box->title = "Box";
    form.elements.push_back(std::move(box));
    w.manager->menus.push_back(std::move(form));
    w.Start();
    ActionMenuSetInputBox set;
    set.menuName = "Name";
    set.elementName = "Box";
    set.newLabel = "Ada";
    set.Run();
    EXPECT_EQ(static_cast<MenuInput&>(*w.RuntimeMenu("Name").GetElementWithName("Box")).label, "Ada");
    // The same action now points at an element that is there but is not a text box. It is reported
    // just like a missing one.
    set.elementName = "OK";
    set.Run();
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Cannot find Element 'OK' within Menu 'Name'"));
}

TEST(MenuActions, CheckNumSlots) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Inventory", AppearType::Manual, {"Box"}));
    w.Start();
    w.Element("Inventory", "Box").numSlots = 2;
    struct Row {
        const char* element;
        IntCondition condition;
        int number;
        bool result;
    };
    // With two slots, 2 < 3 holds and 2 < 2 does not, so the comparison is strict. The last row
    // covers an element that is not found: counting it as 0 slots would make "not equal to 9"
    // true, but the check has to fail.
    const Row rows[] = {
        {"Box", IntCondition::LessThan, 3, true},  {"Box", IntCondition::LessThan, 2, false},
        {"Box", IntCondition::EqualTo, 2, true},   {"Box", IntCondition::MoreThan, 1, true},
        {"Box", IntCondition::NotEqualTo, 2, false}, {"Missing", IntCondition::NotEqualTo, 9, false},
    };
    for (const Row& row : rows) {
        ActionMenuSlotCheck check;
        check.menuToCheck = "Inventory";
        check.elementToCheck = row.element;
        check.intCondition = row.condition;
        check.numToCheck = row.number;
        EXPECT_EQ(check.CheckCondition(), row.result) << row.element << " " << row.number;
    }
}

}  // namespace
}  // namespace Kelv::test
