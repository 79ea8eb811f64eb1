// The small scene scripts: pictures chosen from progress, endless swings and passes, lamps,
// effects, smoke over a UI element, and the swipe back with its gesture.

#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleWorld.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/SwipeGesture.h"
#include "engine/media/Tween.h"
#include "game/props/ParticleOn.h"
#include "game/props/PropsTypes.h"
#include "game/props/RotateAnimation.h"
#include "game/props/SetColor.h"
#include "game/props/SetOffset.h"
#include "game/props/SmokePosition.h"
#include "game/props/SpriteSwap.h"
#include "game/props/SwipeDetect.h"
#include "game/props/TyouMove.h"
#include "game/props/UICompatibility.h"
#include "support/TestHelpers.h"

namespace puzzle_test {
namespace {

using test_helpers::Warnings;

// Brings an angle into 0..360 so that equal turns compare equal: -10 becomes 350, and 370 becomes
// 730 and then 10.
float TurnZ(const engine::Transform& t) { return std::fmod(t.eulerAngles().z + 360.0f, 360.0f); }

// _nums and _sprites are paired by index. With variables 1 and 3 true the last match is index 2,
// so picture C wins over A; with none true the sprite from the scene stays.
TEST(SpriteSwapTest, TheLastTrueVariablePicksThePicture) {
    struct Case {
        const char* name;
        std::vector<int> trueVars;
        bool children;
        const char* own;    // picture shown by the object
        const char* child;  // and by its child
    };
    const Case cases[] = {
        {"none true keeps the scene's picture", {}, false, "Scene", "Scene"},
        {"two true: the later wins", {1, 3}, false, "C", "Scene"},
        {"children too", {2}, true, "B", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld w;
        // Only the name matters to these checks, so the sprites get a null pointer and an empty
        // rect.
        auto picture = [](const char* name) {
            return engine::Resources::Emplace<engine::Sprite>(name, nullptr, engine::Rect());
        };
        engine::Sprite* scene = picture("Scene");
        engine::GameObject* prop = engine::GameObject::Create("Poster");
        engine::GameObject* child = engine::GameObject::Create("Frame");
        child->transform().SetParent(&prop->transform());
        prop->AddComponent<engine::SpriteRenderer>()->sprite = scene;
        child->AddComponent<engine::SpriteRenderer>()->sprite = scene;
        auto* swap = prop->AddComponent<SpriteSwap>();
        swap->_sprites = {picture("A"), picture("B"), picture("C")};
        swap->_nums = {1, 2, 3};
        swap->isChildrenSprite = c.children;
        // Set before the first frame, because the picture is chosen when the component starts.
        for (int id : c.trueVars) PuzzleWorld::SetBool(id, true);
        w.Step();
        EXPECT_EQ(prop->GetComponent<engine::SpriteRenderer>()->sprite->GetName(), c.own);
        EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sprite->GetName(), c.child);
    }
}

// Variables 2 and 3 are true but have no picture. Both are passed over, the last usable one (A) is
// shown, and the two gaps give one warning together.
TEST(SpriteSwapTest, AVariableWithoutAPictureIsSkippedWithOneWarning) {
    PuzzleWorld w;
    // Clears earlier entries so that Warnings() counts only those of this test.
    engine::Log::Clear();
    auto* image = w.Piece("Sign")->gameObject().GetComponent<engine::Image>();
    auto* swap = image->gameObject().AddComponent<SpriteSwap>();
    swap->_sprites = {engine::Resources::Emplace<engine::Sprite>("A", nullptr, engine::Rect())};
    swap->_nums = {1, 2, 3};
    for (int id : {1, 2, 3}) PuzzleWorld::SetBool(id, true);
    w.Step();
    EXPECT_EQ(image->sprite->GetName(), "A");
    EXPECT_EQ(Warnings(), 1u);
}

TEST(EndlessMotionTest, SwingsGoBackAndForthAndPassesRestart) {
    PuzzleWorld w;
    engine::GameObject* pendulum = engine::GameObject::Create("Pendulum");
    auto* swing = pendulum->AddComponent<RotateAnimation>();
    swing->_value = 30;
    swing->_duration = 0.5f;
    // Linear easing makes the angle easy to predict: halfway through the 0.5 s swing it is half of
    // 30 degrees.
    swing->EaseType = engine::Ease::Linear;
    engine::GameObject* bird = engine::GameObject::Create("Bird");
    bird->transform().SetPosition({-2, 1, 0});
    auto* pass = bird->AddComponent<TyouMove>();
    pass->_destination = 2;
    pass->_duration = 1;

    // The pass eases with the default curve: x = -2 + 4 * (1 - (1 - t)^2).
    w.Step();    // Start
    // The starting frame counts as well, so 1 + 14 frames make 15, or 0.25 s. The pass is then at
    // -2 + 4 * (1 - 0.75^2) = -0.25 and the swing at 15 degrees.
    w.Step(14);  // 0.25 s in
    EXPECT_NEAR(TurnZ(pendulum->transform()), 15, 0.5f);
    EXPECT_NEAR(bird->transform().position().x, -0.25f, 0.01f);
    w.Step(15);  // 0.5 s: the end of the first swing
    EXPECT_NEAR(TurnZ(pendulum->transform()), 30, 0.01f);
    EXPECT_NEAR(bird->transform().position().x, 1, 0.01f);
    w.Step(30);  // 1 s: swung back; the pass is over and begins again from -2
    EXPECT_NEAR(TurnZ(pendulum->transform()), 0, 0.01f);
    EXPECT_NEAR(bird->transform().position().x, -2, 0.01f);
    // A quarter second into the second pass the bird is where it was in the first, so each pass
    // starts from the original position and not from where the last one ended.
    w.Step(15);
    EXPECT_NEAR(bird->transform().position().x, -0.25f, 0.01f);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 1);

