/*
 * Plays conversations through the world's frames and checks which option runs, what stays on
 * screen and which state the game ends in. Options get replies that append a tag to the fixture's
 * record, so the order and number of responses can be compared as a list of strings. Choosing an
 * option takes the conversation off screen at once, but its response starts in a later frame; the
 * tests therefore step the world before reading the record. Later tests start conversations from
 * an action list, which waits for them or follows their endings.
 */
#include "sound/Conversation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoundWorld.h"
#include "actions/Cutscene.h"
#include "actions/DialogueOption.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "sound/ConversationActions.h"

namespace Kelv::test {
namespace {

// Appends its tag to the test's record of what ran.
class ActionMark : public Action {
public:
    // Points at the fixture's vector rather than holding one, so a copy of the action would still
    // write to the same record.
    std::vector<std::string>* record = nullptr;
    std::string tag;

    KELV_ACTION_CLONE(ActionMark)
    float Run() override {
        record->push_back(tag);
        return 0;
    }
};

class ConversationTest : public ::testing::Test {
protected:
    SoundWorld world;
    std::vector<std::string> ran;

    // The reference stays valid while the list grows, because the list owns the action through a
    // pointer and only that pointer moves. Callers use it to set fields after adding.
    template <class T>
    static T& Add(ActionList& list) {
        auto action = std::make_unique<T>();
        T& ref = *action;
        list.actions.push_back(std::move(action));
        return ref;
    }
    void Mark(ActionList& list, std::string tag) {
        ActionMark& mark = Add<ActionMark>(list);
        mark.record = &ran;
        mark.tag = std::move(tag);
    }
    // A conversation whose option i runs a scene list marking "option<i+1>" and then does `then`.
    Conversation& Make(int count, ConversationAction then = ConversationAction::Stop) {
        auto* c = engine::GameObject::Create("Talk")->AddComponent<Conversation>();
        for (int i = 0; i < count; ++i) {
            // IDs start at 1 while indexes start at 0, so option index 2 has ID 3 and its reply
            // marks "option3".
            ButtonDialog option(i + 1, "Option " + std::to_string(i + 1), true);
            option.conversationAction = then;
            auto* list = engine::GameObject::Create("Reply" + std::to_string(i + 1))->AddComponent<DialogueOption>();
            Mark(*list, "option" + std::to_string(i + 1));
            option.dialogueOption = list;
            c->options.push_back(option);
        }
        return *c;
    }
    static PlayerInput& input() { return *ViriZeredoz::playerInput(); }
    static GameState state() { return ViriZeredoz::stateHandler()->gameState(); }
};

TEST_F(ConversationTest, SlotsCountOnlyTheOptionsThatCanShowAndSlotsPastThemChooseNothing) {
    Conversation& c = Make(3);
    c.options[1].isOn = false;
    struct Case {
        int slot;
        bool force;
        int index;
    };
    // With the middle option off, the visible ones are indexes 0 and 2. Slot 1 therefore gives 2
    // and slot 2 gives -1. When forced, the slot is taken as the index itself, so 1 gives the
    // hidden option and 3 is out of range.
    for (const Case& k : {Case{0, false, 0}, Case{1, false, 2}, Case{2, false, -1}, Case{-1, false, -1},
                          Case{1, true, 1}, Case{3, true, -1}}) {
        EXPECT_EQ(c.ConvertSlotToOption(k.slot, k.force), k.index) << k.slot << (k.force ? " forced" : "");
    }
    // These lookups take slots too: an option with index 2 exists, but only slots 0 and 1 are
    // filled.
    EXPECT_EQ(c.GetOption(2), nullptr);
    EXPECT_EQ(c.GetOptionName(2), "");
    EXPECT_FALSE(c.OptionHasBeenChosen(-1));

    c.Interact();
    c.RunOption(5, false);
    world.Step(2);
    EXPECT_EQ(input().activeConversation, &c) << "a slot past the options leaves them on screen";
    EXPECT_TRUE(ran.empty());

    // Slot 1 is the second visible option, index 2, hence the "option3" tag below.
    c.RunOption(1, false);
    EXPECT_FALSE(input().activeConversation) << "taken off screen at once";
    EXPECT_TRUE(c.IsActive(false)) << "pending until the response starts";
    world.Step(2);
    EXPECT_EQ(ran, std::vector<std::string>{"option3"});
    EXPECT_TRUE(c.options[2].hasBeenChosen);
    EXPECT_FALSE(c.IsActive(true));
}

TEST_F(ConversationTest, AutoPlayWithOneVisibleOptionRunsItWithoutShowingTheOptions) {
    Conversation& c = Make(2);
    c.autoPlay = true;
    // Leaves one visible option, which is what lets autoPlay skip the choice.
    c.options[0].isOn = false;
    c.Interact();
    EXPECT_FALSE(input().activeConversation);
    EXPECT_NE(state(), GameState::DialogOptions);
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"option2"});
}

TEST_F(ConversationTest, AfterAResponseTheConversationShowsAgainOnlyWhenTheOptionReturnsToIt) {
    for (const ConversationAction then : {ConversationAction::ReturnToConversation, ConversationAction::Stop}) {
        Conversation& c = Make(2, then);
        c.Interact();
        EXPECT_EQ(state(), GameState::DialogOptions);
        c.RunOption(0, false);
        world.Step(3);
        ASSERT_FALSE(ran.empty());
        const bool back = then == ConversationAction::ReturnToConversation;
        EXPECT_EQ(input().activeConversation == &c, back);
        EXPECT_EQ(state(), back ? GameState::DialogOptions : GameState::Normal);
        // Both rounds share one world, so the first conversation is closed and the record emptied
        // before the second starts.
        c.TurnOff();
        ran.clear();
    }
}

