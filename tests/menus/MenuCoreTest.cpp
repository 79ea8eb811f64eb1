// The menu core: transitions, pausing, the appear rules that depend on it, click routing and
// the saved menu state.

#include <gtest/gtest.h>

#include "MenusWorld.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"
#include "menus/MenuButton.h"
#include "save/MainData.h"

namespace Kelv::test {
namespace {

// The reversal is timed rather than read from a flag, because a fade that jumped back to zero
// would still report that it is fading in. Only the elapsed time shows where it went on from.
TEST(MenuTransition, ReversingAFadeContinuesFromWhereItIs) {
    MenusWorld w;
    Menu bar = MakeMenu(0, "Bar", AppearType::Manual);
    // The value is a duration in seconds, so a whole fade takes half a second. The expected time
    // at the end of the test is a share of it.
    bar.fadeSpeed = 0.5f;
    // The local menu is moved from here, so after Start the test works on the menu it looks up by
    // title.
    w.manager->menus.push_back(std::move(bar));
    w.Start();
    Menu& menu = w.RuntimeMenu("Bar");
    menu.TurnOn(false);
    ASSERT_TRUE(menu.IsOn());

    menu.TurnOff(true);
    // Frames advance in steps and need not land on 0.4 exactly, so the value reached is read into
    // `from` and the expectation is worked out from that.
    w.driver().RunUntil([&] { return menu.transitionProgress <= 0.4f; }, 60);
    EXPECT_TRUE(menu.IsFadingOut());
    const float from = menu.transitionProgress;
    menu.TurnOn(true);
    EXPECT_TRUE(menu.IsFadingIn());
    // (1 - from) of the half second is left.
    const float start = engine::Time::realtimeSinceStartup();
    w.driver().RunUntil([&] { return menu.IsOn(); }, 120);
    // With `from` at 0.4 the rest takes 0.6 * 0.5 = 0.3 seconds. A fade begun again from zero
    // would take 0.5, far outside the tolerance of about 0.033.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, (1 - from) * 0.5f, 2.0f / 60.0f);
}

// GetFadeProgress gives what is left of the transition after easing, so it falls as
// transitionProgress rises. The first half checks that number for each easing, the second how a
// pan turns it into pixels.
TEST(MenuTransition, EasingAndPanOffsets) {
    struct Row {
        PanMovement movement;
        engine::AnimationCurve curve;
        float progress;
        float remainder;
    };
    // Linear at 0.25 leaves 0.75, and Smooth at 0.5 leaves only 0.25. The custom curve's keys run
    // from time 0 to 2, so progress 0.5 has to be stretched to time 1, where the curve reads 0.5.
    // Read at time 0.5 it would give 0.25 and leave 0.75.
    const Row rows[] = {
        {PanMovement::Linear, {}, 0.25f, 0.75f},
        {PanMovement::Smooth, {}, 0.5f, 0.25f},
        {PanMovement::CustomCurve, engine::AnimationCurve::Linear(0, 0, 2, 1), 0.5f, 0.5f},
        // A curve without keys eases like Linear instead of reading keys it does not have.
        {PanMovement::CustomCurve, {}, 0.25f, 0.75f},
    };
    for (const Row& row : rows) {
        Menu menu;
        menu.panMovement = row.movement;
        menu.timeCurve = row.curve;
        menu.transitionProgress = row.progress;
        // The movement is printed as a number on failure. Both CustomCurve rows print the same
        // one, so the values in the message tell them apart.
        EXPECT_NEAR(menu.GetFadeProgress(), row.remainder, 1e-5f) << static_cast<int>(row.movement);
    }

    Menu pan;
    pan.transitionType = MenuTransition::Pan;
    pan.panMovement = PanMovement::Smooth;
    pan.panDirection = PanDirection::Left;
    pan.panDistance = 0.2f;
    pan.transitionProgress = 0.5f;
    // The menu stands alone here, without a world or frames. One direct call turns the progress
    // set above into panOffset.
    pan.UpdateTransition();
    // The pan distance is a share of the screen width, and Smooth has 0.25 of it left half-way.
    // That makes 0.2 * 0.25 = 0.05 of the width, negative because the menu lies to the left: -50
    // pixels on a screen 1000 wide.
    EXPECT_NEAR(pan.panOffset.x, -0.2f * 0.25f * static_cast<float>(engine::Screen::width()), 1e-3f);
    EXPECT_FLOAT_EQ(pan.panOffset.y, 0);
}

// A blocking pause menu and a gameplay bar: the bar fading out because of the pause must not
// unpause the game, and only the last blocking menu to close restores play.
TEST(MenuPausing, OnlyBlockingMenusPauseAndTheLastOneRestores) {
    MenusWorld w;
    Menu bar = MakeMenu(0, "Bar", AppearType::DuringGameplay);
    // The bar needs a real fade, so that its fade-out ends some frames after the pause has begun.
    // Without one there would be no late end that could disturb the pause.
    bar.fadeSpeed = 0.2f;
    Menu pause = MakeMenu(1, "Pause", AppearType::Manual);
    pause.pauseWhenEnabled = true;
    Menu options = MakeMenu(2, "Options", AppearType::Manual);
    options.pauseWhenEnabled = true;
    // This menu asks for a pause but is on during play itself. If its flag counted, the game would
    // pause as soon as it appeared and the first state check would fail.
    Menu nonBlocking = MakeMenu(3, "Gameplay", AppearType::DuringGameplay);
    nonBlocking.pauseWhenEnabled = true;
    w.manager->menus.push_back(std::move(bar));
    w.manager->menus.push_back(std::move(pause));
    w.manager->menus.push_back(std::move(options));
    w.manager->menus.push_back(std::move(nonBlocking));
    w.Start();
    w.driver().Run(30);
    ASSERT_TRUE(w.RuntimeMenu("Bar").IsOn());
    EXPECT_EQ(w.State(), GameState::Normal) << "a DuringGameplay menu never pauses";

    // No frame runs between turning the menu on and reading the state, so the pause has to take
    // hold inside TurnOn.
    w.RuntimeMenu("Pause").TurnOn(false);
    EXPECT_EQ(w.State(), GameState::Paused);
    // Enough frames for the bar to finish fading out, which is the moment at which a wrong count
    // of blocking menus would bring play back.
    w.driver().Run(30);
    EXPECT_TRUE(w.RuntimeMenu("Bar").IsOff());
    EXPECT_EQ(w.State(), GameState::Paused) << "the bar's fade-out ended the pause";

    // Options comes on before Pause goes off, so at least one blocking menu is on throughout. In
    // the other order the state would rightly return to Normal in between.
    w.RuntimeMenu("Options").TurnOn(false);
    w.RuntimeMenu("Pause").TurnOff(false);
    EXPECT_EQ(w.State(), GameState::Paused) << "another blocking menu is still on";
    // Now no blocking menu is left, and the state changes inside TurnOff, again without a frame.
    w.RuntimeMenu("Options").TurnOff(false);
    EXPECT_EQ(w.State(), GameState::Normal);
    // Nothing turns the bar on by hand. Its appear rule does so once the state is Normal, and the
    // frames leave time for its fade.
    w.driver().Run(30);
    EXPECT_TRUE(w.RuntimeMenu("Bar").IsOn());
}

// A pause menu on at start stops game time at once; its menus still take taps after the first
// frame, so such a game can be resumed.
TEST(MenuPausing, AGameStartingPausedStillTakesMenuTaps) {
    MenusWorld w;
    Menu title = MakeMenu(0, "Title", AppearType::Manual, {"NewGame"});
    title.pauseWhenEnabled = true;
    title.enabledOnStart = true;
    w.manager->menus.push_back(std::move(title));
    w.Start();
    // The rest of the test means nothing unless the game really starts paused, so this stops it
    // instead of going on.
    ASSERT_EQ(w.State(), GameState::Paused);
    // The handler goes on the running element, after Start. It closes its own menu without a fade,
    // so the click and the end of the pause can both be checked straight after the tap.
    w.Element("Title", "NewGame").onClick = [](Menu& menu) { menu.TurnOff(false); };
    w.TapSlot("Title", "NewGame");
    EXPECT_EQ(w.Element("Title", "NewGame").clickedSlots.size(), 1u);
    // Title is the only menu that pauses, so with it off the state must be Normal again.
    EXPECT_TRUE(w.RuntimeMenu("Title").IsOff());
    EXPECT_EQ(w.State(), GameState::Normal);
}

// Order in the list decides who is asked first: the last menu is in front. The checks on Back rely
// on both menus covering the tapped point, otherwise it would stay unclicked for the wrong reason.
TEST(MenuClicks, TheMenuListedLastIsServedFirstEvenWhenNotClickable) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Back", AppearType::Manual));
    w.manager->menus.push_back(MakeMenu(1, "Front", AppearType::Manual));
    w.Start();
    w.RuntimeMenu("Back").TurnOn(false);
    w.RuntimeMenu("Front").TurnOn(false);
    w.TapSlot("Front", "A");
    EXPECT_EQ(w.Element("Front", "A").clickedSlots.size(), 1u);
    EXPECT_TRUE(w.Element("Back", "A").clickedSlots.empty());

