// Setting and checking list parameters.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/ParameterActions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "save/ConstantID.h"

namespace Kelv::test {
namespace {

// Sets and checks list parameters with actions that are run by hand, mostly with a ParameterList
// given to AssignValues in the role of the running list's own parameters. AssignValues turns IDs
// into parameters and takes over passed values, so it is called again whenever an ID or a passed
// value changes. Setting is judged by reading the target back, checking by the condition's answer
// or by the end action. A parameter that cannot be found leads to a logged warning.
ActionParameter Param(int id, ParameterType type) {
    ActionParameter p(id);
    p.parameterType = type;
    return p;
}

// The set of values seen must equal the expected one, so a bound that is never drawn fails just
// like a value outside the range. If three values are equally likely, the chance that 200 draws
// miss one is about 3 * (2/3)^200, which is as good as none.
TEST(SetParameter, RandomIntegersCoverBothBoundsInEitherOrderAndAtTheIntLimit) {
    ActionsWorld w;
    ParameterList own{Param(0, ParameterType::Integer)};
    ActionParamSet set;
    set.changeOwn = true;
    set.parameterID = 0;
    set.setParamMethod = SetParamMethod::Random;
    struct Row {
        int a, b;
        std::set<int> expected;
    };
    // The second row has its bounds swapped and must still give 1 to 3. The third ends at the
    // largest int, where adding 1 to make the upper bound inclusive would overflow.
    for (const Row& row : {Row{1, 3, {1, 2, 3}}, Row{3, 1, {1, 2, 3}},
                           Row{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(),
                               {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}}}) {
        set.intValue = row.a;
        set.intValueMax = row.b;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            set.AssignValues(&own);
            set.Run();
            seen.insert(own[0].intValue);
        }
        EXPECT_EQ(seen, row.expected);
    }
    // Only the type changes, with no new AssignValues: the action looks at the type of its
    // parameter when it runs.
    own[0].parameterType = ParameterType::String;
    engine::Log::Clear();
    set.Run();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Parameters of type 'String' cannot be set randomly."));
}

// A scene object is kept both as a handle and, in intValue, as its constant ID, and the two must
// change together. After the passed object with 22 comes a plain one without an ID, so the number
// has to fall back to 0. A 22 left behind would name the wrong object.
TEST(SetParameter, ASceneObjectFromTheRunningListIsStoredWithItsOwnConstantID) {
    ActionsWorld w;
    engine::GameObject* authored = engine::GameObject::Create("Authored");
    authored->AddComponent<ConstantID>()->SetConstantID(11);
    engine::GameObject* passed = engine::GameObject::Create("Passed");
    passed->AddComponent<ConstantID>()->SetConstantID(22);
    engine::GameObject* plain = engine::GameObject::Create("Plain");

    ActionListAsset& asset = ActionsWorld::MakeAsset("Target");
    asset.useParameters = true;
    asset.parameters = {Param(0, ParameterType::SceneObject)};
    ParameterList own{Param(5, ParameterType::SceneObject)};

    ActionParamSet set;
    set.actionListSource = ActionListSource::AssetFile;
    set.actionListAsset = &asset;
    set.parameterID = 0;
    set.gameobjectValue = authored;
    // Parameter 5 of the running list replaces gameobjectValue, so the authored object and its ID
    // 11 must not turn up in the result.
    set.ownParamID = 5;
    for (engine::GameObject* object : {passed, plain}) {
        own[0].SetValue(object);
        set.AssignValues(&own);
        set.Run();
        EXPECT_EQ(asset.parameters[0].gameObject.Get(), object);
        EXPECT_EQ(asset.parameters[0].intValue, object == passed ? 22 : 0);
    }
}

TEST(SetParameter, AParameterOfAGoneSceneListReadsAsMissing) {
    ActionsWorld w;
    Cutscene& target = ActionsWorld::MakeCutscene("Target");
    target.useParameters = true;
    target.parameters = {Param(1, ParameterType::Integer)};
    ActionParamSet set;
    set.actionList = &target;
    set.parameterID = 1;
    set.intValue = 4;
    set.AssignValues(nullptr);
    set.Run();
    // Shows that the action reaches the list while it is alive, so the later warning can only be
    // due to the list being gone.
    EXPECT_EQ(target.parameters[0].intValue, 4);

    // Destroyed at once and not at the end of the frame, so the next AssignValues already finds it
    // gone.
    engine::Object::DestroyImmediate(&target.gameObject());
    set.AssignValues(nullptr);  // the target list is gone: the last one found is kept, weakly
    engine::Log::Clear();
    EXPECT_EQ(set.Run(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot set parameter value since it cannot be found!"));
}

TEST(SetParameter, BooleansFromTheRunningListAndCopies) {
    ActionsWorld w;
    ParameterList own{Param(0, ParameterType::Boolean), Param(1, ParameterType::Boolean),
                      Param(2, ParameterType::Boolean)};
    ActionParamSet set;
    set.changeOwn = true;
    set.parameterID = 0;
    set.ownParamID = 1;
    // True first and then false, so the second pass shows that a false is really written over the
    // true before it.
    for (int value : {1, 0}) {
        own[1].SetValue(value);
        set.AssignValues(&own);
        set.Run();
        EXPECT_EQ(own[0].intValue, value);
    }
    // After the loop parameters 0 and 1 both hold 0, so a 1 in the target can only be copied from
    // parameter 2.
    own[2].SetValue(1);
    set.setParamMethod = SetParamMethod::CopiedFromParameter;
    set.parameterToCopyID = 2;
    set.AssignValues(&own);
    set.Run();
    EXPECT_EQ(own[0].intValue, 1);
    // No parameter has the ID 9, so there is nothing to copy.
    set.parameterToCopyID = 9;
    set.AssignValues(&own);
    engine::Log::Clear();
    set.Run();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot copy parameter value since it cannot be found!"));
}

// One action is pointed at a float, a vector and a string in turn. The type of the parameter it
// finds decides which of its values and conditions count, so settings left over from an earlier
// comparison must not disturb the next one.
TEST(CheckParameter, ComparesByType) {
    ActionsWorld w;
    ParameterList own{Param(0, ParameterType::Float), Param(1, ParameterType::Vector3), Param(2, ParameterType::String)};
    own[0].SetValue(0.1f + 0.2f);
    own[1].SetValue(engine::Vector3{3, 4, 0});
    own[2].SetValue(std::string("Door"));
    ActionParamCheck check;
    check.parameterID = 0;
    check.floatValue = 0.3f;
    check.AssignValues(&own);
    EXPECT_TRUE(check.ConditionHolds(-1));
    check.parameterID = 1;
    // floatValue has two uses: the number a float is compared with, and here the limit for the
    // vector's length, sqrt(9 + 16) = 5.
    check.vectorCondition = VectorCondition::MagnitudeGreaterThan;
    check.floatValue = 4.5f;  // above every component, below the length 5
    check.AssignValues(&own);
    EXPECT_TRUE(check.ConditionHolds(-1));
    check.parameterID = 2;
    check.stringValue = "Door";
    // Both texts are "Door", so the negated comparison must be false. An answer that ignored the
    // condition would be true.
    check.boolCondition = BoolCondition::NotEqualTo;
    check.AssignValues(&own);
    EXPECT_FALSE(check.ConditionHolds(-1));
    check.compareParameterID = 2;  // the same parameter: no compare parameter
    check.AssignValues(&own);
    EXPECT_FALSE(check._compareParameter.Get());
}

// A comparison that merely fails would let the list go on, because resultActionFail is Continue. A
// Stop can therefore only come from the missing variable or parameter.
TEST(CheckParameter, AnIDOfMinusOneOrAMissingParameterStops) {
    ActionsWorld w;
    ParameterList own{Param(0, ParameterType::GlobalVariable), Param(1, ParameterType::GlobalVariable)};
    ActionParamCheck check;
    check.resultActionFail = ResultAction::Continue;
    check.parameterID = 0;
    check.compareParameterID = 1;
    check.compareVariableID = -1;
    check.AssignValues(&own);
    EXPECT_EQ(check.End({&check}).resultAction, ResultAction::Stop);
    // No parameter has the ID 7, so this time the parameter itself is missing and not the
    // variable.
    check.parameterID = 7;
    check.AssignValues(&own);
    EXPECT_EQ(check.End({&check}).resultAction, ResultAction::Stop);
    engine::Log::Clear();
    // Asked directly, the condition can only say true or false. A missing parameter reads as false
    // and is told apart by the warning.
    EXPECT_FALSE(check.ConditionHolds(-1));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot check state of variable since it cannot be found!"));
}

}  // namespace
}  // namespace Kelv::test
