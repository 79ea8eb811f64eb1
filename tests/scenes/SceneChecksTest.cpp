// Going back to the previous scene, and checking the current or previous scene and scene
// attributes.

#include <gtest/gtest.h>

#include <string>

#include "actions/ActionListManager.h"
#include "actions/Cutscene.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "engine/Log.h"
#include "save/SaveTestWorld.h"
#include "scenes/SceneActions.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"

namespace Kelv::test {
namespace {

// Exercises the scene actions by calling Run, End and CheckCondition directly, without playing an
// action list. The actions read the live SceneChanger, global variables and SceneSettings of a
// headless world, so a real visit to Hall is made where a previous scene is needed. AssignValues
// comes before a check that reads names with tokens, and the result of End says whether the
// surrounding list would go on or stop. Log messages are part of what is checked, so the log is
// cleared before the steps that depend on it.
SceneChanger& Changer() { return *ViriZeredoz::sceneChanger(); }

// Opens Study as the first scene, so a test starts with no previous scene until it makes a change
// itself.
class SceneChecksTest : public ::testing::Test {
protected:
    SceneChecksTest() { w.Open("Study"); }
    SaveWorld w;
};

TEST_F(SceneChecksTest, WithoutAPreviousSceneSwitchPreviousWarnsAndTheListGoesOn) {
    for (bool overlay : {false, true}) {
        SCOPED_TRACE(overlay);
        // Clearing in each pass keeps the first pass's warning from satisfying the check in the
        // second.
        engine::Log::Clear();
        ActionSceneSwitchPrevious back;
        back.assignScreenOverlay = overlay;
        back.AssignValues(nullptr);
        EXPECT_EQ(back.Run(), 0.0f);  // with the overlay too: no overlay is started
        EXPECT_FALSE(back.isRunning);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot load previous scene as there is no data"));
        // No scene change was begun, so the list may continue. The test with a real previous scene
        // gets Stop at this point.
        EXPECT_EQ(back.End({&back}).resultAction, ResultAction::Continue);

        ActionSceneCheck previous;
        previous.sceneToCheck = SceneToCheck::Previous;
        previous.sceneNumber = 0;
        EXPECT_FALSE(previous.CheckCondition());
        previous.intCondition = IntCondition::NotEqualTo;
        EXPECT_FALSE(previous.CheckCondition());  // nothing to compare: neither a match nor a mismatch
    }
    // A change would need frames to take effect, so a few are run before concluding that none was
    // started.
    w.driver().Run(3);
    EXPECT_EQ(w.ActiveScene(), "Study");
}

TEST_F(SceneChecksTest, AfterAVisitSwitchPreviousGoesBackAndChecksSeeBothScenes) {
    Changer().ChangeScene(SceneInfo("Hall", 1), true);
    ASSERT_TRUE(w.RunUntilIn("Hall"));

    struct Row {
        SceneToCheck which;
        ChooseSceneBy by;
        int number;
        const char* name;
        IntCondition condition;
        bool expected;
    };
    // After the visit, the previous scene is Study with number 0 and the current one is Hall with
    // number 1. The name rows leave the number at 0 so that only the name decides: Current by name
    // \"Study\" with NotEqualTo holds because Hall is open. The last row fails because 1 is not
    // less than 1.
    const Row rows[] = {
        {SceneToCheck::Previous, ChooseSceneBy::Number, 0, "", IntCondition::EqualTo, true},
        {SceneToCheck::Previous, ChooseSceneBy::Name, 0, "Study", IntCondition::EqualTo, true},
        {SceneToCheck::Previous, ChooseSceneBy::Name, 0, "study", IntCondition::EqualTo, false},  // exact case
        {SceneToCheck::Current, ChooseSceneBy::Number, 1, "", IntCondition::EqualTo, true},
        {SceneToCheck::Current, ChooseSceneBy::Name, 0, "Study", IntCondition::NotEqualTo, true},
        {SceneToCheck::Current, ChooseSceneBy::Number, 1, "", IntCondition::LessThan, false},
    };
    for (const Row& row : rows) {
        ActionSceneCheck check;
        check.sceneToCheck = row.which;
        check.chooseSceneBy = row.by;
        check.sceneNumber = row.number;
        check.sceneName = row.name;
        check.intCondition = row.condition;
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), row.expected) << row.name << " " << row.number;
    }

    ActionSceneSwitchPrevious back;
    back.AssignValues(nullptr);
    back.Run();
    // The change is now under way, so the list must not run its next actions in a scene that is
    // being left.
    EXPECT_EQ(back.End({&back}).resultAction, ResultAction::Stop);
    ASSERT_TRUE(w.RunUntilIn("Study"));
    // Going back is an ordinary change, so Hall becomes the previous scene in turn.
    EXPECT_EQ(Changer().previousSceneInfo, SceneInfo("Hall", 1));
}

