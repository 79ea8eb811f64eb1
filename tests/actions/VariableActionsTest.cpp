// The variable actions and their text helpers: tokens and formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/ObjectActions.h"
#include "actions/VariableActions.h"
#include "core/LocalVariables.h"
#include "core/RuntimeVariables.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "options/Options.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Returns a reference to the added variable, so a test can set its value in place and read the
// outcome later. Several tests hold such references while adding more variables, so they rely on
// earlier ones staying valid.
GVar& Global(int id, VariableType type) { return ViriZeredoz::runtimeVariables()->globalVars.Add(GVar(id, type)); }

GVar& Local(int id, VariableType type) { return ViriZeredoz::localVariables()->localVars.Add(GVar(id, type)); }

std::size_t Warnings() {
    std::size_t n = 0;
    // The comparison adds 1 for a warning line and 0 for any other. The count covers the whole
    // log, so a caller that wants only its own warnings must clear the log first.
    for (const engine::LogLine& line : engine::Log::Lines()) n += line.level == engine::LogLevel::Warning;
    return n;
}

// Runs an action the way the runner does, outside any list; returns its ending.
ActionEnd RunAlone(Action& action, ParameterList* parameters = nullptr) {
    // Values are assigned before Run because that is where an action looks up its variables. End
    // gets an empty action list, so a skip ending comes back with the number that was entered and
    // is not matched to a real action.
    action.AssignParentList(nullptr);
    action.AssignValues(parameters);
    action.Run();
    return action.End({});
}

// ---- formulas ----

TEST(Formula, XPathArithmeticOnlyWithNamesAsNotANumberAndInvalidTextAsAWarnedZero) {
    ActionsWorld w;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string formula;
        double value;
        bool warned;
    };
    // Builds 200 nested brackets around a 1. The text is valid arithmetic worth 1, so the expected
    // 0 with a warning can only come from the nesting limit.
    const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
    // Each case pairs a formula with its value and whether a warning is logged. Division keeps
    // fractions, so 10/4 is 2.5, and in "2--3" the second minus is a sign, giving 5. A zero with a
    // warning means the text was refused, while NaN without one means it was valid but not
    // numeric.
    const Case cases[] = {
        {"2 + 3 *4", 14, false},
        {"7 / 2", 3.5, false},
        {"7 % 3", 1, false},
        {"10/4", 2.5, false},
        {"-(2+3)*2", -10, false},
        {"2--3", 5, false},
        {"'4' * 2", 8, false},  // XPath's number() of a quoted text
        {"5 +", 0, true},       // not an expression
        {"2 3", 0, true},
        {" ", nan, false},        // number() of the empty document
        {"2 + abc", nan, false},  // a name: a valid expression whose value is not a number
        {"floor(2.5) + 1", nan, false},
        {"1.234568E+07", 0, true},  // exponent form is not an XPath number
        {deep, 0, true},            // nesting beyond the cap is refused, not recursed into
        {std::string(5000, '1'), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula.substr(0, 40));
        // The log is shared by the cases, so it is emptied each time. Otherwise a warning from one
        // formula would count for the next.
        engine::Log::Clear();
        const double v = VariableText::CalculateFormula(c.formula);
        // NaN never compares equal, not even to itself, so those cases need their own test.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(v));
        } else {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "Cannot compute formula: "), c.warned);
    }
    // A plain cast of NaN or of 1e30 to int is undefined in C++, so the conversion has to settle
    // both itself: NaN becomes 0 and too large a value becomes the highest int. Ordinary values
    // lose their fraction towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(VariableText::ToInteger(nan), 0);
    EXPECT_EQ(VariableText::ToInteger(-2.9), -2);
    EXPECT_EQ(VariableText::ToInteger(1e30), std::numeric_limits<int>::max());
}

// ---- tokens ----

