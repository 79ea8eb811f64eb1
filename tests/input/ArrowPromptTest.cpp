// Arrow prompts: fades counted in fixed steps, when a choice counts, which prompt the input
// service listens to, thresholds of keys, sticks and taps, and the layout on screen.

#include <gtest/gtest.h>

#include "InputWorld.h"
#include "actions/Cutscene.h"
#include "engine/Time.h"
#include "engine/media/Screen.h"
#include "input/ArrowPrompt.h"
#include "input/PlayerInput.h"

namespace Kelv::test {
namespace {

// Counts its runs.
class CountRuns final : public Action {
public:
    // Points to a counter owned by the test. It must be set before the list runs, as Run writes
    // through it unchecked, and the counter must outlive the list.
    int* runs = nullptr;
    float Run() override {
        ++*runs;
        return 0;
    }
    KELV_ACTION_CLONE(CountRuns)
};

// Builds a list whose single action adds 1 to *runs, so the counter tells how often the list was
// started.
Cutscene* Counting(engine::GameObject& on, int* runs) {
    auto* list = on.AddComponent<Cutscene>();
    list->actionListType = ActionListType::RunInBackground;
    auto count = std::make_unique<CountRuns>();
    count->runs = runs;
    list->actions.push_back(std::move(count));
    return list;
}

// Two prompts in one world, each with four counters in the order up, down, left, right: runsA[3]
// is the right arrow of the first prompt. Two are needed to show which of them the input service
// listens to.
class ArrowPromptTest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        // One fixed step per frame, so a frame is a fade step.
        ASSERT_TRUE(world.driver().SetStep(engine::Time::fixedDeltaTime()));
        a = MakePrompt("Arrows", runsA);
        b = MakePrompt("OtherArrows", runsB);
        world.driver().Step();
    }

    // Taking the array by reference lets the compiler insist on exactly four counters. They must
    // live as long as the prompt, because its lists write to them.
    ArrowPrompt* MakePrompt(const std::string& name, int (&runs)[4]) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* prompt = object->AddComponent<ArrowPrompt>();
        // This order gives the counters their meaning: 0 up, 1 down, 2 left, 3 right.
        Arrow* arrows[] = {&prompt->upArrow, &prompt->downArrow, &prompt->leftArrow, &prompt->rightArrow};
        for (int i = 0; i < 4; ++i) {
            arrows[i]->isPresent = true;
            arrows[i]->linkedCutscene = engine::Ref<Cutscene>(Counting(*object, &runs[i]));
        }
        return prompt;
    }
    // Fade steps until the prompt accepts a choice (at most 40).
    int StepsUntilOn(ArrowPrompt* prompt) {
        int steps = 0;
        // A full fade takes about 20 steps, so the limit of 40 is reached only when the prompt
        // fails to turn on; the test then fails instead of hanging.
        while (!prompt->isOn && steps < 40) {
            world.driver().Step();
            ++steps;
        }
        return steps;
    }
    PlayerInput& input() { return *ViriZeredoz::playerInput(); }

    InputWorld world;
    int runsA[4] = {};
    int runsB[4] = {};
    ArrowPrompt* a = nullptr;
    ArrowPrompt* b = nullptr;
};

TEST_F(ArrowPromptTest, AChoiceCountsOnlyOnceTheFadeInEndsAndOnlyOnce) {
    a->TurnOn();
    EXPECT_EQ(input().activeArrows.Get(), a);
    world.driver().Step();
    a->DoRight();
    EXPECT_EQ(runsA[3], 0) << "a choice during the fade-in is ignored";
    // The 1 is the step made before the early choice. 19 steps of 0.05 reach 0.95, where the
    // fade-in ends and alpha is set to 1.
    EXPECT_EQ(StepsUntilOn(a) + 1, 19) << "0.05 per fixed step up to 0.95";
    EXPECT_FLOAT_EQ(a->alpha, 1);

    a->DoRight();
    // No step lies between the choice and this check, so the list has to run inside DoRight.
    EXPECT_EQ(runsA[3], 1) << "the list starts at the moment of the choice";
    EXPECT_EQ(input().activeArrows.Get(), nullptr);
    a->DoRight();
    a->DoUp();
    EXPECT_EQ(runsA[3] + runsA[0], 1) << "an answered prompt takes no further choice";

    int steps = 0;
    for (; a->alpha > 0 && steps < 40; ++steps) world.driver().Step();
    // 19 steps down from 1 leave about 0.05, so float rounding decides whether a twentieth is
    // needed.
    EXPECT_GE(steps, 19);
    EXPECT_LE(steps, 20);
    EXPECT_EQ(a->directionToAnimate, Kelv_Direction::Right);
    // The arrow grows by 0.005 in each step of the fade-out: after 19 steps from 0.05 to 0.145.
    EXPECT_NEAR(a->arrowSize, 0.05f + 0.005f * static_cast<float>(steps), 1e-4f);
}