TEST_F(SceneChecksTest, ANameCheckReplacesTokensFirst) {
    // The variable has to exist before its value can be set. The token [var:3] then becomes
    // \"Study\", the name of the open scene.
    ViriZeredoz::runtimeVariables()->globalVars.Add(GVar(3, VariableType::String));
    GlobalVariables::SetStringValue(3, "Study");
    ActionSceneCheck check;
    check.chooseSceneBy = ChooseSceneBy::Name;
    check.sceneName = "[var:3]";
    check.AssignValues(nullptr);
    EXPECT_TRUE(check.CheckCondition());
}

// One action is reused for all the types, so settings made for one type stay in force for the
// next. Text and booleans are compared with boolCondition, numbers with intCondition. Calling
// ConditionHolds directly needs no open scene.
TEST(SceneCheckAttribute, ComparesByTheAttributesType) {
    auto attribute = [](VariableType type) {
        GVar g(0, type);
        return g;
    };
    ActionSceneCheckAttribute a;
    GVar text = attribute(VariableType::String);
    text.textVal = "Ärger";
    a.stringValue = "äRGER";
    EXPECT_FALSE(a.ConditionHolds(&text));  // checkCase on by default
    a.checkCase = false;
    EXPECT_TRUE(a.ConditionHolds(&text));  // folded beyond ASCII
    // The texts still match with case ignored, so asking for a difference must fail.
    a.boolCondition = BoolCondition::NotEqualTo;
    EXPECT_FALSE(a.ConditionHolds(&text));

    GVar number = attribute(VariableType::Integer);
    number.val = 4;
    a.intValue = 5;
    a.intCondition = IntCondition::LessThan;
    EXPECT_TRUE(a.ConditionHolds(&number));
    GVar real = attribute(VariableType::Float);
    real.floatVal = 0.1f + 0.2f;
    a.floatValue = 0.3f;
    a.intCondition = IntCondition::EqualTo;
    EXPECT_TRUE(a.ConditionHolds(&real));
    GVar flag = attribute(VariableType::Boolean);
    flag.val = 1;
    a.boolCondition = BoolCondition::EqualTo;
    a.boolValue = BoolValue::False;
    // The attribute holds 1, which is true, and is compared for equality with False.
    EXPECT_FALSE(a.ConditionHolds(&flag));
    GVar vector = attribute(VariableType::Vector3);
    // A vector attribute gives false here, as this check does not find a match for that type.
    EXPECT_FALSE(a.ConditionHolds(&vector));

    engine::Log::Clear();
    EXPECT_FALSE(a.ConditionHolds(nullptr));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot check state of attribute since it cannot be found!"));
}

TEST_F(SceneChecksTest, CheckAttributeWithoutAnIDOrSceneAttributesStopsTheList) {
    ActionSceneCheckAttribute a;
    // The fail result is set to Continue on purpose: Stop can then only come from the missing
    // attribute, not from a condition that was checked and failed.
    a.resultActionFail = ResultAction::Continue;
    a.AssignParentList(nullptr);
    engine::Log::Clear();
    EXPECT_EQ(a.End({&a}).resultAction, ResultAction::Stop);  // -1: silently
    EXPECT_EQ(engine::Log::WrittenCount(), 0u);
    // A real ID gets past the unset case, but the scene has no attributes, so the list still
    // stops.
    a.attributeID = 2;
    EXPECT_EQ(a.End({&a}).resultAction, ResultAction::Stop);
}

TEST_F(SceneChecksTest, CheckAttributeLooksUpTheAttributeOfTheActiveScene) {
    SceneSettings* settings = ViriZeredoz::sceneSettings();
    ASSERT_NE(settings, nullptr);
    InvVar lit;
    lit.id = 3;
    lit.type = VariableType::Boolean;
    lit.val = 1;
    settings->attributes.push_back(lit);
    // Attributes are found by their ID, not by their position: ID 3 is the only entry, at index 0.
    // An unknown ID and -1 both give nullptr.
    EXPECT_EQ(settings->GetAttribute(-1), nullptr);
    EXPECT_EQ(settings->GetAttribute(4), nullptr);

    ActionSceneCheckAttribute a;
    a.attributeID = 3;
    a.resultActionTrue = ResultAction::Continue;
    a.resultActionFail = ResultAction::Stop;
    a.AssignParentList(nullptr);
    EXPECT_EQ(a.End({&a}).resultAction, ResultAction::Continue);
    // GetAttribute gives a pointer to the stored attribute, so this write changes what the next
    // End reads. With the action's default condition, 1 takes the true result and 0 the fail
    // result.
    settings->GetAttribute(3)->val = 0;  // values change at run time, and the check reads them then
    EXPECT_EQ(a.End({&a}).resultAction, ResultAction::Stop);

    engine::Log::Clear();
    a.attributeID = 4;
    EXPECT_EQ(a.End({&a}).resultAction, ResultAction::Stop);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "cannot find the scene attribute with an ID of 4"));
}

}  // namespace
}  // namespace Kelv::test
