/*
 * Feeds scripted mouse, scroll and touch reports to the input system and checks what the engine
 * shows for each frame. A report passed to Input::SetRawInput, directly or through the Mouse and
 * Finger helpers, is picked up by the next Step, so it has to come before the Step that should see
 * it. A frame without a report keeps buttons and fingers down but yields no new edges. InputSpy
 * reads the same state from inside a frame, where a report or screen size set during Update must
 * stay invisible until the next frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MediaTestSupport.h"
#include "engine/Engine.h"

namespace media_test {
namespace {

using engine::Input;
using engine::RawInput;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

TEST_F(MediaTest, MouseEdgesLandOnTheRightFrames) {
    // Held per frame (nullopt: no report that frame) -> expected held / down / up.
    struct Frame {
        std::optional<bool> report;
        bool held, down, up;
    };
    const Frame frames[] = {
        {false, false, false, false},        {true, true, true, false},
        {std::nullopt, true, false, false},  // no report: still held, no new edge
        {true, true, false, false},          {false, false, false, true},
        {std::nullopt, false, false, false}, {true, true, true, false},
    };
    int i = 0;
    for (const Frame& f : frames) {
        // Skipping the call is not the same as reporting false, which would release the button in
        // the third frame and give an up edge.
        if (f.report) Mouse({5, 5}, *f.report);
        Step();
        SCOPED_TRACE(i++);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    }
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(MediaTest, ScrollCountsOnlyInTheFrameOfItsReport) {
    RawInput raw;
    raw.scrollDelta = {0, 3};
    Input::SetRawInput(raw);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    // Unlike a held button, the scroll delta does not survive a frame without a report.
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(MediaTest, TouchPhasesAndDeltasFollowTheFinger) {
    Step();
    Finger(TouchPhase::Began, {100, 100}, 7);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    // The delta is measured from the previous frame's position: (110, 95) - (100, 100) = (10, -5).
    Finger(TouchPhase::Moved, {110, 95}, 7);
    Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, -5));
    EXPECT_NEAR(t.deltaTime, 0.02f, 1e-5f);

    Finger(TouchPhase::Moved, {110, 95}, 7);  // reported as moved, but it did not move
    Step();
    // The phase follows the measured movement rather than the reported phase, so a zero delta
    // turns Moved into Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Step();  // no report: the finger stays down and still
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));

    // An ended touch stays readable for one frame, with its last delta of 112 - 110 = 2, and is
    // gone after the next Step.
    Finger(TouchPhase::Ended, {112, 95}, 7);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // Out of range gives a default touch.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A default touch has phase Began, so the phase alone cannot tell it from a real one;
    // touchCount can.
    EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Began);

    // A finger first seen as moving has just begun.
    Finger(TouchPhase::Moved, {1, 1}, 3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

// Records what input looks like at two points of a frame.
class InputSpy : public engine::Component {
public:
    bool pressAtUpdate = false;
    void Update() override {
        // Both readings are taken before the press below, so they show the state the frame started
        // with.
        heldAtUpdate = Input::GetMouseButton(0);
        widthAtUpdate = engine::Screen::width();
        if (pressAtUpdate) {
            Mouse({1, 1}, true);
            engine::Screen::SetSize(1000, 500);
        }
    }
    void LateUpdate() override {
        // LateUpdate follows Update in the same frame, so a change applied too early would show up
        // here.
        heldAtLateUpdate = Input::GetMouseButton(0);
        widthAtLateUpdate = engine::Screen::width();
    }
    bool heldAtUpdate = false, heldAtLateUpdate = false;
    int widthAtUpdate = 0, widthAtLateUpdate = 0;

private:
    // The fixture's Mouse is a protected member of MediaTest and cannot be called from this class.
    static void Mouse(Vector2 p, bool held) {
        RawInput raw;
        raw.mousePosition = p;
        raw.mouseButtons[0] = held;
        Input::SetRawInput(raw);
    }
};

TEST_F(MediaTest, InputAndScreenSizeAreFixedForTheWholeFrame) {
    auto* spy = engine::GameObject::Create("Spy")->AddComponent<InputSpy>();
    Step();
    spy->pressAtUpdate = true;
    Step();
    EXPECT_FALSE(spy->heldAtLateUpdate);
    EXPECT_EQ(spy->widthAtLateUpdate, 720);
    // With no further report, the press and width seen in the third frame can only come from the
    // second.
    spy->pressAtUpdate = false;
    Step();
    EXPECT_TRUE(spy->heldAtUpdate);
    EXPECT_EQ(spy->widthAtUpdate, 1000);
    EXPECT_TRUE(engine::Screen::IsLandscape());
}

TEST_F(MediaTest, AReportFromABackendInputHookCountsForThatFrame) {
    Step();  // media hooks come first; the backend's hook is added after them
    bool press = false;
    // The lambda refers to the local press, so eng must not step once this test body has returned.
    eng.AddHook(engine::FramePhase::Input, [&] {
        if (press) Mouse({2, 2}, true);
    });
    press = true;
    // The hook runs inside the Input phase, after the media hooks, yet its press counts in this
    // very frame, unlike one made in Update.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(2, 2));
}

TEST_F(MediaTest, ScreenSizeIsNeverZero) {
    // No Step is needed outside a frame. Both 0 and -5 are raised to 1, and the resulting square
    // does not count as landscape.
    engine::Screen::SetSize(0, -5);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), 1);
    EXPECT_FALSE(engine::Screen::IsLandscape());
}

}  // namespace
}  // namespace media_test
