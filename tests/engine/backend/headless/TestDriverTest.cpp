/*
 * The headless driver and backend are tested by running the engine frame by frame without a
 * window. Taps, clicks and touches go in as scripted input, frames carry them through the engine,
 * and the tests read the result from components, Input, Time and Screen. Input has no effect until
 * a frame runs, so state is read after stepping. UiFixture builds a small scene for the tests that
 * need a button and a camera; the others start from a bare HeadlessWorld.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Button.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/Input.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Screen.h"
#include "engine/media/Text.h"

namespace engine {
namespace {

// Target of the button's click. Its method takes a number, so a test can tell from the sum that
// the stored argument arrived too.
class TapCounter : public Component {
public:
    int taps = 0;
    void Add(int n) { taps += n; }
};

// A canvas with one 120 x 80 button 100 px right of and 200 px above the screen centre, whose
// click adds 2 to a counter; a camera 100 px per unit looking at the origin.
struct UiFixture {
    // Declared first, so the world exists before the constructor body creates objects in it.
    HeadlessWorld world;
    TapCounter* counter = nullptr;
    GameObject* key = nullptr;

    UiFixture() {
        // The click below names its type and method as strings, so both must be registered under
        // these names.
        TypeRegistry::Register<TapCounter>("TestTapCounter").Method("Add", &TapCounter::Add);
        GameObject* cameras = GameObject::Create("_Cameras");
        GameObject* cam = GameObject::Create("Main");
        cam->transform().SetParent(&cameras->transform());
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 0, -10});
        // Half the view height in units: 1280 px over 12.8 units makes 100 px per unit.
        cam->AddComponent<Camera>()->orthographicSize = 6.4f;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        key = GameObject::Create("Key");
        key->transform().SetParent(&canvas->transform(), false);
        auto* rect = key->AddComponent<RectTransform>();
        // An offset from the screen centre (360, 640) with y upwards, so the button's centre is at
        // (460, 440) counted from the top left.
        rect->anchoredPosition = {100, 200};
        rect->sizeDelta = {120, 80};
        key->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label");
        label->transform().SetParent(&key->transform(), false);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "Press";

        GameObject* score = GameObject::Create("Score");
        counter = score->AddComponent<TapCounter>();
        key->AddComponent<Button>()->onClick.Add({Ref<GameObject>(score), "TestTapCounter", "Add", 2});
        // One unit right and two up is 100 and 200 px, so the prop falls on the same screen point
        // as the button.
        GameObject::Create("Prop")->transform().SetPosition({1, 2, 0});
        // One frame has already run when a test starts, so frame counts have to be taken relative
        // to that.
        world->Step();
    }
};

TEST(TestDriver, TapOnAPathClicksTheButton) {
    UiFixture f;
    TestDriver& driver = f.world.driver();
    const std::int64_t before = driver.framesRun();
    std::string error;
    ASSERT_TRUE(driver.Tap("Canvas/Key", &error)) << error;
    EXPECT_EQ(f.counter->taps, 2);
    EXPECT_EQ(driver.framesRun(), before + 2);  // press frame, release frame

    driver.Click(460, 440);  // the mouse reaches it as well
    EXPECT_EQ(f.counter->taps, 4);
    // The button covers y 400 to 480. Mirrored, its centre is 1280 - 440 = 840, so this tap would
    // score if the y axis were flipped the wrong way.
    driver.Tap(460, 840);  // the point mirrored about the centre line hits nothing
    EXPECT_EQ(f.counter->taps, 4);

    // A tap on an inactive object is refused with a reason, and the counter stays as it was.
    f.key->SetActive(false);
    EXPECT_FALSE(driver.Tap("Canvas/Key", &error));
    EXPECT_EQ(error, "'Canvas/Key' inactive");
    EXPECT_EQ(f.counter->taps, 4);
}

TEST(TestDriver, ScreenPointsOfPaths) {
    UiFixture f;
    struct Case {
        const char* path;
        float x, y;  // top-left origin
    };
    const Case cases[] = {
        {"Canvas/Key", 460, 440},        // centre of the UI rect
        {"Canvas/Key/Label", 460, 440},  // a child at its parent's centre
        {"Prop", 460, 440},              // world (1, 2) through the main camera
        {"/_Cameras/Main", 360, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto point = f.world.driver().ScreenPointOf(c.path, &error);
        ASSERT_TRUE(point) << error;
        EXPECT_NEAR(point->x, c.x, 1e-3);
        EXPECT_NEAR(point->y, c.y, 1e-3);
    }
    EXPECT_FALSE(f.world.driver().ScreenPointOf("Canvas/Nope"));
    // An empty path segment is not skipped: this does not find Canvas/Key.
    EXPECT_FALSE(f.world.driver().ScreenPointOf("Canvas//Key"));
    // The key has no Text of its own; the text comes from its Label child.
    EXPECT_EQ(f.world.driver().TextAt("Canvas/Key"), "Press");
}

TEST(TestDriver, FindsInactiveObjectsAndPersistentOnes) {
    HeadlessWorld world;
    GameObject* door = GameObject::Create("Door");
    GameObject* open = GameObject::Create("Open");
    open->transform().SetParent(&door->transform());
    door->SetActive(false);
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(*keeper);
    // Open is inactive through its parent, and is still found.
    EXPECT_EQ(world->FindObject("Door/Open"), open);
    EXPECT_EQ(world->FindObject("Keeper"), keeper);
    EXPECT_EQ(world->FindObject("Door/Closed"), nullptr);
    // Takes effect at once, so the lookup below needs no frame in between.
    Object::DestroyImmediate(door);
    EXPECT_EQ(world->FindObject("Door"), nullptr);
}

TEST(TestDriver, FrameRunners) {
    HeadlessWorld world;
    TestDriver& driver = world.driver();
    int updates = 0;
    const auto hook = driver.OnPhase(FramePhase::Update, [&] { ++updates; });
    // Stops as soon as the condition holds, after 5 frames; the 10 is an upper limit.
    EXPECT_TRUE(driver.RunUntil([&] { return updates == 5; }, 10));
    EXPECT_EQ(driver.framesRun(), 5);
    EXPECT_TRUE(driver.RunUntil([&] { return updates == 5; }, 10));  // already true: no frame
    EXPECT_EQ(driver.framesRun(), 5);
    // A condition that never holds uses up the limit of 3 frames and returns false.
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 3));
    EXPECT_EQ(driver.framesRun(), 8);

    EXPECT_EQ(driver.RunFor(1.0), 60);
    // A time shorter than one step still runs a whole frame.
    EXPECT_EQ(driver.RunFor(0.001), 1);
    EXPECT_FALSE(driver.SetStep(0));
    ASSERT_TRUE(driver.SetStep(0.1f));
    EXPECT_EQ(driver.RunFor(0.3), 3);
    driver.RemovePhaseHook(hook);
    driver.Run(2);
    // The 2 frames run after the hook was removed are not counted.
    EXPECT_EQ(updates, 8 + 60 + 1 + 3);
}

TEST(HeadlessBackend, GameTimeFollowsTheScaleRealTimeDoesNot) {
    HeadlessWorld world;
    world->SetStep(0.25f);
    world->Run(3);  // the first frame starts the clocks at 0
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    Time::SetTimeScale(0.5f);
    // Two frames at half scale add 2 x 0.25 x 0.5 = 0.25 of game time. Real time has advanced by 4
    // full steps since the first frame, while the backend's own clock counts all 5 frames, 1.25
    // seconds.
    world->Run(2);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_DOUBLE_EQ(world.backend().realTime(), 1.25);
}

// Scripted input reaches the game one step per frame with the y axis flipped to the
// device's bottom-left origin.
TEST(HeadlessBackend, ScriptedTouchesAndScreen) {
    HeadlessWorld world;
    HeadlessBackend& backend = world.backend();
    std::vector<std::string> seen;
    world->OnPhase(FramePhase::Update, [&] {
        // One string per frame: the touch count, then finger:phase@x,y for each touch, with the
        // phase as its enum number.
        std::string frame = std::to_string(Input::touchCount());
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            frame += " " + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
                     std::to_string(static_cast<int>(t.position.x)) + "," +
                     std::to_string(static_cast<int>(t.position.y));
        }
        seen.push_back(frame);
    });
    backend.QueueTap({10, 20});
    // Finger 5 has no end step, so it stays down after its last move. On the 1280 px high screen y
    // 1280 becomes 0 and 1200 becomes 80.
    backend.QueueTouch(5, {{TouchPhase::Began, {100, 1280}}, {TouchPhase::Moved, {110, 1200}}});
    EXPECT_TRUE(backend.InputPending());
    world->Run(3);
    EXPECT_FALSE(backend.InputPending());
    // Finger 5 is still held here, so the next frame reports it as canceled and the one after has
    // no touches.
    backend.ReleaseAll();
    world->Run(2);
    const std::vector<std::string> expected = {
        "2 0:0@10,1260 5:0@100,0",   // Began
        "2 0:3@10,1260 5:1@110,80",  // Ended, Moved
        "1 5:2@110,80",              // held still
        "1 5:4@110,80",              // Canceled
        "0",
    };
    EXPECT_EQ(seen, expected);

    // A width of 0 is refused.
    EXPECT_FALSE(backend.SetScreenSize(0, 10));
    ASSERT_TRUE(backend.SetScreenSize(1280, 720));
    EXPECT_EQ(Screen::width(), 720);  // seen from the next frame on
    world->Step();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(Screen::IsLandscape());
}

}  // namespace
}  // namespace engine
