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
#include "menus/MenuLabel.h"

namespace Kelv::test {
namespace {

// A list of `count` entries showing `shown` of them from `offset`.
class ScrollingList : public MenuElement {
public:
    KELV_MENU_ELEMENT(ScrollingList)
    int count = 5;
    int shown = 2;
    bool CanBeShifted(Kelv_ShiftInventory type) const override {
        return type == Kelv_ShiftInventory::ShiftPrevious ? offset > 0 : offset + shown < count;
    }
    void Shift(Kelv_ShiftInventory type, int amount) override { ScrollOffset(type, shown, count, amount); }
};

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
    const SubscriptionId id = EventManager::OnMenuElementClick.Add([&](Menu*, MenuElement*, int, int) { ++clicks; });
    Menu& menu = w.RuntimeMenu("Pause");
    menu.TurnOn(false);
    ViriZeredoz::stateHandler()->StartCutscene();
    w.TapSlot("Pause", "Close");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(menu.IsOn());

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
    static_cast<MenuButton&>(*fading.elements[0]).switchMenuTitle = "Target";
    w.manager->menus.push_back(std::move(fading));
    w.manager->menus.push_back(MakeMenu(1, "Plain", AppearType::Manual));
    Menu target = MakeMenu(2, "Target", AppearType::Manual);
    target.fadeSpeed = 0.25f;
    w.manager->menus.push_back(std::move(target));
    w.Start();
    w.RuntimeMenu("Fading").TurnOn(false);
    w.RuntimeMenu("Plain").TurnOn(false);
    w.menus().SimulateClick("Fading", "Go", 0);
    EXPECT_TRUE(w.RuntimeMenu("Plain").IsOff());
    EXPECT_TRUE(w.RuntimeMenu("Fading").IsFadingOut());
    EXPECT_TRUE(w.RuntimeMenu("Target").IsOff());
    w.driver().RunUntil([&] { return w.RuntimeMenu("Fading").IsOff(); }, 60);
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
    next->shiftAmount = 3;
    menu.elements.push_back(std::move(next));
    auto previous = Button(2, "Previous", Kelv_ButtonClickType::OffsetElementSlot);
    previous->inventoryBoxTitle = "List";
    menu.elements.push_back(std::move(previous));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    w.RuntimeMenu("Saves").TurnOn(false);
    w.driver().Run(2);
    MenuElement& shown = *w.RuntimeMenu("Saves").GetElementWithName("Next");
    ASSERT_TRUE(shown.isVisible);
    w.menus().SimulateClick("Saves", "Next", 0);
    w.driver().Run(2);
    EXPECT_EQ(w.RuntimeMenu("Saves").GetElementWithName("List")->offset, 3) << "at most count - shown";
    EXPECT_FALSE(shown.isVisible);
    w.menus().SimulateClick("Saves", "Previous", 0);
    w.driver().Run(2);
    EXPECT_TRUE(shown.isVisible);
}

TEST(MenuLabels, AMissingVariableWarnsAndKeepsTheText) {
    MenusWorld w;
    Menu menu = MakeMenu(0, "HUD", AppearType::Manual, {});
    auto label = std::make_unique<MenuLabel>();
    label->title = "Score";
    label->labelType = Kelv_LabelType::GlobalVariable;
    label->variableID = 77;
    menu.elements.push_back(std::move(label));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    auto& shown = static_cast<MenuLabel&>(*w.RuntimeMenu("HUD").GetElementWithName("Score"));
    shown.newLabel = "12";
    w.RuntimeMenu("HUD").TurnOn(false);
    w.driver().Run(2);
    EXPECT_EQ(shown.newLabel, "12");
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning,
                                       "Label element 'Score' cannot display Global Variable 77 as it does not exist!"));
}

// ---- menu actions ----

ActionMenuState ChangeState(MenuChangeType type, std::string menu, std::string element = {}) {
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
    EXPECT_EQ(onLoading.Run(), 0);
    EXPECT_TRUE(w.RuntimeMenu("Loading").IsOff());
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "did you mean 'Unlock Menu'?"));

    // With doFade and willWait the list waits for the menu's transition.
    ActionMenuState on = ChangeState(MenuChangeType::TurnOnMenu, "Pause");
    on.doFade = on.willWait = true;
    EXPECT_FLOAT_EQ(on.Run(), 0.5f);
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsFadingIn());
    EXPECT_EQ(on.Run(), 0);
    EXPECT_FALSE(on.isRunning);

    ActionMenuState hide = ChangeState(MenuChangeType::HideMenuElement, "Pause", "Resume");
    hide.Run();
    EXPECT_FALSE(w.RuntimeMenu("Pause").GetElementWithName("Resume")->isVisible);
    EXPECT_TRUE(w.RuntimeMenu("Pause").visibleElements.empty());

    ActionMenuState lock = ChangeState(MenuChangeType::LockMenu, "Pause");
    lock.Run();
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOff());
    EXPECT_TRUE(w.RuntimeMenu("Pause").TurnOn(false)) << "a locked menu answers true";
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOff()) << "and stays off";

    ActionMenuState missing = ChangeState(MenuChangeType::TurnOffMenu, "Nowhere");
    EXPECT_EQ(missing.Run(), 0);
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Could not find menu of name 'Nowhere'"));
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