TEST(Tokens, EachKindIsReplacedInItsFixedOrder) {
    ActionsWorld w;
    Global(4, VariableType::Integer).val = 12;
    Global(5, VariableType::Float).floatVal = 2.5f;
    Global(6, VariableType::String).textVal = "[localvar:2]";  // replaced again by a later step
    Local(2, VariableType::String).textVal = "[var:4]";        // an earlier step: stays
    Local(3, VariableType::Boolean).val = 1;
    ParameterList parameters(1);
    parameters[0].ID = 1;
    parameters[0].parameterType = ParameterType::GlobalVariable;
    // For a parameter that refers to a global variable, this number is the variable's ID. The
    // "[param:1]" token below therefore prints 4, not the 12 stored in that variable.
    parameters[0].intValue = 4;

    EXPECT_EQ(VariableText::ConvertTokens("Score: [var:4]"), "Score: 12");
    // An unknown ID leaves its token in the text as written. The second token shows that the
    // capital letter in its name makes no difference.
    EXPECT_EQ(VariableText::ConvertTokens("[var:99] [Var:5]"), "[var:99] 2.5");
    // Global tokens are replaced before local ones. Variable 6 becomes "[localvar:2]", the local
    // step turns that into "[var:4]", and since the global step is already over, that last token
    // remains.
    EXPECT_EQ(VariableText::ConvertTokens("[var:6]/[localvar:3]"), "[var:4]/True");
    EXPECT_EQ(VariableText::ConvertTokens("[param:1] [paramlabel:1]", 0, nullptr, &parameters), "4 Variable 5");
    // With no parameter list passed in, parameter tokens have nothing to resolve to and stay as
    // they are.
    EXPECT_EQ(VariableText::ConvertTokens("[param:1]"), "[param:1]");
    // Float tokens are locale-independent numbers, so formulas built from them work.
    EXPECT_DOUBLE_EQ(VariableText::CalculateFormula(VariableText::ConvertTokens("[var:5] * 2")), 5.0);
}

TEST(Tokens, TextsFollowTheChosenLanguage) {
    ActionsWorld w;
    GVar& greeting = Global(7, VariableType::String);
    greeting.textVal = "Hello";
    // Language 0 reads the variable's own text and the translations begin at language 1, so
    // language 1 takes the first entry of this list.
    greeting.runtimeTranslations = {"Bonjour"};
    if (!Options::optionsData) Options::optionsData.emplace();
    Options::optionsData->language = 0;
    EXPECT_EQ(VariableText::ConvertTokens("[var:7]!"), "Hello!");
    Options::SetLanguage(1);
    EXPECT_EQ(VariableText::ConvertTokens("[var:7]!"), "Bonjour!");
    greeting.canTranslate = false;  // a text kept in the original language
    EXPECT_EQ(VariableText::ConvertTokens("[var:7]!"), "Hello!");
    // The options are static data that outlives this test, so the language is put back to 0 for
    // whatever runs next.
    Options::optionsData->language = 0;
}

// ---- Set ----

TEST(VarSet, ValuesByTypeAndMethod) {
    ActionsWorld w;
    struct Case {
        const char* name;
        VariableType type;
        SetVarMethod method;
        std::string formula;
        BoolValue boolValue;
        std::string expected;  // GetValue()
        bool warned;
    };
    const Case cases[] = {
        {"integer formula truncates", VariableType::Integer, SetVarMethod::Formula, "10 / 4", BoolValue::True, "2",
         false},
        {"float formula", VariableType::Float, SetVarMethod::Formula, "10 / 4", BoolValue::True, "2.5", false},
        {"invalid formula stores 0", VariableType::Integer, SetVarMethod::Formula, "5 +", BoolValue::True, "0", true},
        {"a word gives integer 0", VariableType::Integer, SetVarMethod::Formula, "2 + abc", BoolValue::True, "0",
         false},
        {"a word gives float NaN", VariableType::Float, SetVarMethod::Formula, "2 + abc", BoolValue::True, "NaN",
         false},
        // An increase of 1 by False would keep True: the method is ignored.
        {"boolean ignores the method", VariableType::Boolean, SetVarMethod::IncreaseByValue, "", BoolValue::False,
         "False", false},
        {"integer increase", VariableType::Integer, SetVarMethod::IncreaseByValue, "", BoolValue::True, "3", false},
    };
    // Raised before each use, so every case works on a variable of its own, from ID 11 upwards,
    // and no value carries over.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        GVar& var = Global(++id, c.type);
        // Starting from 1 lets the increase by 2 end at 3, where plain setting would give 2. It
        // also makes the boolean start as True, so its change to False can be seen.
        var.val = 1;
        ActionVarSet set;
        // All the inputs are filled in for every case, and the variable's type and the method
        // decide which one is read.
        set.variableID = id;
        set.setVarMethod = c.method;
        set.formula = c.formula;
        set.intValue = 2;
        set.boolValue = c.boolValue;
        RunAlone(set);
        EXPECT_EQ(var.GetValue(), c.expected);
        EXPECT_EQ(Warnings() > 0, c.warned);
    }
}

