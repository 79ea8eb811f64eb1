/*
 * Runs taps and direct calls against hotspots in a headless scene, then checks which interaction
 * list ran, which hotspot is active or last, and whether the interaction has ended. Each test
 * hands a scene builder to its own InputWorld. That builder runs when Open() loads the scene, so
 * settings can still be changed between the two steps, and pointers the builder fills are read
 * after Open(). Lists made by Logging write a known text to the log, and Logged searches for it,
 * so the log tells which use was chosen.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "actions/Interaction.h"
#include "actions/WaitActions.h"
#include "core/EventManager.h"
#include "engine/media/Button.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "input/CursorManager.h"
#include "input/PlayerInteraction.h"

namespace Kelv::test {
namespace {

// A scene list that logs `text` when it runs.
Interaction* Logging(engine::GameObject& on, const std::string& text) {
    auto* list = on.AddComponent<Interaction>();
    list->actionListType = ActionListType::RunInBackground;
    auto comment = std::make_unique<ActionComment>();
    comment->commentText = text;
    list->actions.push_back(std::move(comment));
    return list;
}

// The unqualified Button is the framework's hotspot button, not the canvas widget engine::Button
// that a later test adds. It refers to the list without owning it; the list belongs to the game
// object it was added to.
Button UseOf(Interaction* list) {
    Button b;
    b.interaction = engine::Ref<Interaction>(list);
    return b;
}

// Its first action starts another hotspot's interaction from inside this one.
class StartOther final : public Action {
public:
    // Not owned. It must be set before the list runs, because Run() passes it on as it is.
    Hotspot* other = nullptr;
    float Run() override {
        // This call is made while the outer UseHotspot is still running its list, so
        // PlayerInteraction is re-entered before the first interaction has finished.
        if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) interaction->UseHotspot(other, -1);
        return 0;
    }
    KELV_ACTION_CLONE(StartOther)
};

// The world is held by pointer because every test builds it with a different scene builder, which
// the InputWorld constructor takes.
class InteractionTest : public testing::Test {
protected:
    // Dereferences without a null check, so call it after Open() has built the scene.
    PlayerInteraction& interaction() { return *ViriZeredoz::playerInteraction(); }
    bool Logged(const std::string& text) { return world->driver().LogContains(text); }
    std::unique_ptr<InputWorld> world;
};

TEST_F(InteractionTest, ATapOnAHotspotRunsItsFirstUseInTheTapFrame) {
    world = std::make_unique<InputWorld>([](engine::Scene& scene) {
        Hotspot* vase = InputWorld::MakeHotspot(scene, "Vase", 200, 300);
        vase->provideUseInteraction = true;
        // The disabled button comes first in the list, so a choice made by position alone would
        // log "wrong button". Both lists sit on the same object and are told apart by their texts.
        Button disabled = UseOf(Logging(vase->gameObject(), "wrong button"));
        disabled.isDisabled = true;
        vase->useButtons = {disabled, UseOf(Logging(vase->gameObject(), "the vase wobbles"))};
        InputWorld::MakeHotspot(scene, "Plain", 500, 300);  // no interaction at all
    });
    world->Open();
    // The tap is queued and exactly one frame is stepped. A longer run could not show that the
    // list starts in the same frame as the tap.
    world->backend().QueueTap({200, 300});
    world->driver().Step();
    EXPECT_TRUE(Logged("the vase wobbles"));
    EXPECT_FALSE(Logged("wrong button"));
    EXPECT_EQ(interaction().GetActiveHotspot(), nullptr) << "without a player it is deselected first";
    EXPECT_EQ(interaction().GetLastHotspot()->gameObject().GetName(), "Vase");
    EXPECT_FALSE(interaction().IsInteracting());
    // Ten frames are about 0.17 s at 1/60 s each, longer than the 0.075 s in which a new tap is
    // ignored after the last one.
    world->driver().Run(10);
    world->driver().Tap(500, 300);
    // A hotspot with nothing to run still becomes the last hotspot, but must not leave an
    // interaction open.
    EXPECT_EQ(interaction().GetLastHotspot()->gameObject().GetName(), "Plain");
    EXPECT_FALSE(interaction().IsInteracting());
}

TEST_F(InteractionTest, ACanvasButtonOverAHotspotTakesTheTapAlone) {
    // Filled by the builder through a reference capture, so it stays null until Open() runs.
    engine::GameObject* marker = nullptr;
    world = std::make_unique<InputWorld>([&marker](engine::Scene& scene) {
        // The box covers x 210 to 510 and y 490 to 790. The 100-pixel button lies over its centre,
        // so one tap point can hit both and another can hit the box alone.
        Hotspot* box = InputWorld::MakeHotspot(scene, "Box", 360, 640, 300, 300);
        box->provideUseInteraction = true;
        box->useButtons = {UseOf(Logging(box->gameObject(), "the box opens"))};
        marker = engine::GameObject::Create("Clicked", &scene);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &scene);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Button", &scene);
        go->transform().SetParent(&canvas->transform(), false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {100, 100};
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        // A click calls SetActive on the marker with 0, which turns it off. The marker's state
        // therefore records the click without any callback code in the test.
        button->onClick.Add({engine::Ref<engine::GameObject>(marker), "GameObject", "SetActive", 0});
    });
    world->Open();
    world->driver().Tap(360, 640);  // the button's centre, over the box
    EXPECT_FALSE(marker->activeSelf()) << "the button was clicked";
    EXPECT_FALSE(Logged("the box opens"));
    // Beside the button the box answers, and at once: the button's press locked nothing out.
    world->driver().Tap(360, 760);
    EXPECT_TRUE(Logged("the box opens"));
}

TEST_F(InteractionTest, AnInteractionStartedFromInsideAnotherKeepsItsButton) {
    world = std::make_unique<InputWorld>([](engine::Scene& scene) {
        Hotspot* lever = InputWorld::MakeHotspot(scene, "Lever", 200, 300);
        Hotspot* door = InputWorld::MakeHotspot(scene, "Door", 500, 300);
        door->provideUseInteraction = true;
        // The door's list waits, so its interaction is still running when the lever's run ends.
        auto* doorList = Logging(door->gameObject(), "the door creaks");
        // Added after the logging action, so the door's text is written before the list begins to
        // wait.
        auto pause = std::make_unique<ActionPause>();
        pause->timeToPause = 1;
        doorList->actions.push_back(std::move(pause));
        door->useButtons = {UseOf(doorList)};
        // The number is only a mark by which the event handler below recognises this button. It is
        // set through useButtons because the hotspot's own element is the one handed out.
        door->useButtons[0].iconID = 7;
        lever->provideUseInteraction = true;
        auto* leverList = lever->gameObject().AddComponent<Interaction>();
        auto start = std::make_unique<StartOther>();
        start->other = door;
        leverList->actions.push_back(std::move(start));
        lever->useButtons = {UseOf(leverList)};
    });
    world->Open();
    // The lever's button has no list of the door's kind; the door's run must not be wiped by the
    // end of the lever's.
    Hotspot* lever = engine::GameObject::Find("Lever")->GetComponent<Hotspot>();
    bool doorButtonSeen = false;
    // The handler assigns rather than accumulates, so the last event for the door decides. If the
    // door's button had been cleared by then, b would be null or carry another iconID.
    EventManager::OnHotspotInteract.Add([&](Hotspot* h, Button* b) {
        if (h && h->gameObject().GetName() == "Door") doorButtonSeen = b && b->iconID == 7;
    });
    // No frame is stepped before the checks, so the lever's list, the nested call and the door's
    // first action must all happen inside this one call.
    interaction().UseHotspot(lever, -1);
    EXPECT_TRUE(Logged("the door creaks"));
    EXPECT_TRUE(doorButtonSeen);
    // The lever's run ends after the door's has begun, and that end must not put the lever back as
    // the last hotspot.
    EXPECT_EQ(interaction().GetLastHotspot()->gameObject().GetName(), "Door");
}

TEST_F(InteractionTest, AButtonWithoutAListEndsTheInteraction) {
    world = std::make_unique<InputWorld>([](engine::Scene& scene) {
        Hotspot* empty = InputWorld::MakeHotspot(scene, "Empty", 200, 300);
        empty->provideUseInteraction = true;
        // The hotspot offers a use, but its button refers to no list, so there is no list whose
        // end could close the interaction.
        empty->useButtons = {Button{}};
    });
    world->Open();
    world->driver().Tap(200, 300);
    EXPECT_FALSE(interaction().IsInteracting());
    // The game state is checked as well as the interaction flag, since a state left over from the
    // interaction would outlast it.
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Normal);
}

TEST_F(InteractionTest, DoubleTapModeSelectsFirstAndUsesOnTheSecondTap) {
    world = std::make_unique<InputWorld>([](engine::Scene& scene) {
        Hotspot* lamp = InputWorld::MakeHotspot(scene, "Lamp", 200, 300);
        lamp->provideUseInteraction = true;
        lamp->useButtons = {UseOf(Logging(lamp->gameObject(), "the lamp lights"))};
    });
    // The settings object exists as soon as the world is constructed, so the mode is in place
    // before the scene opens.
    world->settings->doubleTapHotspots = true;
    world->Open();
    world->driver().Tap(200, 300);
    // In this mode the first tap leaves the hotspot active, unlike the single-tap case, where it
    // is already deselected when its use runs.
    EXPECT_EQ(interaction().GetActiveHotspot()->gameObject().GetName(), "Lamp");
    EXPECT_FALSE(Logged("the lamp lights"));
    world->driver().Run(10);
    world->driver().Tap(200, 300);
    EXPECT_TRUE(Logged("the lamp lights"));
    world->driver().Run(10);
    // The lamp covers x 150 to 250 and y 250 to 350, so this point is well clear of it.
    world->driver().Tap(600, 1100);
    EXPECT_EQ(interaction().GetActiveHotspot(), nullptr) << "a tap elsewhere deselects";
}

TEST_F(InteractionTest, WithoutAUseATapExaminesWhenTheCursorSettingsSaySo) {
    world = std::make_unique<InputWorld>([](engine::Scene& scene) {
        Hotspot* book = InputWorld::MakeHotspot(scene, "Book", 200, 300);
        book->provideLookInteraction = true;
        book->lookButton = UseOf(Logging(book->gameObject(), "a dusty book"));
    });
    world->Open();
    world->driver().Tap(200, 300);
    // The same tap is made before and after the setting changes, which shows that having a look
    // interaction is not enough by itself.
    EXPECT_FALSE(Logged("a dusty book"));
    // Changed while the scene is open, so the setting has to be read when the tap is handled, not
    // stored at start-up.
    world->references->cursorManager->leftClickExamine = true;
    world->driver().Run(10);
    world->driver().Tap(200, 300);
    EXPECT_TRUE(Logged("a dusty book"));
}

TEST_F(InteractionTest, TheHotspotLayerDecidesWhatCanBeClickedWhileIsOnStaysTrue) {
    Hotspot* chest = nullptr;
    world = std::make_unique<InputWorld>(
        [&chest](engine::Scene& scene) { chest = InputWorld::MakeHotspot(scene, "Chest", 200, 300); });
    world->Open();
    // HotspotAtScreenPoint measures y from the bottom of the screen, whereas MakeHotspot takes it
    // from the top: 1280 - 300 = 980.
    const engine::Vector2 point{200, 1280 - 300};
    EXPECT_EQ(interaction().HotspotAtScreenPoint(point), chest);
    chest->TurnOff();
    EXPECT_EQ(interaction().HotspotAtScreenPoint(point), nullptr);
    EXPECT_FALSE(chest->IsOn());
    chest->TurnOn();
    EXPECT_EQ(interaction().HotspotAtScreenPoint(point), chest);
    chest->TurnOff(false);  // moved off the layer, not switched off by hand
    EXPECT_TRUE(chest->IsOn()) << "isOn is the last switch by hand";
}

}  // namespace
}  // namespace Kelv::test
