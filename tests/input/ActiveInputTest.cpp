/*
 * Tests inputs that start an action list when a button or axis fires. The first two tests work on
 * plain lists without a world: saved states as text, new IDs and the upgrade of old definitions.
 * The others use a fixture that opens a world, installs an input map and builds one shared list;
 * Add registers inputs in the world's settings with that list attached, and Runs counts its starts
 * by the line it logs. Key tests queue or hold a key, run frames and then look at that count,
 * while the last two call the actions that switch and check inputs directly.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "actions/ActionListAsset.h"
#include "actions/WaitActions.h"
#include "engine/media/Input.h"
#include "input/ActiveInput.h"
#include "input/InputActions.h"

namespace Kelv::test {
namespace {

// IDs count up from 1 in list order, so the second flag belongs to ID 2 in the save texts.
std::vector<ActiveInput> Inputs(std::initializer_list<bool> enabled) {
    std::vector<ActiveInput> list;
    int id = 1;
    for (bool on : enabled) {
        ActiveInput input(id++);
        input.inputName = "Button" + std::to_string(input.ID);
        input.isEnabled = on;
        list.push_back(input);
    }
    return list;
}

TEST(ActiveInputStateTest, StatesTravelAsTextAndUnreadablePiecesReadAsZero) {
    EXPECT_EQ(ActiveInput::CreateSaveData(Inputs({false, true, false})), "1:0|2:1|3:0");
    EXPECT_EQ(ActiveInput::CreateSaveData({}), "");
    struct Case {
        const char* text;
        std::vector<bool> after;  // from all enabled
    };
    // An input the text does not mention keeps its state, as "2:0" shows for IDs 1 and 3. A state
    // other than 1 means off: "2:5" switches ID 2 off.
    const Case cases[] = {
        {"1:0|2:1|3:0", {false, true, false}}, {"", {true, true, true}}, {"2:0", {true, false, true}},
        {"x:1|3:y|2", {true, true, false}},  // no ID 0; 3 reads state 0; no ":" is skipped
        {"1:1:9|2:5", {true, false, true}},
    };
    for (const Case& c : cases) {
        // Starts with all inputs on, so a piece that is skipped shows as an unchanged true.
        std::vector<ActiveInput> list = Inputs({true, true, true});
        ActiveInput::LoadSaveData(list, c.text);
        std::vector<bool> states;
        for (const ActiveInput& i : list) states.push_back(i.IsEnabled());
        EXPECT_EQ(states, c.after) << c.text;
    }
}

TEST(ActiveInputStateTest, NewIDsAndTheUpgradeOfOldDefinitions) {
    // 1 and 2 are taken, so the first gap is 3. In the list below, 2 does not match the first
    // candidate 1, then 1 does and raises it to 2; the 2 already passed is not looked at again.
    EXPECT_EQ(ActiveInput(std::vector<int>{1, 2, 4}).ID, 3);
    EXPECT_EQ(ActiveInput(std::vector<int>{2, 1}).ID, 2);  // the list is walked once, in order
    // Three definitions that share ID 0. The upgrade numbers them by position, so the last gets 3,
    // and sets enabledOnStart even where it was false.
    std::vector<ActiveInput> old(3, ActiveInput(0));
    old[1].enabledOnStart = false;
    ActiveInput::Upgrade(old);
    EXPECT_EQ(old[2].ID, 3);
    EXPECT_TRUE(old[1].enabledOnStart);
}

class ActiveInputTest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        engine::InputMap map;
        map.buttons.push_back({"Pause", {engine::KeyCode::Escape}, -1});
        // Down is the negative key and Up the positive one; the test of the negative threshold
        // depends on this order.
        map.axes.push_back({"Vertical", {engine::KeyCode::Down}, {engine::KeyCode::Up}, 0, 0});
        engine::Input::SetInputMap(map);
        asset = engine::Resources::Emplace<ActionListAsset>("Waits");
        auto comment = std::make_unique<ActionComment>();
        comment->commentText = "waited";
        asset->actions.push_back(std::move(comment));
        // The pause comes after the logged line and keeps the list running beyond the few frames a
        // test steps. Without it the list would be over before the second key press, and the test
        // could not tell a refused start from a new one.
        auto pause = std::make_unique<ActionPause>();
        pause->timeToPause = 1;
        asset->actions.push_back(std::move(pause));
        asset->actionListType = ActionListType::RunInBackground;
    }
    // The ID is the list's size plus one, so the first input gets 1. The result refers into the
    // settings' list: use it before adding another input, since growth may move the elements.
    ActiveInput& Add(std::string name, SimulateInputType type, float threshold = 0.2f) {
        ActiveInput input(static_cast<int>(world.settings->activeInputs.size()) + 1);
        input.inputName = std::move(name);
        input.inputType = type;
        input.axisThreshold = threshold;
        input.actionListAsset = asset;
        input.isEnabled = true;
        world.settings->activeInputs.push_back(input);
        return world.settings->activeInputs.back();
    }
    int Runs() { return static_cast<int>(world.driver().LogCount("waited")); }
    InputWorld world;
    ActionListAsset* asset = nullptr;
};

TEST_F(ActiveInputTest, AButtonStartsItsListOnceInItsStateOnly) {
    Add("Pause", SimulateInputType::Button);
    // The key press does arrive, but in a state the input is not bound to. The same press after
    // the change to Normal starts the list.
    ViriZeredoz::stateHandler()->gameState(GameState::Cutscene);
    world.backend().QueueKeyPress(engine::KeyCode::Escape);
    world.driver().Run(2);
    EXPECT_EQ(Runs(), 0) << "bound to Normal";
    ViriZeredoz::stateHandler()->gameState(GameState::Normal);
    world.backend().QueueKeyPress(engine::KeyCode::Escape);
    world.driver().Run(2);
    EXPECT_EQ(Runs(), 1);
    world.backend().QueueKeyPress(engine::KeyCode::Escape);
    world.driver().Run(2);
    EXPECT_EQ(Runs(), 1) << "still running: not started twice";
}

TEST_F(ActiveInputTest, ANegativeAxisThresholdFiresBelowIt) {
    // The sign of the threshold turns the comparison round: Up pushes the axis above -0.2 and
    // nothing fires, Down takes it below and the list starts.
    Add("Vertical", SimulateInputType::Axis, -0.2f);
    world.backend().SetKey(engine::KeyCode::Up, true);
    world.driver().Run(2);
    EXPECT_EQ(Runs(), 0);
    world.backend().SetKey(engine::KeyCode::Up, false);
    world.backend().SetKey(engine::KeyCode::Down, true);
    world.driver().Run(2);
    EXPECT_EQ(Runs(), 1);
}

TEST_F(ActiveInputTest, SwitchingOnANamelessInputWarnsWithItsID) {
    ActiveInput& nameless = Add("", SimulateInputType::Button);
    nameless.isEnabled = false;
    ActionInputActive toggle;
    toggle.activeInputID = nameless.ID;
    toggle.newState = true;
    // Run returns 0 although the switch was refused, so a list containing this action goes on
    // without waiting; the refusal shows in the log and in the unchanged state.
    EXPECT_EQ(toggle.Run(), 0.0f);
    EXPECT_FALSE(world.settings->activeInputs.back().IsEnabled());
    EXPECT_TRUE(world.driver().LogContains("Active input 1 has no input name!"));
    toggle.activeInputID = 9;
    toggle.Run();
    EXPECT_TRUE(world.driver().LogContains("Couldn't find the Active Input with ID=9"));
}

TEST_F(ActiveInputTest, AnInputCheckComparesTheAxisAndNeedsAName) {
    ActionInputCheck check;
    check.checkType = InputCheckType::Axis;
    check.inputName = "Vertical";
    check.axisCondition = IntCondition::LessThan;
    // The comparison is strict: 0.3 is less than 0.5 and passes, while 0.5 itself does not.
    check.axisValue = 0.5f;
    ViriZeredoz::playerInput()->SimulateInputAxis("Vertical", 0.3f);
    EXPECT_TRUE(check.CheckCondition());
    ViriZeredoz::playerInput()->SimulateInputAxis("Vertical", 0.5f);
    EXPECT_FALSE(check.CheckCondition());
    check.checkType = InputCheckType::Button;
    check.inputName.clear();
    EXPECT_FALSE(check.CheckCondition());
    // A negative result asks to be called again. The second call returns 0 and ends the action, so
    // one call of Run is not enough to finish it.
    EXPECT_LT(check.Run(), 0.0f) << "waits for the end of the frame first";
    EXPECT_EQ(check.Run(), 0.0f);
}

}  // namespace
}  // namespace Kelv::test