TEST_F(ArrowPromptTest, ATurnOnDuringAFadeRestartsItInsteadOfRunningTwo) {
    a->TurnOn();
    world.driver().Run(5);
    a->TurnOn();
    world.driver().Run(4);
    // Four steps after the restart make 0.2. A fade that had simply carried on would stand at
    // 0.45.
    EXPECT_NEAR(a->alpha, 0.2f, 1e-5f) << "one fade, restarted from 0";

    StepsUntilOn(a);
    a->DoLeft();
    world.driver().Run(3);
    a->TurnOn();  // during the fade-out
    StepsUntilOn(a);
    // Longer than a whole fade-out, so one left over from DoLeft would have reached 0 by now.
    world.driver().Run(30);
    EXPECT_TRUE(a->isOn);
    EXPECT_FLOAT_EQ(a->alpha, 1) << "no fade-out left running to end at 0 while on";
    EXPECT_EQ(a->directionToAnimate, Kelv_Direction::None);
}

TEST_F(ArrowPromptTest, TurningOffAnOldPromptLeavesTheNewOneListening) {
    a->TurnOn();
    StepsUntilOn(a);
    b->TurnOn();
    EXPECT_EQ(input().activeArrows.Get(), b);
    // The first prompt is no longer the one listened to, so turning it off must not clear the
    // entry that now belongs to the second.
    a->TurnOff();
    EXPECT_EQ(input().activeArrows.Get(), b);
    StepsUntilOn(b);
    // A push of -1 on y means up, counter 0.
    b->ProcessInput({0, -1}, false, false, {});
    EXPECT_EQ(runsB[0], 1);

    a->TurnOn();
    world.driver().Run(3);
    // Turning off skips the fade-out: alpha is 0 at once. This time the prompt is the active one,
    // so the service is left with none.
    a->TurnOff();  // during the fade-in
    EXPECT_FLOAT_EQ(a->alpha, 0);
    EXPECT_FALSE(a->isOn);
    EXPECT_EQ(input().activeArrows.Get(), nullptr);
    world.driver().Run(30);
    EXPECT_FLOAT_EQ(a->alpha, 0) << "the stopped fade-in does not resume";
}

TEST_F(ArrowPromptTest, KeysSticksAndDiagonalsChooseByTheirThreshold) {
    // The rows place the limit for keys between 0.04 and 0.06 and the one for other devices
    // between 0.9 and 0.96. In a diagonal the horizontal part wins: (-1, -1) chooses left and (1,
    // 1) right.
    struct Row {
        engine::Vector2 push;
        bool keyboard;
        int chosen;  // 0 up, 1 down, 2 left, 3 right, -1 none
    } rows[] = {
        {{0.9f, 0}, false, -1}, {{0.96f, 0}, false, 3}, {{0.06f, 0}, true, 3},  {{0.04f, 0}, true, -1},
        {{0, -1}, false, 0},    {{0, 1}, false, 1},     {{-1, -1}, false, 2},   {{1, 1}, true, 3},
    };
    for (const Row& row : rows) {
        int runs[4] = {};
        ArrowPrompt* prompt = MakePrompt("Row", runs);
        prompt->TurnOn();
        StepsUntilOn(prompt);
        prompt->ProcessInput(row.push, row.keyboard, false, {});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(runs[i], i == row.chosen ? 1 : 0)
                << "push (" << row.push.x << ", " << row.push.y << ") keyboard " << row.keyboard << " arrow " << i;
        }
        // In the rows that choose nothing the prompt is still on and listening, so it is turned
        // off before it goes. It must also be destroyed within the loop body, since its lists
        // point to the counters of this pass.
        prompt->TurnOff();
        engine::GameObject::DestroyImmediate(&prompt->gameObject());
    }
}

TEST_F(ArrowPromptTest, ArrowsAreLaidOutInScreenWidthsAndATapOnOneChoosesIt) {
    ASSERT_TRUE(world.backend().SetScreenSize(1000, 600));
    world.driver().Step();
    // Sizes come from the width even for the height: 0.05 of 1000 is 50, and the long side is
    // twice that. The centre lies a tenth of the screen in from the edge: 60 of 600 here, 100 of
    // 1000 for the left arrow.
    const engine::Rect up = a->GetUpRect(0.05f);
    EXPECT_FLOAT_EQ(up.width, 100);
    EXPECT_FLOAT_EQ(up.height, 50);
    EXPECT_FLOAT_EQ(up.center().x, 500);
    EXPECT_FLOAT_EQ(up.center().y, 60);
    const engine::Rect left = a->GetLeftRect(0.05f);
    EXPECT_FLOAT_EQ(left.width, 50);
    EXPECT_FLOAT_EQ(left.height, 100);
    EXPECT_FLOAT_EQ(left.center().x, 100);
    EXPECT_FLOAT_EQ(left.center().y, 300);

    a->arrowPromptType = ArrowPromptType::ClickOnly;
    a->TurnOn();
    StepsUntilOn(a);
    world.driver().Step();  // drawn once: the rectangles are laid out
    EXPECT_TRUE(input().ActiveArrowsDisablingHotspots());
    a->ProcessInput({1, 0}, true, false, {});
    EXPECT_EQ(runsA[3], 0) << "a click-only prompt ignores keys";
    // The centre of the left arrow's rectangle as checked above. The hit test needs the rectangles
    // from a drawn frame, hence the step before.
    world.driver().Tap(100, 300);
    world.driver().Run(2);
    EXPECT_EQ(runsA[2], 1) << "the tap on the left arrow, through the input service";
    EXPECT_FALSE(input().ActiveArrowsDisablingHotspots());
}

}  // namespace
}  // namespace Kelv::test