TEST(VarSet, RandomPopUpStringTokensAndVectorIncrease) {
    ActionsWorld w;
    GVar& popup = Global(1, VariableType::PopUp);
    popup.popUps = {"a", "b", "c"};
    GVar& empty = Global(2, VariableType::PopUp);
    GVar& text = Global(3, VariableType::String);
    GVar& vec = Global(4, VariableType::Vector3);
    vec.vector3Val = {1, 2, 3};
    Global(5, VariableType::Integer).val = 9;

    ActionVarSet random;
    random.setVarMethod = SetVarMethod::SetAsRandom;
    // Three labels allow the values 0 to 2. Repeating the draw 20 times makes a result outside
    // that range likely to show.
    for (int i = 0; i < 20; ++i) {
        random.variableID = 1;
        RunAlone(random);
        EXPECT_GE(popup.val, 0);
        EXPECT_LE(popup.val, 2);
    }
    // A pop-up variable without labels has nothing to choose from. The random method must leave it
    // at 0 rather than pick from an empty range.
    random.variableID = 2;
    RunAlone(random);
    EXPECT_EQ(empty.val, 0);

    ActionVarSet say;
    say.variableID = 3;
    say.stringValue = "You have [var:5]";
    RunAlone(say);
    EXPECT_EQ(text.textVal, "You have 9");

    ActionVarSet add;
    add.variableID = 4;
    // Vectors have a method setting of their own, separate from the one used for numbers. Adding
    // (1, 1, 1) to (1, 2, 3) gives (2, 3, 4).
    add.setVarMethodVector = ActionVarSet::SetVarMethodVector::IncreaseByValue;
    add.vector3Value = {1, 1, 1};
    RunAlone(add);
    EXPECT_TRUE(vec.vector3Val == engine::Vector3(2, 3, 4));
}

TEST(VarSet, SkippingAnIncrementThatAlreadyRanCountsItOnce) {
    ActionsWorld w;
    GVar& var = Global(1, VariableType::Integer);
    // The backup is the value a skip starts from. Skipping the increase goes back to 3 and adds 2,
    // which gives 5, where adding to the current value would give 7. The result is then stored as
    // the new backup.
    var.backupVal = 3;
    var.val = 5;  // the increment ran before the skip began
    ActionVarSet add;
    add.variableID = 1;
    add.setVarMethod = SetVarMethod::IncreaseByValue;
    add.intValue = 2;
    add.AssignValues(nullptr);
    add.Skip();
    EXPECT_EQ(var.val, 5);
    EXPECT_EQ(var.backupVal, 5);
    // The copy stands for a second increase later in the same skip. It starts from the updated
    // backup of 5 and reaches 7, so two separate increases both count.
    ActionVarSet again = add;
    again.AssignValues(nullptr);
    again.Skip();
    EXPECT_EQ(var.val, 7);
}

