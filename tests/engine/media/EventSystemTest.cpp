#include <gtest/gtest.h>

#include <vector>

#include "MediaTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/media/Button.h"
#include "engine/media/EventSystem.h"
#include "engine/media/PointerEvents.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text.h"
#include "engine/media/Texture.h"

namespace media_test {
namespace {

using engine::Button;
using engine::PointerEventData;
using engine::Vector2;

const Vector2 kCentre{360, 640};

// Records every pointer event it receives as "<object>.<event>".
class PointerProbe : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { Trace().push_back(GetName() + "." + what); }
};

class UpdateProbe : public engine::Component {
public:
    void Update() override { Trace().push_back("Update"); }
};

class EventSystemTest : public MediaTest {
protected:
    // An interactable button whose clicks are traced as "<name>.click".
    Button* MakeButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
        engine::Image* image = MakeImage(parent, name, size, position);
        auto* button = image->gameObject().AddComponent<Button>();
        button->AddListener(engine::ButtonEvent::Click, [name] { Trace().push_back(name + ".click"); });
        return button;
    }
    std::vector<std::string> Clicks() {
        std::vector<std::string> out;
        for (const std::string& e : TakeTrace()) {
            if (e.ends_with(".click")) out.push_back(e);
        }
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(EventSystemTest, TapOnOverlappingElementsHitsTheFrontOne) {
    engine::Canvas* back = MakeCanvas("Back", 0);
    engine::Canvas* front = MakeCanvas("Front", 5);
    MakeButton(back->gameObject(), "Early", {200, 200});
    MakeButton(back->gameObject(), "Late", {200, 200});  // later sibling: in front within its canvas
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Late.click"});

    // A canvas with a higher sortingOrder is in front even though it holds an earlier object.
    Button* top = MakeButton(front->gameObject(), "Top", {50, 50});
    front->transform().SetAsFirstSibling();
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Top.click"});

    // Lower it below the other canvas: the back canvas's front element takes the tap again.
    front->sortingOrder = -1;
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Late.click"});
    (void)top;
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClick) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->gameObject(), "A", {100, 100})->gameObject().AddComponent<PointerProbe>();
    Click(kCentre, kCentre + Vector2(300, 0));
    EXPECT_EQ(TakeTrace(), (Strings{"A.enter", "A.down", "A.exit", "A.up"}));

    // Press outside and release over it: no click either.
    Click(kCentre + Vector2(300, 0), kCentre);
    EXPECT_EQ(TakeTrace(), (Strings{"A.enter"}));
}

// Records the click count of each click it receives.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override { counts.push_back(data.clickCount); }
    std::vector<int> counts;
};

// Presses on the same object within 0.3 s of the last count up; a slower press, or one on another
// object, starts again from 1.
TEST_F(EventSystemTest, QuickPressesOnOneObjectCountUpAndAPauseOrAnotherObjectStartsAgain) {
    engine::Canvas* canvas = MakeCanvas();
    auto* left =
        MakeImage(canvas->gameObject(), "Left", {100, 100}, {-200, 0})->gameObject().AddComponent<ClickCounter>();
    auto* right =
        MakeImage(canvas->gameObject(), "Right", {100, 100}, {200, 0})->gameObject().AddComponent<ClickCounter>();
    const Vector2 atLeft = kCentre + Vector2(-200, 0);
    Click(atLeft);
    Click(atLeft);  // 0.04 s after the first press
    Click(atLeft);
    Step(15);  // 0.3 s: too slow for a double click
    Click(atLeft);
    Click(kCentre + Vector2(200, 0));
    Click(atLeft);
    Click(atLeft);
    EXPECT_EQ(left->counts, (std::vector<int>{1, 2, 3, 1, 1, 2}));
    EXPECT_EQ(right->counts, (std::vector<int>{1}));
}

TEST_F(EventSystemTest, NonInteractableButtonIsNotHit) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->gameObject(), "Behind", {300, 300});
    Button* locked = MakeButton(canvas->gameObject(), "Locked", {100, 100});
    locked->interactable = false;
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Behind.click"});

    // A label inside a locked button cannot be used to reach it either.
    auto* label = MakeRect(locked->gameObject(), "Label", {100, 100})->gameObject().AddComponent<engine::Text>();
    label->raycastTarget = true;
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Behind.click"});
    EXPECT_FALSE(locked->Press());

    // Made interactable while pressed elsewhere: clicks again.
    locked->SetInteractable(true);
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"Locked.click"});
}

TEST_F(EventSystemTest, ClickIsDispatchedBeforeAnyUpdate) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->gameObject(), "B", {100, 100});
    engine::GameObject::Create("Script")->AddComponent<UpdateProbe>();
    Mouse(kCentre, true);
    Step();
    TakeTrace();
    Mouse(kCentre, false);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"B.click", "Update"}));
}