    // In a cutscene the front menu cannot be clicked, yet it still takes the tap.
    ViriZeredoz::stateHandler()->StartCutscene();
    w.TapSlot("Front", "A");
    // The count is still 1 from the first tap. A click accepted during the cutscene would make it
    // 2, and a tap that fell through would show up on Back below.
    EXPECT_EQ(w.Element("Front", "A").clickedSlots.size(), 1u);
    EXPECT_TRUE(w.Element("Back", "A").clickedSlots.empty());
}

// A click whose effect rebuilds every menu (a load, a reset) ends the routing pass safely.
TEST(MenuClicks, AClickThatRebuildsTheMenusEndsThePass) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Under", AppearType::Manual));
    w.manager->menus.push_back(MakeMenu(1, "Over", AppearType::Manual));
    w.Start();
    w.RuntimeMenu("Under").TurnOn(false);
    w.RuntimeMenu("Over").TurnOn(false);
    // The handle is made before the rebuild so that it can be seen to turn false. A plain
    // reference has no such test, which is why the menus are looked up again by title afterwards.
    MenuHandle handle(&w.RuntimeMenu("Over"));
    // The rebuild happens while the pass that delivered the click is still under way. That pass
    // must stop there, since the menus and elements it was walking through have been replaced.
    w.Element("Over", "A").onClick = [](Menu&) { ViriZeredoz::playerMenus()->RebuildMenus(); };
    w.TapSlot("Over", "A");
    EXPECT_FALSE(handle) << "a handle from before the rebuild";
    EXPECT_TRUE(w.Element("Under", "A").clickedSlots.empty());
    // Over was on before the rebuild, but the rebuilt menu is manual and not set to be on at
    // start, so it begins turned off.
    EXPECT_TRUE(w.RuntimeMenu("Over").IsOff());
}