// Skipping a cutscene part-way leaves each variable as if the list had run to its end: what
// already ran before the skip is not counted twice, whatever the variable's type.
ActionVarSet& SetVar(ActionList& list, int id, SetVarMethod method, int intValue, float floatValue = 0) {
    // Fills in both the integer and the float amount, so one helper serves variables of either
    // type.
    ActionVarSet& set = Add<ActionVarSet>(list);
    set.variableID = id;
    set.setVarMethod = method;
    set.intValue = intValue;
    set.floatValue = floatValue;
    return set;
}

TEST(VarSet, SkippingARunningCutsceneEndsWithTheValuesOfAWholeRun) {
    struct Case {
        const char* name;
        VariableType type;
        SetVarMethod first;
        float firstValue;
        float secondValue;  // always an increase
        float expected;
    };
    // Each variable starts at 10, so the first case is 10 + 2 + 3 = 15. In the second the start is
    // overwritten by 7 and then raised to 8. The third is 10 + 0.25 + 0.5 = 10.75.
    const Case cases[] = {
        {"integer increased twice", VariableType::Integer, SetVarMethod::IncreaseByValue, 2, 3, 15},
        {"integer set then increased", VariableType::Integer, SetVarMethod::SetValue, 7, 1, 8},
        {"float increased twice", VariableType::Float, SetVarMethod::IncreaseByValue, 0.25f, 0.5f, 10.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        GVar& var = Global(1, c.type);
        var.SetValue(10, SetVarMethod::SetValue);
        var.SetFloatValue(10, SetVarMethod::SetValue);
        // Must come after the starting values are set, because it makes them the point from which
        // a skip counts.
        w.lists().ResetSkipVars(true);
        Cutscene& scene = ActionsWorld::MakeCutscene("Scene");
        SetVar(scene, 1, c.first, static_cast<int>(c.firstValue), c.firstValue);
        // The long wait keeps the cutscene running after its first change has been applied, so the
        // skip arrives between the two changes. Counting the first one again would give 17 instead
        // of 15 in the integer case.
        Wait(scene, "wait", 5);
        SetVar(scene, 1, SetVarMethod::IncreaseByValue, static_cast<int>(c.secondValue), c.secondValue);
        scene.Interact();
        w.Step(2);
        ASSERT_EQ(w.state(), GameState::Cutscene);
        // The skip goes through the whole list again, including the change that has already run,
        // and that is the situation under test.
        w.lists().EndCutscene();
        w.Step(2);
        EXPECT_EQ(w.state(), GameState::Normal);
        const float value = c.type == VariableType::Float ? var.floatVal : static_cast<float>(var.val);
        EXPECT_FLOAT_EQ(value, c.expected);
    }
}

TEST(VarSet, ASecondCutsceneAndACutsceneStartedByASkippedOneCountEachIncreaseOnce) {
    ActionsWorld w;
    GVar& var = Global(1, VariableType::Integer);
    var.SetValue(10, SetVarMethod::SetValue);
    w.lists().ResetSkipVars(true);

    // A first cutscene runs to its end: the next skip starts from what it left.
    Cutscene& first = ActionsWorld::MakeCutscene("First");
    SetVar(first, 1, SetVarMethod::IncreaseByValue, 2);
    first.Interact();
    w.Step(2);
    ASSERT_EQ(w.state(), GameState::Normal);
    EXPECT_EQ(var.val, 12);

    Cutscene& second = ActionsWorld::MakeCutscene("Second");
    SetVar(second, 1, SetVarMethod::IncreaseByValue, 3);
    Wait(second, "wait", 5);
    SetVar(second, 1, SetVarMethod::IncreaseByValue, 4);
    second.Interact();
    w.Step(2);
    // The first cutscene left 12, and 3 has already been added live. The skip must give 12 + 3 + 4
    // = 19. Starting from the old 10 would give 17, and counting the 3 twice would give 22.
    w.lists().EndCutscene();
    w.Step(2);
    EXPECT_EQ(var.val, 19);

    // A cutscene that starts another and is skipped while both run: each increase counts once.
    Cutscene& chained = ActionsWorld::MakeCutscene("Chained");
    SetVar(chained, 1, SetVarMethod::IncreaseByValue, 5);
    Wait(chained, "wait", 5);
    SetVar(chained, 1, SetVarMethod::IncreaseByValue, 6);
    Cutscene& starter = ActionsWorld::MakeCutscene("Starter");
    SetVar(starter, 1, SetVarMethod::IncreaseByValue, 1);
    ActionRunActionList& run = Add<ActionRunActionList>(starter);
    run.actionList = &chained;
    // Running in parallel lets the starter move on to its own wait while the chained list waits as
    // well, so both are active when the skip comes.
    run.runInParallel = true;
    Wait(starter, "wait", 5);
    starter.Interact();
    w.Step(2);
    EXPECT_EQ(var.val, 25);  // 19 + 1 + 5 ran before the skip
    // Both lists are replayed from 19: 1 from the starter, then 5 and 6 from the chained list,
    // which makes 31. The 1 and the 5 had already run live and must not be added again.
    w.lists().EndCutscene();
    w.Step(2);
    EXPECT_EQ(w.state(), GameState::Normal);
    EXPECT_EQ(var.val, 31);
}

// ---- Check ----

TEST(VarCheck, ConditionsByType) {
    ActionsWorld w;
    GVar& door = Global(1, VariableType::String);
    door.textVal = "Door";
    GVar& f = Global(2, VariableType::Float);
    GVar& v = Global(3, VariableType::Vector3);
    v.vector3Val = {1, 0, 0};
    GVar& other = Global(4, VariableType::Vector3);
    other.vector3Val = {5, 5, 5};
    Global(5, VariableType::Integer);

    ActionVarCheck s;
    s.variableID = 1;
    s.stringValue = "DOOR";
    s.checkCase = false;
    // Looks up the variable by its ID and keeps it in runtimeVariable, which the check is then
    // given. Without this call there would be no variable to pass.
    s.AssignValues(nullptr);
    EXPECT_TRUE(s.CheckCondition(s.runtimeVariable, nullptr));
    s.checkCase = true;
    EXPECT_FALSE(s.CheckCondition(s.runtimeVariable, nullptr));

    ActionVarCheck fc;
    fc.variableID = 2;
    fc.floatValue = 1;
    fc.AssignValues(nullptr);
    // This is the next float above 1 and still counts as equal, while 1.00001 does not. Float
    // equality therefore uses a small tolerance rather than an exact match.
    f.floatVal = 1.0000001f;
    EXPECT_TRUE(fc.CheckCondition(fc.runtimeVariable, nullptr));
    f.floatVal = 1.00001f;
    EXPECT_FALSE(fc.CheckCondition(fc.runtimeVariable, nullptr));

    // A Vector3 compared with another variable still uses the entered vector.
    ActionVarCheck vc;
    vc.variableID = 3;
    vc.getVarMethod = GetVarMethod::GlobalVariable;
    vc.compareVariableID = 4;
    vc.vector3Value = {1, 0, 0};
    vc.AssignValues(nullptr);
    // Makes sure the other variable was really found. It holds (5, 5, 5), so the check below can
    // only pass by using the entered (1, 0, 0).
    ASSERT_NE(vc.runtimeCompareVariable, nullptr);
    EXPECT_TRUE(vc.CheckCondition(vc.runtimeVariable, vc.runtimeCompareVariable));

    engine::Log::Clear();
    ActionVarCheck mixed;
    mixed.variableID = 3;
    mixed.AssignValues(nullptr);
    // A Vector3 is compared with the Integer variable of ID 5. Differing types make the condition
    // false and log a message instead of converting either value.
    EXPECT_FALSE(mixed.CheckCondition(mixed.runtimeVariable, ViriZeredoz::runtimeVariables()->GetVariable(5)));
    EXPECT_TRUE(engine::Log::Contains("as they are not the same type!"));
}

TEST(VarCheck, MissingVariablesStopTheList) {
    ActionsWorld w;
    Global(1, VariableType::Integer);

    // A compared variable that does not exist: stop, no warning of the check's own.
    ActionVarCheck compare;
    compare.variableID = 1;
    compare.getVarMethod = GetVarMethod::GlobalVariable;
    compare.compareVariableID = 42;
    // A failed condition would continue the list, so the Stop expected below can only come from
    // the missing variable.
    compare.resultActionFail = ResultAction::Continue;
    engine::Log::Clear();
    EXPECT_EQ(RunAlone(compare).resultAction, ResultAction::Stop);
    EXPECT_FALSE(engine::Log::Contains("halted the ActionList"));

    // Local variables inside an asset resolve to nothing.
    Local(1, VariableType::Integer);
    ActionVarCheck local;
    local.location = VariableLocation::Local;
    local.variableID = 1;
    // The local variable with ID 1 does exist. Only this flag keeps the check from finding it, and
    // clearing the flag further down makes the same check succeed.
    local.isAssetFile = true;
    engine::Log::Clear();
    EXPECT_EQ(RunAlone(local).resultAction, ResultAction::Stop);
    EXPECT_TRUE(engine::Log::Contains("cannot find the Local Variable with an ID of 1"));
    local.isAssetFile = false;
    local.resultActionTrue = ResultAction::Skip;
    local.skipActionTrue = 4;
    EXPECT_EQ(RunAlone(local).skipAction, 4);  // 0 == 0
}

// ---- Copy ----

TEST(VarCopy, ConvertsBetweenTypes) {
    ActionsWorld w;
    struct Case {
        const char* name;
        VariableType from;
        std::string text;
        int val;
        VariableType to;
        std::string expected;
    };
    // Text is read as a number, with a comma accepted as the decimal mark, and loses its fraction
    // when stored as an integer. Values beyond a type's range go to the nearest limit: 1e40
    // becomes the highest int, and 3 becomes 1 in a pop-up with two labels.
    const Case cases[] = {
        {"text to integer", VariableType::String, "12.7", 0, VariableType::Integer, "12"},
        {"comma text to integer", VariableType::String, "-12,7", 0, VariableType::Integer, "-12"},
        {"huge text clamps", VariableType::String, "1e40", 0, VariableType::Integer, "2147483647"},
        {"no number reads 0", VariableType::String, "abc", 0, VariableType::Float, "0"},
        {"boolean to text", VariableType::Boolean, "", 1, VariableType::String, "True"},
        {"integer to popup clamps", VariableType::Integer, "", 3, VariableType::PopUp, "b"},
        {"integer to float", VariableType::Integer, "", 3, VariableType::Float, "3"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds two variables with consecutive IDs, the source first, so the copy reads
        // from id - 1 and writes to id.
        GVar& source = Global(++id, c.from);
        source.textVal = c.text;
        source.val = c.val;
        GVar& target = Global(++id, c.to);
        target.popUps = {"a", "b"};
        ActionVarCopy copy;
        copy.oldVariableID = id - 1;
        copy.newVariableID = id;
        RunAlone(copy);
        EXPECT_EQ(target.GetValue(), c.expected);
    }
}

// ---- Run sequence, Pop Up switch ----

// A list whose first action branches to one of three counting actions, each ending the list.
Cutscene& Branches(Action& branch) {
    Cutscene& list = ActionsWorld::MakeCutscene("Branches");
    // Both callers create the branch with new and never delete it themselves, so from here on the
    // list is what holds it.
    list.actions.emplace_back(&branch);
    // Every counting action stops the list. Otherwise output "a" would run on into "b" and "c",
    // and the trace would no longer show which output was taken.
    for (const char* tag : {"a", "b", "c"}) Count(list, tag).endAction = ResultAction::Stop;
    return list;
}

void ThreeOutputs(ActionCheckMultiple& branch) {
    branch.numSockets = 3;
    branch.endings.assign(3, ActionEnd());
    // The branching action is at index 0 of its list, so output i jumps to index i + 1: output 0
    // to "a", output 2 to "c".
    for (int i = 0; i < 3; ++i) {
        branch.endings[static_cast<std::size_t>(i)].resultAction = ResultAction::Skip;
        branch.endings[static_cast<std::size_t>(i)].skipAction = i + 1;
    }
}

TEST(VarSequence, TakesItsOutputsInTurnWithAndWithoutLooping) {
    struct Case {
        const char* name;
        bool saveToVariable;
        bool doLoop;
        Strings trace;
        int finalValue;
    };
    // After the last output the sequence either stays on "c" or returns to "a". In the looping
    // case the fifth run takes "b" and the variable then reads 3, the number of "c", so it holds
    // the next output, counted from 1. With its own counter the sequence leaves the variable at 0.
    const Case cases[] = {
        {"variable, no loop", true, false, {"a", "b", "c", "c", "c"}, 3},
        {"variable, loop", true, true, {"a", "b", "c", "a", "b"}, 3},
        {"own counter, no loop", false, false, {"a", "b", "c", "c", "c"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        GVar& counter = Global(1, VariableType::Integer);
        auto* sequence = new ActionVarSequence();
        sequence->variableID = 1;
        sequence->saveToVariable = c.saveToVariable;
        sequence->doLoop = c.doLoop;
        ThreeOutputs(*sequence);
        Cutscene& list = Branches(*sequence);
        for (int i = 0; i < 5; ++i) {
            list.Interact();
            // Gives each run a frame in which to end before the same list is started again.
            w.Step();
        }
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_EQ(counter.val, c.finalValue);
    }
}

TEST(VarPopup, FollowsTheValueAndStopsWithAWarningWhenItHasNoOutput) {
    ActionsWorld w;
    GVar& choice = Global(1, VariableType::PopUp);
    choice.popUps = {"x", "y", "z"};
    auto* popup = new ActionVarPopup();
    popup->variableID = 1;
    ThreeOutputs(*popup);
    // Removes the third output while the variable keeps three labels, so the value 2 is valid for
    // the variable but leads nowhere. The socket count is lowered along with it to match the
    // endings.
    popup->endings.pop_back();
    popup->numSockets = 2;
    Cutscene& list = Branches(*popup);
    choice.val = 1;
    list.Interact();
    w.Step();
    // With value 1 the list took output 1 and logged "b". Value 2 has no output, so this run logs
    // a warning and adds nothing to the trace.
    choice.val = 2;
    list.Interact();
    w.Step();
    EXPECT_EQ(Trace(), Strings{"b"});
    EXPECT_TRUE(engine::Log::Contains("Attempting to follow socket 2"));
}

TEST(VarPreset, ALocalPresetInsideAnAssetFallsBackToTheGlobalOne) {
    ActionsWorld w;
    GVar& global = Global(1, VariableType::Integer);
    GVar& local = Local(1, VariableType::Integer);
    VarPreset preset;
    preset.ID = 3;
    PresetValue value;
    value.id = 1;
    value.val = 8;
    preset.presetValues.push_back(value);
    ViriZeredoz::variablesManager()->varPresets.push_back(preset);
    ViriZeredoz::localVariables()->varPresets.push_back(preset);
    // The two stores hold separate copies of the preset, so this changes the local one to 4 and
    // leaves the global one at 8. The differing numbers show which preset was applied.
    ViriZeredoz::localVariables()->varPresets.back().presetValues[0].val = 4;

    ActionVarPreset apply;
    apply.location = VariableLocation::Local;
    apply.presetID = 3;
    RunAlone(apply);
    EXPECT_EQ(local.val, 4);
    EXPECT_EQ(global.val, 0);
    // The same action now counts as part of an asset, where local variables cannot be reached.
    // Preset 3 is then taken from the global store and writes 8 to the global variable, which the
    // first run had left at 0.
    apply.isAssetFile = true;
    RunAlone(apply);
    EXPECT_EQ(global.val, 8);
}

}  // namespace
}  // namespace Kelv::test