TEST_F(EventSystemTest, TouchZeroIsThePointer) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->gameObject(), "B", {100, 100})->gameObject().AddComponent<PointerProbe>();
    Finger(engine::TouchPhase::Began, kCentre);
    Step();
    Finger(engine::TouchPhase::Moved, kCentre + Vector2(10, 0));
    Step();
    Finger(engine::TouchPhase::Ended, kCentre + Vector2(10, 0));
    Step();
    // A finger enters when it lands and exits when it lifts.
    EXPECT_EQ(TakeTrace(), (Strings{"B.enter", "B.down", "B.up", "B.click", "B.click", "B.exit"}));

    // Only touch 0 counts: a second finger on the button while the first rests elsewhere does nothing.
    engine::RawInput raw;
    raw.touches = {{0, engine::TouchPhase::Began, {10, 10}}, {1, engine::TouchPhase::Began, kCentre}};
    engine::Input::SetRawInput(raw);
    Step();
    raw.touches = {{0, engine::TouchPhase::Ended, {10, 10}}, {1, engine::TouchPhase::Ended, kCentre}};
    engine::Input::SetRawInput(raw);
    Step();
    EXPECT_EQ(Clicks(), Strings{});
}

TEST_F(EventSystemTest, HoverMovesWithTheMouseAndHandlersAreFoundOnParents) {
    engine::Canvas* canvas = MakeCanvas();
    canvas->gameObject().AddComponent<PointerProbe>();
    engine::Image* left = MakeImage(canvas->gameObject(), "L", {100, 100}, {-100, 0});
    engine::Image* right = MakeImage(canvas->gameObject(), "R", {100, 100}, {100, 0});
    left->gameObject().AddComponent<PointerProbe>();
    right->gameObject().AddComponent<PointerProbe>();
    engine::Image* icon = MakeImage(right->gameObject(), "Icon", {20, 20});  // no handler of its own

    Mouse(kCentre + Vector2(-100, 0), false);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"L.enter", "Canvas.enter"}));
    Mouse(kCentre + Vector2(100, 0), false);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"L.exit", "R.enter"}));  // the shared canvas stays entered
    Mouse(kCentre + Vector2(300, 300), false);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"R.exit", "Canvas.exit"}));

    // A click on the icon goes to the nearest ancestor with a click handler.
    Click(kCentre + Vector2(100, 0));
    Strings trace = TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "R.click"), trace.end());
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "Canvas.click"), trace.end());
    (void)icon;
}

TEST_F(EventSystemTest, OnlyVisibleRaycastTargetsAreHit) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->gameObject(), "B", {100, 100});
    auto* label = MakeRect(canvas->gameObject(), "Label", {100, 100})->gameObject().AddComponent<engine::Text>();
    engine::Image* hidden = MakeImage(canvas->gameObject(), "Hidden", {100, 100});
    engine::Image* disabled = MakeImage(canvas->gameObject(), "Disabled", {100, 100});
    engine::Image* ignored = MakeImage(canvas->gameObject(), "Ignored", {100, 100});
    hidden->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    ignored->raycastTarget = false;
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{"B.click"});
    (void)label;

    // A hidden canvas hides everything on it.
    canvas->gameObject().SetActive(false);
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{});
}

TEST_F(EventSystemTest, EventSystemIsCreatedOnDemandAndReportsPointerAndSelection) {
    Step();
    EXPECT_EQ(engine::GameObject::Find("EventSystem"), nullptr);  // no UI, no event system
    engine::Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas->gameObject(), "B", {100, 100});
    Mouse(kCentre, false);
    Step();
    engine::GameObject* esObject = engine::GameObject::Find("EventSystem");
    ASSERT_NE(esObject, nullptr);
    engine::EventSystem* es = engine::EventSystem::current();
    ASSERT_EQ(es, esObject->GetComponent<engine::EventSystem>());
    EXPECT_TRUE(es->IsPointerOverUI());
    ASSERT_EQ(es->currentRaycast().size(), 1u);
    EXPECT_EQ(es->currentRaycast()[0].gameObject.Get(), &button->gameObject());

    Click(kCentre);
    EXPECT_TRUE(button->IsSelected());
    Click({10, 10});  // pressing nothing clears the selection
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(es->IsPointerOverUI());

    // A disabled event system processes nothing and no second one appears.
    es->SetEnabled(false);
    TakeTrace();
    Click(kCentre);
    EXPECT_EQ(Clicks(), Strings{});
    EXPECT_EQ(engine::EventSystem::current(), es);
}

TEST_F(EventSystemTest, ButtonVisualsFollowThePointer) {
    engine::Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas->gameObject(), "B", {100, 100});
    engine::Image* image = button->image();
    ASSERT_NE(image, nullptr);
    engine::Texture texture("Atlas", "", 64, 64);
    engine::Sprite pressedSprite("Pressed", &texture, {0, 0, 32, 32});
    engine::Sprite* pressed = &pressedSprite;
    button->transition = engine::ButtonTransition::SpriteSwap;
    button->SetPressedSprite(pressed);
    Mouse(kCentre, true);
    Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->overrideSprite, pressed);
    Mouse(kCentre, false);
    Step();
    EXPECT_EQ(image->overrideSprite, nullptr);

    button->transition = engine::ButtonTransition::ColorTint;
    button->interactable = false;  // a plain write shows at the next UI pass
    Step();
    EXPECT_EQ(image->tintColor, button->colors.disabledColor);
    button->gameObject().SetActive(false);
    EXPECT_EQ(image->tintColor, engine::Color::white());
}