TEST_F(ConversationTest, TheTimerChoosesTheDefaultOptionOnScaledTimeOrEndsWhenItNamesNone) {
    Conversation& c = Make(3);
    c.isTimed = true;
    c.timer = 1;
    c.defaultOption = 1;
    c.options[1].isOn = false;  // hidden options can still be the default
    c.Interact();
    // Three frames use 0.75 s of the 1 s timer. What is left is reported as a fraction of the
    // timer, here 0.25.
    world.Step(3);
    EXPECT_NEAR(c.GetTimeRemaining(), 0.25f, 1e-4);
    engine::Time::SetTimeScale(0);
    world.Step(8);
    EXPECT_TRUE(ran.empty()) << "paused time does not count";
    engine::Time::SetTimeScale(1);
    // The first of these frames uses up the last quarter second; the others give the chosen reply
    // time to run.
    world.Step(3);
    EXPECT_EQ(ran, std::vector<std::string>{"option2"});

    // There are only three options, so index 7 names none and the timeout closes the conversation
    // without a response.
    c.defaultOption = 7;
    c.Interact();
    world.Step(5);
    EXPECT_FALSE(c.IsActive(true));
    EXPECT_EQ(state(), GameState::Normal);

    c.timer = 0;
    EXPECT_EQ(c.GetTimeRemaining(), 0) << "no division by a zero timer";
}

TEST_F(ConversationTest, DisablingAPendingConversationClearsTheMarkSoAWaitingStartEnds) {
    Conversation& c = Make(1);
    auto& list = *engine::GameObject::Create("Starts")->AddComponent<Cutscene>();
    auto& start = Add<ActionConversation>(list);
    start.conversation = &c;
    start.willWait = true;
    start.endings.emplace_back();
    Mark(list, "after");
    list.Interact();
    world.Step();
    EXPECT_TRUE(ran.empty()) << "waits while the options show";
    // The choice is now pending: off screen, with its response not yet started. Disabling the
    // object at this point has to clear that mark, or the waiting action would never see the
    // conversation end. The record then holds "after" alone, since the reply is dropped.
    c.RunOption(0, false);
    c.gameObject().SetActive(false);
    EXPECT_FALSE(input().IsInConversation(true));
    world.Step(3);
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(ConversationTest, AListThatTakesTheOptionsOverFollowsTheEndingOfTheChosenOption) {
    Conversation& c = Make(3);
    auto& list = *engine::GameObject::Create("Branches")->AddComponent<Cutscene>();
    auto& start = Add<ActionConversation>(list);
    start.conversation = &c;
    start.overrideOptions = true;
    for (int i = 1; i <= 3; ++i) {
        // The start action is at index 0 of the list, so branch i lands at index i, the same
        // number its ending is built with.
        start.endings.emplace_back(i).resultAction = ResultAction::Skip;
        Mark(list, "branch" + std::to_string(i));
        // Stopping after a branch keeps the list from running on into the next one, so the record
        // holds a single tag.
        list.actions.back()->endAction = ResultAction::Stop;
    }
    list.Interact();
    world.Step();
    EXPECT_TRUE(ran.empty()) << "the list stops while the options show";
    EXPECT_EQ(input().activeConversation, &c);

    // All three options are on, so slot 2 is index 2 and the third ending is followed. The
    // remembered choice is back at -1 once the list has used it.
    c.RunOption(2, false);
    world.Step(3);
    EXPECT_EQ(ran, std::vector<std::string>{"branch3"}) << "the option's own reply is replaced by the list";
    EXPECT_EQ(c.lastOption, -1);
}

TEST_F(ConversationTest, ToggleOptionSwitchesTheOptionWithTheNextIDAndALockedOptionRefusesByID) {
    Conversation& c = Make(2);
    ActionDialogOption toggle;
    toggle.linkedConversation = &c;
    // Number 0 reaches the option with ID 1, as the action looks for the next ID up. TurnOptionOn
    // below takes the ID directly, so its 1 means the same option.
    toggle.optionNumber = 0;
    toggle.switchType = SwitchType::OffForever;
    toggle.AssignValues(nullptr);
    toggle.Run();
    EXPECT_FALSE(c.options[0].isOn);
    EXPECT_TRUE(c.options[0].isLocked);
    EXPECT_TRUE(c.options[1].isOn);

    c.TurnOptionOn(1);
    EXPECT_FALSE(c.options[0].isOn);
    EXPECT_EQ(LogCount("Talk's option 'Option 1' cannot be turned on as it is locked."), 1u);
    toggle.switchType = SwitchType::On;
    toggle.Run();
    EXPECT_FALSE(c.options[0].isOn) << "a locked option keeps its state";
}

TEST_F(ConversationTest, OlderDataWithoutOptionIDsIsNumberedFromOne) {
    auto* object = engine::GameObject::Create("Old");
    // Kept inactive while the options are added without IDs, so that activation is what numbers
    // them.
    object->SetActive(false);
    auto* c = object->AddComponent<Conversation>();
    c->options.resize(3);
    object->SetActive(true);
    EXPECT_EQ(c->GetIDArray(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ButtonDialog::FirstFreeID({1, 2, 3}), 4);
    // The lowest unused ID is returned, so a gap at the start is filled before the numbers grow.
    EXPECT_EQ(ButtonDialog::FirstFreeID({2, 3}), 1);
}

}  // namespace
}  // namespace Kelv::test
