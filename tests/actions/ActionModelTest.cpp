// The action model: endings, checks, parameters and their saved values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/ActionParameter.h"
#include "actions/ActionsManager.h"
#include "engine/Log.h"

namespace Kelv::test {
namespace {

TEST(ActionModel, SkipEndingsFindTheirTargetByReferenceAndFallBackToTheIndex) {
    // The action named removed exists but is left out of the list, so a reference to it cannot be
    // found there.
    Action a, b, c, removed;
    const std::vector<Action*> list{&a, &b, &c};
    struct Case {
        int skipAction;
        Action* target;
        int expected;
    };
    const Case cases[] = {
        {1, &c, 2},        // the reference wins
        {1, &removed, 1},  // a target no longer in the list falls back to the index
        {-1, nullptr, 0},  // -1 jumps to the first action
        {2, nullptr, 2},
    };
    // The same action is reused for each case, so all three ending fields are set again every
    // time.
    for (const Case& k : cases) {
        a.endAction = ResultAction::Skip;
        a.skipAction = k.skipAction;
        a.skipActionActual = k.target;
        const ActionEnd end = a.End(list);
        EXPECT_EQ(end.resultAction, ResultAction::Skip);
        EXPECT_EQ(end.skipAction, k.expected);
    }
    // A new action carries the marker in lastResult before it has ended even once.
    EXPECT_EQ(Action().lastResult.skipAction, ActionEnd::kRunMarker);
}

TEST(ActionModel, AHandOverTakesTheLinkOfTheListKindTheActionEndsIn) {
    ActionsWorld w;
    ActionListAsset& next = ActionsWorld::MakeAsset("Next");
    Action a;
    a.endAction = ResultAction::RunCutscene;
    a.linkedAsset = &next;
    const std::vector<Action*> list{&a};
    // The action is not yet marked as belonging to an asset, so its asset link is ignored although
    // it is set.
    EXPECT_EQ(a.End(list).linkedAsset, nullptr);
    a.isAssetFile = true;
    // The same ending is asked both ways: the link comes back for false and is null for true.
    EXPECT_EQ(a.End(list).LinkedAssetIn(false), &next);
    EXPECT_EQ(a.End(list).LinkedAssetIn(true), nullptr);
}

TEST(ActionModel, AMultipleEndingActionWithoutItsOwnEndWarnsAndStops) {
    // Empties the log first, so that the message found below can only come from this test.
    engine::Log::Clear();
    ActionCheckMultiple check;
    check.title = "Branch";
    check.endings.resize(2);
    // Two endings are stored, yet the plain End picks neither: it reports socket -1 and stops. The
    // title set above shows up in the warning.
    EXPECT_EQ(check.End({}).resultAction, ResultAction::Stop);
    EXPECT_TRUE(engine::Log::Contains("Attempting to follow socket -1, but it doesn't exist! (Custom: Branch)"));

    // Ending i is the stored one, its skip index recomputed in place.
    Action target;
    check.endings[1].resultAction = ResultAction::Skip;
    check.endings[1].skipActionActual = &target;
    // The target sits at index 2 behind two null entries, so the search has to get past nulls. The
    // 2 must appear in the returned ending and in the stored one.
    const ActionEnd end = check.ProcessResult(1, {nullptr, nullptr, &target});
    EXPECT_EQ(end.skipAction, 2);
    EXPECT_EQ(check.endings[1].skipAction, 2);
}

TEST(ActionModel, ParametersResolveOnlyByIdAndMatchingType) {
    ParameterList parameters(3);
    // This entry really has the ID -1 and a fitting type, so getting 9 back below shows that -1 is
    // refused as an ID and not merely missing.
    parameters[0].ID = -1;
    parameters[0].parameterType = ParameterType::Integer;
    parameters[0].intValue = 5;
    parameters[1].ID = 1;
    parameters[1].parameterType = ParameterType::Boolean;
    // Neither 0 nor 1, to show that a Boolean parameter holding 2 reads as False. The field passed
    // in is True, so the answer must come from the parameter.
    parameters[1].intValue = 2;
    parameters[2].ID = 2;
    parameters[2].parameterType = ParameterType::String;
    parameters[2].stringValue = "from parameter";

    EXPECT_EQ(Action::AssignInteger(&parameters, -1, 9), 9);  // -1 never matches
    EXPECT_EQ(Action::AssignBoolean(&parameters, 1, BoolValue::True), BoolValue::False);
    EXPECT_EQ(Action::AssignString(&parameters, 2, "field"), "from parameter");
    EXPECT_EQ(Action::AssignString(&parameters, 1, "field"), "field");  // wrong type
    EXPECT_EQ(Action::AssignString(nullptr, 2, "field"), "field");
    // No parameter has the ID 7, so the field's value comes back. 1.5 is exact in binary, which
    // makes the plain comparison sound.
    EXPECT_EQ(Action::AssignFloat(&parameters, 7, 1.5f), 1.5f);
}

TEST(ActionModel, AnAssetParameterOfAnotherKindResolvesToNoneWithAWarning) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("SomeList");
    ParameterList parameters(1);
    parameters[0].ID = 0;
    parameters[0].parameterType = ParameterType::AssetObject;
    parameters[0].objectValue = &asset;
    EXPECT_EQ(Action::AssignObject<ActionListAsset>(&parameters, 0, nullptr), &asset);
    EXPECT_EQ(Action::AssignObject<ActionsManager>(&parameters, 0, nullptr), nullptr);
    // The count covers both calls, so it also shows that the matching kind resolves without a
    // warning.
    EXPECT_EQ(LogCount("Cannot convert SomeList to type 'ActionsManager'"), 1u);
}

// The ID is the lowest one not taken: {0, 1, 2} gives 3, and {0, 2} fills the gap with 1. The
// label counts from one, so ID 3 reads "Parameter 4".
TEST(ActionModel, ANewParameterTakesTheFirstFreeIdOfAnAscendingList) {
    const ActionParameter fresh(std::vector<int>{0, 1, 2});
    EXPECT_EQ(fresh.ID, 3);
    EXPECT_EQ(fresh.label, "Parameter 4");
    EXPECT_EQ(ActionParameter(std::vector<int>{0, 2}).ID, 1);
}

TEST(ActionModel, ParameterValuesSurviveTheirSavedTextAndBadTextGivesDefaults) {
    ActionsWorld w;
    // The name contains both characters that saved text writes as *COLON* and *PIPE*. The asset
    // has to exist before any text is loaded, since loading looks it up by name.
    ActionListAsset& odd = ActionsWorld::MakeAsset("A:B|C");
    struct Case {
        ParameterType type;
        std::string text;
        // Expectations after LoadData(text) and the text it saves again.
        std::string saved;
    };
    // A vector without three parts becomes all zeros, while one unreadable part among three turns
    // only itself into 0.
    const Case cases[] = {
        {ParameterType::Integer, "17", "17"},
        {ParameterType::Integer, "x", "0"},
        {ParameterType::Float, "0.25", "0.25"},
        {ParameterType::Float, "1,5", "1.5"},  // a decimal-comma device's file
        {ParameterType::Float, "nonsense", "0"},
        {ParameterType::String, "a*PIPE*b*COLON*c", "a*PIPE*b*COLON*c"},
        {ParameterType::Vector3, "1.5,2,-3", "1.5,2,-3"},
        {ParameterType::Vector3, "1,2", "0,0,0"},
        {ParameterType::Vector3, "1,x,3", "1,0,3"},
        {ParameterType::AssetObject, "A*COLON*B*PIPE*C", "A*COLON*B*PIPE*C"},
    };
    for (const Case& c : cases) {
        // A fresh parameter for each case, so no value left from the one before can hide a failed
        // load.
        ActionParameter parameter(0);
        parameter.parameterType = c.type;
        parameter.LoadData(c.text);
        EXPECT_EQ(parameter.GetSaveData(), c.saved) << c.text;
    }
    // The round trip above would also pass if the escapes were stored undecoded, so this looks at
    // the value in memory.
    ActionParameter text(0);
    text.parameterType = ParameterType::String;
    text.LoadData("a*PIPE*b*COLON*c");
    EXPECT_EQ(text.stringValue, "a|b:c");
    ActionParameter asset(0);
    asset.parameterType = ParameterType::AssetObject;
    asset.LoadData("A*COLON*B*PIPE*C");
    // Compares addresses: the decoded name must lead to the very asset made at the start.
    EXPECT_EQ(asset.objectValue, &odd);
}

}  // namespace
}  // namespace Kelv::test