// Pause is never turned on here, so a simulated click reaches an element by its names alone,
// whether or not its menu is showing.
TEST(MenuClicks, SimulatedClicks) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Pause", AppearType::Manual, {"Resume"}));
    w.Start();
    PlayerMenus& menus = w.menus();
    // A wrong element in a known menu, then a known element in an unknown menu. Both calls must
    // return without clicking anything.
    menus.SimulateClick("Pause", "Missing", 0);
    menus.SimulateClick("Nowhere", "Resume", 0);
    EXPECT_TRUE(w.Element("Pause", "Resume").clickedSlots.empty());
    // A pending real click is set up first. The simulated click has to use it up, leaving the
    // mouse state Normal, or the same press could be served a second time.
    ViriZeredoz::playerInput()->mouseState = MouseState::SingleClick;
    menus.SimulateClick("Pause", "Resume", 2);
    // The slot number is handed to the element as given.
    EXPECT_EQ(w.Element("Pause", "Resume").clickedSlots, std::vector<int>{2});
    EXPECT_EQ(ViriZeredoz::playerInput()->GetMouseState(), MouseState::Normal);
}

TEST(MenuClicks, SlotsBeyondTheOnesInUseTakeNoTaps) {
    MenusWorld w;
    Menu list = MakeMenu(0, "List", AppearType::Manual);
    w.manager->menus.push_back(std::move(list));
    w.Start();
    Menu& menu = w.RuntimeMenu("List");
    CountingElement& element = w.Element("List", "A");
    // Three slots are in use only while the rectangle of the third is measured. The test then
    // drops to two, which leaves 0 and 1 as the valid indices and the measured spot outside them.
    element.numSlots = 3;
    menu.TurnOn(false);
    const engine::Rect third = element.GetSlotRectOnScreen(2);
    element.numSlots = 2;
    w.driver().Tap(third.center().x, third.center().y);
    // These frames give the tap time to arrive, so the empty list below means it was refused and
    // not merely still waiting.
    w.driver().Run(10);
    EXPECT_TRUE(element.clickedSlots.empty());
    // Slot 1 is the last one in use and marks the other side of the limit: it must still take its
    // tap.
    w.TapSlot("List", "A", 1);
    EXPECT_EQ(element.clickedSlots, std::vector<int>{1});
}

