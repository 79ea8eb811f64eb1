/*
 * Checks buttons and axes that are looked up by name. The fixture installs an InputMap, Keys
 * reports which keys are held, and each Step turns that into button edges and a smoothed axis
 * value. A report stays in force over later Steps, which is how an axis keeps rising without new
 * calls to Keys.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"

namespace media_test {
namespace {

using engine::Input;
using engine::InputMap;
using engine::KeyCode;
using engine::RawInput;

class NamedInputTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        InputMap map;
        // The last value is the mouse button: InteractionA has no keys and answers to button 0,
        // while Back relies on its keys.
        map.buttons.push_back({"Back", {KeyCode::Escape, KeyCode::Back}, -1});
        map.buttons.push_back({"InteractionA", {}, 0});
        map.axes.push_back({"Horizontal", {KeyCode::Left}, {KeyCode::Right}, 5, 10});
        Input::SetInputMap(map);
    }
    static void Keys(std::initializer_list<KeyCode> held, bool mouse = false) {
        // Starts from an empty report, so each call gives the full set of held keys and any key
        // left out is released.
        RawInput raw;
        for (KeyCode k : held) raw.keys.set(static_cast<std::size_t>(k));
        raw.mouseButtons[0] = mouse;
        Input::SetRawInput(raw);
    }
};

TEST_F(NamedInputTest, ButtonsFollowAnyOfTheirKeysWithFrameEdges) {
    struct Frame {
        std::initializer_list<KeyCode> keys;
        bool held, down, up;
    };
    // The up edge comes only when no bound key is left: letting go of Escape while Back is down
    // changes nothing.
    const Frame frames[] = {
        {{}, false, false, false},
        {{KeyCode::Escape}, true, true, false},
        {{KeyCode::Escape, KeyCode::Back}, true, false, false},  // a second key of a held button is no new press
        {{KeyCode::Back}, true, false, false},
        {{}, false, false, true},
    };
    int i = 0;
    for (const Frame& f : frames) {
        Keys(f.keys);
        Step();
        SCOPED_TRACE(i++);
        EXPECT_EQ(Input::GetButton("Back"), f.held);
        EXPECT_EQ(Input::GetButtonDown("Back"), f.down);
        EXPECT_EQ(Input::GetButtonUp("Back"), f.up);
    }
}

TEST_F(NamedInputTest, MouseBoundButtonAndUndefinedNames) {
    Keys({}, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("InteractionA"));
    bool defined = true;
    EXPECT_FALSE(Input::GetButton("Jump", &defined));
    EXPECT_FALSE(defined);
    EXPECT_EQ(Input::GetAxis("Jump", &defined), 0.0f);
    EXPECT_FALSE(defined);
    // The flag is still false from the lookups of Jump, so this call has to set it to true itself.
    Input::GetButton("Horizontal", &defined);
    EXPECT_TRUE(defined) << "axis names are defined inputs too";
}

TEST_F(NamedInputTest, AxisRisesAtSensitivityFallsAtGravityAndSnapsWhenTurning) {
    // Steps are 0.02 s: sensitivity 5 adds 0.1 a frame, gravity 10 takes 0.2.
    Keys({KeyCode::Right});
    Step();  // the first frame has no delta time
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    Keys({});
    // Released, the axis falls by gravity: 0.3 - 0.2 = 0.1.
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5);
    Keys({KeyCode::Right});
    Step();
    // The axis is back at 0.2 by now. Turning drops it to 0 before the first step left, giving
    // -0.1; without the snap it would read 0.1.
    Keys({KeyCode::Left});
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-5) << "turning round starts from rest";
    Keys({KeyCode::Left, KeyCode::Right});
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
}

TEST_F(NamedInputTest, AnyKeyCoversKeysButtonsAndTouches) {
    Step();
    EXPECT_FALSE(Input::anyKey());
    Keys({KeyCode::Space});
    Step();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Keys({});
    // This report holds no keys, so only the new touch can cause the edge.
    Finger(engine::TouchPhase::Began, {10, 10});
    Step();
    EXPECT_TRUE(Input::anyKeyDown());
}

}  // namespace
}  // namespace media_test
