// Keys and controllers: moving the selection through a menu, pressing it, the "Select element"
// action, and typing into a selected text box.

#include <gtest/gtest.h>

#include "MenusWorld.h"
#include "actions/MenuActions.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/Input.h"
#include "menus/MenuInput.h"
#include "menus/MenuSlider.h"

namespace Kelv::test {
namespace {

using engine::KeyCode;

// Gives the tests known bindings: Return submits and the arrow keys form the two axes. The map is
// set through a static call, so it belongs to the engine and not to one menu or world.
void InstallNavigationInputs() {
    engine::InputMap map;
    map.buttons.push_back({"Submit", {KeyCode::Return}});
    map.axes.push_back({"Vertical", {KeyCode::Down}, {KeyCode::Up}, 0, 0});
    map.axes.push_back({"Horizontal", {KeyCode::Left}, {KeyCode::Right}, 0, 0});
    engine::Input::SetInputMap(map);
}

// The extra frames let the press be handled and come to an end before the caller looks at the
// result or sends the next key.
void PressKey(MenusWorld& w, KeyCode key) {
    w.driver().backend().QueueKeyPress(key, 1);
    w.driver().Run(3);
}

// Puts title and slot into one string, such as "A:0", so a single comparison covers both. A menu
// without a selection gives "none" and no slot number.
std::string Selection(const Menu& menu) {
    const MenuElement* e = menu.SelectedElement();
    return e ? e->title + ":" + std::to_string(menu.selected_slot) : "none";
}

// A paused menu of A, B (hidden) and C in front of a gameplay bar: keys drive the pause menu only,
// skip the hidden element, wrap, and Submit presses the selection.
TEST(MenuKeyboard, ArrowsMoveThroughTheFrontMenuAndSubmitPressesIt) {
    MenusWorld w;
    InstallNavigationInputs();
    w.manager->menus.push_back(MakeMenu(0, "Bar", AppearType::Manual, {"X"}));
    Menu pause = MakeMenu(1, "Pause", AppearType::Manual, {"A", "B", "C"});
    pause.pauseWhenEnabled = true;
    pause.elements[1]->isVisible = false;
    w.manager->menus.push_back(std::move(pause));
    w.Start();
    w.RuntimeMenu("Bar").TurnOn(false);
    // Not paused, touch screen: the keys do nothing to the bar.
    PressKey(w, KeyCode::Down);
    EXPECT_EQ(Selection(w.RuntimeMenu("Bar")), "none");

    Menu& menu = w.RuntimeMenu("Pause");
    menu.TurnOn(false);
    ASSERT_EQ(w.State(), GameState::Paused);
    EXPECT_TRUE(w.menus().KeyboardControlledMenu() == &menu);
    // The first Down finds no selection and takes A. From there Down passes over B to C and wraps
    // to A, while Up wraps back to C. Right and Left act like Down and Up here, as the last two
    // steps show.
    const std::pair<KeyCode, const char*> steps[] = {
        {KeyCode::Down, "A:0"}, {KeyCode::Down, "C:0"}, {KeyCode::Down, "A:0"},
        {KeyCode::Up, "C:0"},   {KeyCode::Right, "A:0"}, {KeyCode::Left, "C:0"},
    };
    for (const auto& [key, expected] : steps) {
        PressKey(w, key);
        EXPECT_EQ(Selection(menu), expected) << engine::KeyName(key);
    }
    EXPECT_EQ(Selection(w.RuntimeMenu("Bar")), "none");

    // The last step left C selected, so Submit must click slot 0 of C and nothing on A.
    PressKey(w, KeyCode::Return);
    EXPECT_EQ(w.Element("Pause", "C").clickedSlots, std::vector<int>{0});
    EXPECT_TRUE(w.Element("Pause", "A").clickedSlots.empty());

    // Held, a direction moves once at once and again after its repeat delay.
    auto hold = [&](double seconds) {
        w.driver().backend().SetKey(KeyCode::Down, true);
        w.driver().RunFor(seconds);
        w.driver().backend().SetKey(KeyCode::Down, false);
        // These frames let the release be noticed, otherwise two holds in a row would count as a
        // single long one.
        w.driver().Run(2);
    };
    menu.ClearSelection();
    // 0.3 seconds is shorter than the repeat delay, so there is only the immediate move, from no
    // selection to A.
    hold(0.3);
    EXPECT_EQ(Selection(menu), "A:0");
    // 0.5 seconds has room for exactly one repeat: A to C at once, then C to A. A second repeat
    // would end on C.
    hold(0.5);
    EXPECT_EQ(Selection(menu), "A:0") << "C, then A on the repeat";
}

TEST(MenuKeyboard, TurningOnSelectsTheFirstElementAndSlidersTakeLeftAndRight) {
    MenusWorld w;
    InstallNavigationInputs();
    Menu options = MakeMenu(0, "Options", AppearType::Manual, {"A"});
    options.pauseWhenEnabled = true;
    options.autoSelectFirstVisibleElement = true;
    // Volume is named as first choice although A stands before it in the list, so the selection
    // shows that the name wins over the order.
    options.firstSelectedElement = "Volume";
    auto slider = std::make_unique<MenuSlider>();
    slider->title = "Volume";
    slider->SetID(1);
    slider->amount = 0.5f;
    options.elements.push_back(std::move(slider));
    w.manager->menus.push_back(std::move(options));
    w.Start();
    Menu& menu = w.RuntimeMenu("Options");
    menu.TurnOn(false);
    EXPECT_EQ(Selection(menu), "Volume:0");
    auto& volume = dynamic_cast<MenuSlider&>(*menu.GetElementWithName("Volume"));
    PressKey(w, KeyCode::Right);
    // One press moves the slider by 0.02, from 0.5 to 0.52, and the two presses of Left below
    // bring it to 0.48. The selection must not move meanwhile, since a slider keeps these keys for
    // itself.
    EXPECT_NEAR(volume.amount, 0.52f, 1e-4f);
    PressKey(w, KeyCode::Left);
    PressKey(w, KeyCode::Left);
    EXPECT_NEAR(volume.amount, 0.48f, 1e-4f);
    EXPECT_EQ(Selection(menu), "Volume:0");

    // Hidden, the first choice falls back to the first element that takes a click.
    menu.TurnOff(false);
    // The element is hidden while the menu is off, so the choice has to be made afresh on the next
    // TurnOn and not carried over.
    menu.GetElementWithName("Volume")->SetVisible(false);
    menu.TurnOn(false);
    EXPECT_EQ(Selection(menu), "A:0");
}

TEST(MenuKeyboard, TheSelectElementActionSelectsByNameOrTheFirstAndRefusesHiddenOnes) {
    MenusWorld w;
    Menu pause = MakeMenu(0, "Pause", AppearType::Manual, {"A", "B", "Hidden"});
    pause.elements[2]->isVisible = false;
    w.manager->menus.push_back(std::move(pause));
    w.Start();
    Menu& menu = w.RuntimeMenu("Pause");
    menu.TurnOn(false);

    ActionMenuSelect select;
    select.menuName = "Pause";
    select.elementName = "B";
    select.Run();
    EXPECT_EQ(Selection(menu), "B:0");
    // B is selected at this point, so a refused request shows as an unchanged selection. The slot
    // number that is out of range below is judged the same way.
    select.elementName = "Hidden";
    select.Run();
    EXPECT_EQ(Selection(menu), "B:0");
    select.elementName = "B";
    select.slotIndex = 4;  // B has one slot
    select.Run();
    EXPECT_EQ(Selection(menu), "B:0");
    // The name B and slot 4 are still set from before, so this also shows that the flag overrides
    // both.
    select.selectFirstVisible = true;
    select.Run();
    EXPECT_EQ(Selection(menu), "A:0");
    EXPECT_FALSE(w.driver().LogContains("not available yet"));
}

// A tapped box takes every key from then on: letters in lower case, digits, Backspace by whole
// characters, the limit counted in characters, Return pressing its linked button; a tap on
// another element ends the typing.
TEST(MenuKeyboard, ATappedTextBoxTakesTypedKeysUntilATapElsewhere) {
    MenusWorld w;
    Menu menu = MakeMenu(0, "Name", AppearType::Manual, {"OK"});
    auto box = std::make_unique<MenuInput>();
    box->title = "Box";
    box->SetID(1);
    // The letter takes two bytes in UTF-8. Counting bytes would fill the limit of 4 too early, and
    // deleting by bytes could cut the letter in half.
    box->label = "é";
    box->characterLimit = 4;
    box->linkedButton = "OK";
    box->slotSize = {40, 5};
    menu.elements.push_back(std::move(box));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    w.RuntimeMenu("Name").TurnOn(false);
    auto& input = dynamic_cast<MenuInput&>(*w.RuntimeMenu("Name").GetElementWithName("Box"));

    PressKey(w, KeyCode::A);
    EXPECT_EQ(input.label, "é") << "keys before a tap type nothing";
    w.TapSlot("Name", "Box");
    EXPECT_TRUE(w.menus().SelectedInputBox() == &input);
    // The label starts with one character, so A, 7 and B bring it to the limit of four and C is
    // dropped.
    for (KeyCode key : {KeyCode::A, KeyCode::Alpha7, KeyCode::B, KeyCode::C}) PressKey(w, key);
    EXPECT_EQ(input.label, "éa7b");
    PressKey(w, KeyCode::Backspace);
    PressKey(w, KeyCode::Backspace);
    PressKey(w, KeyCode::Backspace);
    // Three presses remove b, 7 and a in turn, and the letter from the start is left whole.
    EXPECT_EQ(input.label, "é");

    PressKey(w, KeyCode::Return);
    // The linked button records slot 1 for Return, where a press through Submit in the arrow key
    // test records 0.
    EXPECT_EQ(w.Element("Name", "OK").clickedSlots, std::vector<int>{1});

    w.TapSlot("Name", "OK");
    EXPECT_EQ(w.menus().SelectedInputBox(), nullptr);
    PressKey(w, KeyCode::D);
    EXPECT_EQ(input.label, "é");
    EXPECT_FALSE(input.isSelected);
}

TEST(MenuKeyboard, ABoxStopsTakingKeysWhenItsMenuTurnsOff) {
    MenusWorld w;
    Menu menu = MakeMenu(0, "Name", AppearType::Manual, {});
    auto box = std::make_unique<MenuInput>();
    box->title = "Box";
    box->label = "";
    box->slotSize = {40, 5};
    menu.elements.push_back(std::move(box));
    w.manager->menus.push_back(std::move(menu));
    w.Start();
    Menu& runtime = w.RuntimeMenu("Name");
    runtime.TurnOn(false);
    w.TapSlot("Name", "Box");
    // The menu goes off while its box is still taking keys, with no tap elsewhere to end the
    // typing.
    runtime.TurnOff(false);
    PressKey(w, KeyCode::X);
    EXPECT_EQ(dynamic_cast<MenuInput&>(*runtime.GetElementWithName("Box")).label, "");
    // The box must be let go of altogether, not merely ignored while its menu is off.
    EXPECT_EQ(w.menus().SelectedInputBox(), nullptr);
}

TEST(MenuKeyboard, OnATouchScreenTheMissingOnScreenKeyboardIsNamed) {
    GTEST_SKIP() << "needs the platform's on-screen keyboard (engine Input: TouchScreenKeyboard) to type on a "
                    "phone without a hardware keyboard";
}

}  // namespace
}  // namespace Kelv::test