TEST(MenuSaving, SavedStringsAndTheirReading) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Pause", AppearType::Manual));
    // The IDs 0, 3 and 5 leave gaps on purpose. A string written with list positions would show 0,
    // 1 and 2 and fail the checks below.
    Menu second = MakeMenu(3, "Options", AppearType::Manual, {"Music", "Sound"});
    second.isLocked = true;
    second.elements[1]->isVisible = false;
    w.manager->menus.push_back(std::move(second));
    w.manager->menus.push_back(MakeMenu(5, "Bar", AppearType::DuringGameplay, {}));
    w.Start();
    PlayerMenus& menus = w.menus();
    EXPECT_EQ(menus.CreateMenuLockData(), "0:False|3:True|5:False");
    // Menus are separated by a bar and the elements of one menu by a plus sign. Bar has no
    // elements and is left out altogether instead of leaving an empty entry.
    EXPECT_EQ(menus.CreateElementVisibilityData(), "0:0=True|3:0=True+1=False");
    // Menu 5 is missing because its appear type decides when it shows, so a saved on or off would
    // have nothing to control.
    EXPECT_EQ(menus.CreateMenuVisibilityData(), "0:False|3:False") << "manually controlled menus only";

    MainData data;
    // Unparsable parts and unknown IDs are skipped one by one.
    data.menuLockData = "3:False|x:True|9:True|0";
    // The first entry turns Pause on. The second names a real menu with a value that is neither
    // True nor False, and must not keep the first from being applied.
    data.menuVisibilityData = "0:True|3:maybe";
    // This swaps the two Options elements: ID 1, Sound, becomes visible and ID 0, Music, hidden.
    // Element 7 does not exist, and the last part has no ID to split off.
    data.menuElementVisibilityData = "3:1=True+0=False+7=True|junk";
    menus.LoadMainData(data);
    // The lock saved as True above is lifted by the loaded False, although bad entries follow it
    // in the same string.
    EXPECT_FALSE(w.RuntimeMenu("Options").isLocked);
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOn());
    EXPECT_FALSE(w.RuntimeMenu("Pause").IsFading()) << "restored without a transition";
    EXPECT_TRUE(w.Element("Options", "Sound").isVisible);
    EXPECT_FALSE(w.Element("Options", "Music").isVisible);
    // Loading must also bring the menu's list of visible elements up to date, not just the flags.
    // Sound alone is left in it.
    EXPECT_EQ(w.RuntimeMenu("Options").visibleElements.size(), 1u);
}

TEST(MenuLookups, BeforeTheMenusAreBuiltALookupSaysSo) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Pause", AppearType::Manual));
    w.Start();
    PlayerMenus& menus = w.menus();
    // Emptying the list puts the lookup in the same position as a call made too early. Besides the
    // null result it must log an error, so that a call made too soon can be told from a misspelt
    // name.
    menus.menus.clear();
    EXPECT_EQ(menus.GetMenuWithName("Pause"), nullptr);
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Error, "before the Menus have been initialised"));
}

}  // namespace
}  // namespace Kelv::test

namespace Kelv::test {
namespace {

// Builds a button that cross-fades to the menu titled `to`. With `back` set, `to` is only the
// fallback for when no opener is known. It returns the base type so that the result can go
// straight into a menu's element list, and sets a slot size so that taps have something to hit.
std::unique_ptr<MenuElement> CrossfadeButton(int id, std::string title, std::string to, bool back = false) {
    auto button = std::make_unique<MenuButton>();
    button->SetID(id);
    button->title = std::move(title);
    button->buttonClickType = Kelv_ButtonClickType::Crossfade;
    button->switchMenuTitle = std::move(to);
    button->backToOpener = back;
    button->slotSize = {40, 5};
    return button;
}

// Options opened from the title screen goes back there, and from the pause menu back to it;
// a Back whose menu was turned on without a cross-fade takes its designed menu.
TEST(MenuCrossfade, BackReturnsToTheMenuThatOpenedIt) {
    MenusWorld w;
    for (const char* opener : {"Title", "Pause"}) {
        // The two titles differ in their first letter, which picks ID 0 for Title and 1 for Pause.
        Menu menu = MakeMenu(opener[0] == 'T' ? 0 : 1, opener, AppearType::Manual, {});
        menu.pauseWhenEnabled = true;
        menu.elements.push_back(CrossfadeButton(0, "Options", "Options"));
        w.manager->menus.push_back(std::move(menu));
    }
    Menu options = MakeMenu(2, "Options", AppearType::Manual, {});
    options.pauseWhenEnabled = true;
    options.elements.push_back(CrossfadeButton(0, "Back", "Pause", true));
    w.manager->menus.push_back(std::move(options));
    w.Start();

    // Title comes round twice, with Pause between. The third round fails if the menu remembers
    // only its first opener, or keeps the one before.
    for (const std::string opener : {"Title", "Pause", "Title"}) {
        w.RuntimeMenu(opener).TurnOn(false);
        w.TapSlot(opener, "Options");
        ASSERT_TRUE(w.RuntimeMenu("Options").IsOn()) << opener;
        w.TapSlot("Options", "Back");
        EXPECT_TRUE(w.RuntimeMenu(opener).IsOn()) << "opened from " << opener;
        EXPECT_FALSE(w.RuntimeMenu("Options").IsEnabled());
        // Closes the opener so that the next round starts with no menu on.
        w.RuntimeMenu(opener).TurnOff(false);
    }
    // The last round left Title as the opener. Turning Options on directly has to clear that, so
    // Back leads to Pause, the menu set on the button.
    w.RuntimeMenu("Options").TurnOn(false);
    w.TapSlot("Options", "Back");
    EXPECT_TRUE(w.RuntimeMenu("Pause").IsOn());
    EXPECT_FALSE(w.RuntimeMenu("Title").IsEnabled());
}

}  // namespace
}  // namespace Kelv::test