    engine::Object::Destroy(pendulum);
    // Destroy() takes effect in the frame loop, so frames must pass before the swing's tween is
    // gone. A count of 1 also shows that restarting the pass leaves no old tweens behind.
    w.Step(2);
    EXPECT_EQ(engine::Tween::ActiveCount(), 1);  // only the pass is left
}

TEST(LampsAndEffectsTest, LightOnTintsWhiteAndTheEffectShowsAndPlays) {
    PuzzleWorld w;
    engine::GameObject* lamps = engine::GameObject::Create("Lamps");
    auto* lights = lamps->AddComponent<SetColor>();
    auto* lamp = engine::GameObject::Create("Lamp")->AddComponent<engine::SpriteRenderer>();
    lamp->color = {0.2f, 0.2f, 0.2f, 1};
    // The empty slot checks that LightOn() passes over missing sprites.
    lights->_sprites = {lamp, nullptr};
    lights->LightOn();
    EXPECT_EQ(lamp->color, engine::Color::white());

    engine::GameObject* sparkle = engine::GameObject::Create("Sparkle");
    sparkle->SetActive(false);
    auto* effect = lamps->AddComponent<ParticleOn>();
    effect->_particle = sparkle;
    effect->_sound = PuzzleWorld::Counted("Chime");
    // The two calls are checked together: after both, the hidden object is active and the sound
    // list has run exactly once.
    effect->GetNextObj();
    effect->RunAsset();
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(PuzzleWorld::Runs("Chime"), 1);
}

// Follows a UI position into the world. On a 720 by 1280 screen, 180 right and 320 down are half
// of each half-extent, so the smoke belongs at x = 2 + 0.5 * 2.8125 = 3.40625 and y = 1 - 0.5 * 5
// = -1.5.
TEST(SmokePositionTest, StandsOverTheElementThroughTheCanvasCamera) {
    PuzzleWorld w;
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform().SetPosition({2, 1, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    auto* canvas = w.canvas->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    engine::RectTransform* chimney = w.Piece("Chimney");
    chimney->anchoredPosition = {180, -320};  // a quarter of the screen right and down

    engine::GameObject* smoke = engine::GameObject::Create("Smoke");
    // Kept inactive until the canvas and rect are set, because the placing happens on activation;
    // no frame is stepped before the checks.
    smoke->SetActive(false);
    smoke->transform().SetPosition({0, 0, 7});
    auto* place = smoke->AddComponent<SmokePosition>();
    place->m_canvas = canvas;
    place->_rect = chimney;
    smoke->SetActive(true);
    // Half the view is 5 high and 5 * 720 / 1280 wide.
    EXPECT_NEAR(smoke->transform().position().x, 2 + 0.5f * 2.8125f, 1e-4f);
    EXPECT_NEAR(smoke->transform().position().y, 1 - 0.5f * 5, 1e-4f);
    EXPECT_FLOAT_EQ(smoke->transform().position().z, 0);
    // The logged point has the same x and y but depth 90, while the smoke ends at z 0, so the
    // depth is not taken over from the converted point.
    EXPECT_TRUE(w.driver().LogContains("(3.40625, -1.5, 90)"));
}

TEST(SmokePositionTest, WithoutACameraItStaysAndWarnsOnce) {
    PuzzleWorld w;
    engine::Log::Clear();
    engine::GameObject* smoke = engine::GameObject::Create("Smoke");
    smoke->SetActive(false);
    smoke->transform().SetPosition({1, 2, 3});
    auto* place = smoke->AddComponent<SmokePosition>();
    place->m_canvas = w.canvas->GetComponent<engine::Canvas>();  // an overlay: no camera
    place->_rect = w.Piece("Chimney");
    // Activated twice, so a warning given on every activation would be counted as 2.
    for (int i = 0; i < 2; ++i) {
        smoke->SetActive(true);
        smoke->SetActive(false);
    }
    EXPECT_EQ(smoke->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(Warnings(), 1u);
}

// At 60 frames a second the 0.5 s offset is about 30 frames: 20 are too few and 35 are enough.
TEST(SetOffsetTest, FiresTheAnimatorTriggerAfterTheOffset) {
    PuzzleWorld w;
    engine::GameObject* candle = engine::GameObject::Create("Candle");
    auto* animator = candle->AddComponent<engine::Animator>();
    candle->AddComponent<SetOffset>()->offset = 0.5f;
    w.Step(20);
    EXPECT_FALSE(animator->GetTrigger(SetOffset::kTrigger));
    w.Step(15);
    EXPECT_TRUE(animator->GetTrigger(SetOffset::kTrigger));
}

// The same wait without an animator: the component still counts as fired and logs once that there
// was nothing to start.
TEST(SetOffsetTest, WaitsTheOffsetOnGameTime) {
    PuzzleWorld w;
    auto* late = engine::GameObject::Create("Candle")->AddComponent<SetOffset>();
    late->offset = 0.5f;
    w.Step(20);
    EXPECT_FALSE(late->fired());
    w.Step(15);
    EXPECT_TRUE(late->fired());
    EXPECT_EQ(w.driver().LogCount("SetOffset on Candle has no animator to start"), 1u);
}

// A room with a swipe gesture bound to the swipe back, as scene data binds them.
class SwipeBackTest : public testing::Test {
protected:
    void SetUp() override {
        // The gesture events below name their target type and method as text, so the types must be
        // registered for the calls to be found.
        RegisterPropsTypes();
        engine::GameObject* room = engine::GameObject::Create("Room");
        back = room->AddComponent<SwipeDetect>();
        back->_backAsset = PuzzleWorld::Counted("Back");
        gesture = room->AddComponent<engine::SwipeGesture>();
        gesture->onSwipe.Add({room, "SwipeDetect", "Swipe", std::nullopt});
        gesture->onSwipeEnd.Add({room, "SwipeDetect", "SwipeEnd", std::nullopt});
        w.Step();
    }
    // Plays a drag over the given number of frames, then steps three more so that the release and
    // the swipe-end event are handled before the test looks.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames = 6) {
        w.driver().backend().QueueSwipe(from, to, frames);
        w.Step(frames + 3);
    }

    PuzzleWorld w;
    SwipeDetect* back = nullptr;
    engine::SwipeGesture* gesture = nullptr;
};

TEST_F(SwipeBackTest, OneGestureRunsTheBackListOnce) {
    Swipe({100, 600}, {500, 600});
    EXPECT_GT(w.driver().LogCount("swipeBack"), 1u);  // several swipe events...
    EXPECT_EQ(PuzzleWorld::Runs("Back"), 1);          // ...one back list
    // The end of the gesture must make canSwipe true again, or the second swipe below would not
    // run the list.
    EXPECT_TRUE(back->canSwipe);
    Swipe({500, 600}, {100, 600});
    EXPECT_EQ(PuzzleWorld::Runs("Back"), 2);
    EXPECT_EQ(gesture->lastDirection(), engine::SwipeDirection::Left);
}

// None of the three movements may raise a swipe event. The drags fail for different reasons: 30
// pixels is too short at normal speed, and 70 pixels spread over 90 frames is too slow.
TEST_F(SwipeBackTest, TapsAndSlowDragsAreNoSwipes) {
    w.driver().Tap(300, 600);
    w.Step(2);
    Swipe({100, 600}, {130, 600});      // too short
    Swipe({100, 600}, {170, 600}, 90);  // far enough only after a second
    EXPECT_EQ(w.driver().LogCount("swipeBack"), 0u);
}

// The swipe event still arrives and is logged during a cutscene, but the handler stops before it
// runs the back list.
TEST_F(SwipeBackTest, DuringACutsceneOnlyTheSwipeIsWritten) {
    Kelv::ViriZeredoz::stateHandler()->StartCutscene();
    Swipe({100, 600}, {500, 600});
    EXPECT_GT(w.driver().LogCount("swipeBack"), 0u);
    EXPECT_EQ(w.driver().LogCount("runAction"), 0u);
    EXPECT_EQ(PuzzleWorld::Runs("Back"), 0);
}

TEST_F(SwipeBackTest, TheUISwitchDecidesWhetherSwipesOverUICount) {
    // 400 by 400 at the centre of a 720 by 1280 screen covers x 160..560 and y 440..840, so a
    // swipe from (300, 640) starts on it and one from (20, 100) does not.
    w.Piece("Poster", {400, 400});  // a picture at the centre of the screen
    auto* compat = back->gameObject().AddComponent<UICompatibility>();
    // Called by name with the number 0, the way event data would pass it, which also checks that
    // the integer is accepted as false.
    ASSERT_TRUE(engine::TypeRegistry::Call(*compat, "SetCompatibility", 0));
    Swipe({300, 640}, {700, 640});  // starts over the picture
    Swipe({20, 100}, {400, 100});   // starts beside it
    // Of the two swipes only the one starting beside the picture counts; once the switch is true,
    // the one starting over it counts too.
    EXPECT_EQ(PuzzleWorld::Runs("Back"), 1);
    compat->SetCompatibility(true);
    Swipe({300, 640}, {700, 640});
    EXPECT_EQ(PuzzleWorld::Runs("Back"), 2);
}

}  // namespace
}  // namespace puzzle_test