TEST_F(EventSystemTest, ButtonFindsItsLabel) {
    engine::Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas->gameObject(), "B", {100, 100});
    EXPECT_EQ(button->GetText(), nullptr);
    auto* label = MakeRect(button->gameObject(), "Label", {100, 100})->gameObject().AddComponent<engine::Text>();
    EXPECT_EQ(button->GetText(), label);
    EXPECT_EQ(button->targetGraphic.Get(), button->image());
}

// Frames without pointer input reuse the last hits: what vanished from under a resting pointer
// is left at once; what appears under it is entered when the pointer next moves.
TEST_F(EventSystemTest, ARestingPointerLeavesWhatVanishesFromUnderIt) {
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* image = MakeImage(canvas->gameObject(), "L", {100, 100});
    image->gameObject().AddComponent<PointerProbe>();
    Mouse(kCentre, false);
    Step();
    EXPECT_EQ(TakeTrace(), Strings{"L.enter"});
    Step(3);
    EXPECT_EQ(TakeTrace(), Strings{});

    // An inactive object's handlers hear nothing, but it is no longer hovered.
    image->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverUI());

    image->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(TakeTrace(), Strings{});
    Mouse(kCentre + Vector2(1, 0), false);
    Step();
    EXPECT_EQ(TakeTrace(), Strings{"L.enter"});
}

// A press always raycasts the hierarchy as it is now: moved, reparented and resized elements
// are hit where they are drawn.
TEST_F(EventSystemTest, TapsHitElementsWhereTheHierarchyPutThemLast) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* left = MakeRect(canvas->gameObject(), "Left", {200, 200}, {-200, 0});
    engine::RectTransform* right = MakeRect(canvas->gameObject(), "Right", {200, 200}, {200, 0});
    Button* button = MakeButton(left->gameObject(), "B", {50, 50});
    Click(kCentre + Vector2(-200, 0));
    EXPECT_EQ(Clicks(), Strings{"B.click"});

    button->transform().SetParent(&right->transform(), false);
    Click(kCentre + Vector2(-200, 0));
    EXPECT_EQ(Clicks(), Strings{});
    Click(kCentre + Vector2(200, 0));
    EXPECT_EQ(Clicks(), Strings{"B.click"});

    right->SetAnchoredPosition({200, 300});
    Click(kCentre + Vector2(200, 300));
    EXPECT_EQ(Clicks(), Strings{"B.click"});
    button->GetComponent<engine::RectTransform>()->sizeDelta = {10, 10};
    Click(kCentre + Vector2(215, 300));
    EXPECT_EQ(Clicks(), Strings{});
}

// Enabled buttons are kept in a list for the per-frame visual pass; taking one out must not
// lose another, and one enabled again is back in it.
TEST_F(EventSystemTest, EveryEnabledButtonKeepsItsVisualPass) {
    engine::Canvas* canvas = MakeCanvas();
    Button* a = MakeButton(canvas->gameObject(), "A", {50, 50}, {-100, 0});
    Button* b = MakeButton(canvas->gameObject(), "B", {50, 50}, {0, 0});
    Button* c = MakeButton(canvas->gameObject(), "C", {50, 50}, {100, 0});
    Step();
    a->gameObject().SetActive(false);
    for (Button* button : {b, c}) button->interactable = false;
    Step();
    EXPECT_EQ(b->image()->tintColor, b->colors.disabledColor);
    EXPECT_EQ(c->image()->tintColor, c->colors.disabledColor);
    a->gameObject().SetActive(true);
    a->interactable = false;
    Step();
    EXPECT_EQ(a->image()->tintColor, a->colors.disabledColor);
    engine::Object::DestroyImmediate(&b->gameObject());
    c->interactable = true;
    Step();
    EXPECT_EQ(c->image()->tintColor, c->colors.normalColor);
}

// The first event system of a scene in creation order, found again after it goes.
TEST_F(EventSystemTest, ASceneKeepsItsFirstEventSystem) {
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    auto* late = second->AddComponent<engine::EventSystem>();
    auto* early = first->AddComponent<engine::EventSystem>();
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    EXPECT_EQ(engine::EventSystem::ForScene(scene, false), early);
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(engine::EventSystem::ForScene(scene, false), late);
    engine::Object::Destroy(second);
    Step();
    EXPECT_EQ(engine::EventSystem::ForScene(scene, false), nullptr);
    engine::EventSystem* made = engine::EventSystem::ForScene(scene, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().GetName(), "EventSystem");
    EXPECT_EQ(engine::EventSystem::ForScene(scene, false), made);
}

}  // namespace
}  // namespace media_test