namespace Kelv::test {
namespace {

TEST(MenuCanvas, CanvasMenusShowTheirCanvasAndFadeItsGroup) {
    // The skip ends the test here and shows its reason in the results, so the gap is listed and
    // not counted as a pass.
    GTEST_SKIP() << "needs the engine's CanvasGroup (opacity of a UI subtree) and canvas menus linking their "
                    "elements to controls by linkedUiID";
}

// Half-way through a Zoom about the centre the menu and its element are half their size about
// the same centre (with zoomElements; without, the element keeps its size), and taps follow; a
// menu placed past the screen's corner with fitWithinScreen stays on screen.
TEST(MenuLayout, ZoomScalesAboutItsAnchorAndFitWithinScreenKeepsMenusOnScreen) {
    MenusWorld w;
    Menu zoom = MakeMenu(0, "Zoom", AppearType::Manual, {"A"});
    zoom.transitionType = MenuTransition::Zoom;
    zoom.zoomElements = true;
    zoom.fadeSpeed = 1;
    w.manager->menus.push_back(std::move(zoom));
    Menu edge = MakeMenu(1, "Edge", AppearType::Manual, {"A"});
    edge.positionType = MenuPositionType::Manual;
    // The position lies almost at the right and upper edges, so a box placed there would spill
    // over unless it is moved.
    edge.manualPosition = {99, 1};
    edge.fitWithinScreen = true;
    w.manager->menus.push_back(std::move(edge));
    w.Start();

    Menu& menu = w.RuntimeMenu("Zoom");
    menu.TurnOn(false);
    const MenuElement& a = *menu.GetElementWithName("A");
    // Both rectangles are copied while the menu is fully on, because they are what the half-size
    // ones are compared with.
    const engine::Rect full = a.GetSlotRectOnScreen(0);
    const engine::Rect box = menu.rect;
    // The progress is set by hand, so the test does not depend on which frame happens to be
    // half-way. UpdateTransition then applies it to the layout.
    menu.transitionProgress = 0.5f;
    menu.UpdateTransition();
    const engine::Rect half = a.GetSlotRectOnScreen(0);
    EXPECT_NEAR(half.width, full.width * 0.5f, 0.01f);
    EXPECT_NEAR(half.center().x, full.center().x, 0.5f);
    EXPECT_NEAR(half.center().y, full.center().y, 0.5f);
    // At half size about the centre, a box from 0 to 100 covers only 25 to 75, so a point one
    // pixel inside the old corner now lies outside.
    EXPECT_FALSE(menu.IsPointInside({box.x + 1, box.y + 1})) << "the shrunk menu does not cover its old corner";
    EXPECT_TRUE(menu.IsPointInside(half.center()));
    // The flag is changed without another UpdateTransition, so the element's rectangle has to be
    // worked out from it at the moment it is asked for.
    menu.zoomElements = false;
    EXPECT_NEAR(a.GetSlotRectOnScreen(0).width, full.width, 0.01f);

    Menu& fitted = w.RuntimeMenu("Edge");
    fitted.TurnOn(false);
    const float width = static_cast<float>(engine::Screen::width());
    EXPECT_LE(fitted.rect.x + fitted.rect.width, width + 0.01f);
    EXPECT_GE(fitted.rect.y, 0);
    // The two checks above would also pass for a menu thrown back to the left edge. This one
    // demands that it stays in the right half.
    EXPECT_GT(fitted.rect.x, width * 0.5f) << "moved only as far as needed";
}

}  // namespace
}  // namespace Kelv::test
