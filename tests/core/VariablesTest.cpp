// Variables: setters and their normalising, text values, the global store and its start-up.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/EventManager.h"
#include "core/GlobalVariables.h"
#include "core/LocalVariables.h"
#include "core/RuntimeVariables.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "options/Options.h"
#include "save/SaveSystem.h"

namespace Kelv::test {
namespace {

// The variable has id 1 and starts at value 0, the first label. The list may be empty, which the
// tests use as an edge case.
GVar PopUp(std::vector<std::string> labels) {
    GVar v(1, VariableType::PopUp);
    v.popUps = std::move(labels);
    return v;
}

// Setting runs inside a world so the change event can be counted.
struct VariablesFixture : ::testing::Test {
    CoreWorld w;
    int changes = 0;
    void SetUp() override {
        w.Open("Study");
        // Subscribed after Open, so events raised by start-up itself are not counted.
        EventManager::OnVariableChange.Add([this](GVar*) { ++changes; });
    }
};

TEST_F(VariablesFixture, SetValueNormalisesByTypeAndRaisesOnlyOnChange) {
    // start is the value held before the call, stored the one expected after it, and raised tells
    // whether the change event fires.
    struct Row {
        const char* name;
        GVar var;
        int start;
        int value;
        SetVarMethod method;
        int stored;
        bool raised;
    };
    // A Boolean becomes 1 for a positive value and 0 for a negative one. A pop-up is clamped to
    // its labels, so 7 with three labels gives 2, and without labels it stays 0. Random excludes
    // its upper bound, so a bound of 1 can only give 0. Adding 1 to INT_MAX wraps to INT_MIN.
    const Row rows[] = {
        {"bool 5", GVar(1, VariableType::Boolean), 0, 5, SetVarMethod::SetValue, 1, true},
        {"bool -3", GVar(1, VariableType::Boolean), 1, -3, SetVarMethod::SetValue, 0, true},
        {"bool unchanged", GVar(1, VariableType::Boolean), 1, 7, SetVarMethod::SetValue, 1, false},
        {"popup above", PopUp({"a", "b", "c"}), 0, 7, SetVarMethod::SetValue, 2, true},
        {"popup below", PopUp({"a", "b", "c"}), 1, -1, SetVarMethod::SetValue, 0, true},
        {"popup no labels", PopUp({}), 0, 4, SetVarMethod::SetValue, 0, false},
        {"int increase", GVar(1, VariableType::Integer), 3, 2, SetVarMethod::IncreaseByValue, 5, true},
        {"int increase wraps", GVar(1, VariableType::Integer), INT_MAX, 1, SetVarMethod::IncreaseByValue, INT_MIN,
         true},
        {"random of empty range", GVar(1, VariableType::Integer), 4, 0, SetVarMethod::SetAsRandom, 0, true},
        {"random of one", GVar(1, VariableType::Integer), 0, 1, SetVarMethod::SetAsRandom, 0, false},
        {"formula is the value", GVar(1, VariableType::Integer), 0, 9, SetVarMethod::Formula, 9, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GVar var = row.var;
        // Written straight to the field, so the start value is neither normalised nor counted as a
        // change.
        var.val = row.start;
        changes = 0;
        var.SetValue(row.value, row.method);
        EXPECT_EQ(var.val, row.stored);
        EXPECT_EQ(changes, row.raised ? 1 : 0);
    }
}

TEST_F(VariablesFixture, OtherSettersRaiseOnlyOnARealChange) {
    GVar f(1, VariableType::Float);
    f.SetFloatValue(0.5f);
    f.SetFloatValue(0.5f + 1e-9f);  // approximately equal
    f.SetFloatValue(1.0f, SetVarMethod::IncreaseByValue);
    EXPECT_FLOAT_EQ(f.floatVal, 1.5f);
    // The event fires for 0 to 0.5 and for 0.5 to 1.5, while the nearly equal value in between is
    // no change.
    EXPECT_EQ(changes, 2);

    changes = 0;
    GVar s(2, VariableType::String);
    s.SetStringValue("a");
    // Only the line id differs here. It is stored, but since the text is the same no second event
    // is raised.
    s.SetStringValue("a", 4);
    EXPECT_EQ(s.textValLineID, 4);
    EXPECT_EQ(changes, 1);

    changes = 0;
    GVar v(3, VariableType::Vector3);
    v.SetVector3Value({1, 2, 3});
    // The last component differs as a float but lies within the tolerance, so the vector counts as
    // unchanged.
    v.SetVector3Value({1, 2, 3.000001f});
    EXPECT_EQ(changes, 1);
}

TEST(GVarText, GetValueByType) {
    // valAfter is checked because reading can write: GetValue stores the clamped index of a pop-up
    // back into val.
    struct Row {
        const char* name;
        GVar var;
        int language;
        std::string text;
        int valAfter;
        std::vector<std::string> translations = {};  // built at run time, so not copied
    };
    GVar boolOff(1, VariableType::Boolean);
    GVar boolTwo(1, VariableType::Boolean);
    boolTwo.val = 2;
    GVar integer(1, VariableType::Integer);
    integer.val = -12;
    GVar floating(1, VariableType::Float);
    floating.floatVal = 12345678.0f;
    GVar vec(1, VariableType::Vector3);
    vec.vector3Val = {1, 2.5f, 0};
    GVar popup = PopUp({"red", "green"});
    popup.val = 9;
    GVar popupNegative = PopUp({"red", "green"});
    popupNegative.val = -4;
    GVar popupTranslated = PopUp({"red", "green"});
    popupTranslated.val = 1;
    GVar popupEmpty = PopUp({});
    popupEmpty.val = 3;
    GVar text(1, VariableType::String);
    text.textVal = "hello";
    GVar untranslatable = text;
    untranslatable.canTranslate = false;
    // Language 0 is the original text and language 1 the first translation. Pop-up translations
    // hold all labels in one string split at "]", so index 1 of "rouge]vert" is "vert". With two
    // labels 9 is clamped to 1, and -4 to 0 with the original label. A language past the list
    // falls back to the original text.
    const Row rows[] = {
        {"bool 0", boolOff, 0, "False", 0},
        {"bool 2 shows true", boolTwo, 0, "True", 2},
        {"integer", integer, 0, "-12", -12},
        {"float", floating, 0, "1.234568E+07", 0},
        {"vector", vec, 0, "(1, 2.5, 0)", 0},
        {"popup clamps and stores", popup, 0, "green", 1},
        {"negative popup never indexes a translation", popupNegative, 1, "red", 0, {"rouge]vert"}},
        {"translated popup", popupTranslated, 1, "vert", 1, {"rouge]vert"}},
        {"popup without labels", popupEmpty, 0, "", 0},
        {"string translated", text, 1, "bonjour", 0, {"bonjour"}},
        {"string language out of range", text, 2, "hello", 0, {"bonjour"}},
        {"string not translatable", untranslatable, 1, "hello", 0, {"bonjour"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy is needed because GetValue may change the variable and the rows are const.
        GVar var = row.var;
        var.runtimeTranslations = row.translations;
        EXPECT_EQ(var.GetValue(row.language), row.text);
        EXPECT_EQ(var.val, row.valAfter);
    }
    GVar labels = PopUp({"a", "b", "c"});
    EXPECT_EQ(labels.GetPopUpsString(), "a]b]c");
    EXPECT_EQ(PopUp({}).GetPopUpsString(), "");
}

TEST(GVarCopy, CopyTakesBackupsFromTheCopiedValues) {
    GVar source(4, VariableType::Float);
    // The default label counts from one, so id 4 is called "Variable 5".
    EXPECT_EQ(source.label, "Variable 5");
    source.val = 3;
    source.floatVal = 2.5f;
    source.backupVal = 99;
    GVar copy(source);
    // The backup comes from the source's current value 3, not from its own backup of 99, and
    // restoring later puts this 3 back over the 7.
    EXPECT_EQ(copy.backupVal, 3);
    EXPECT_FLOAT_EQ(copy.backupFloatVal, 2.5f);
    copy.val = 7;
    copy.RestoreBackupValue();
    EXPECT_EQ(copy.val, 3);
}

TEST_F(VariablesFixture, GlobalAccessorsDefaultsWarningsAndNoEvents) {
    RuntimeVariables* runtime = ViriZeredoz::runtimeVariables();
    ASSERT_NE(runtime, nullptr);
    // Added straight to the running store, since start-up has already read the defined variables.
    runtime->globalVars.Add(GVar(3, VariableType::Boolean));
    runtime->globalVars.Add(GVar(4, VariableType::Integer));

    GlobalVariables::SetBooleanValue(3, true, false);
    EXPECT_TRUE(GlobalVariables::GetBooleanValue(3));
    GlobalVariables::SetIntegerValue(4, 2);
    GlobalVariables::SetIntegerValue(3, 2);  // unclamped: a Boolean holding 2
    // The accessor takes only 1 as true, so a stored 2 reads as false here, although GetValue
    // shows the same number as "True".
    EXPECT_FALSE(GlobalVariables::GetBooleanValue(3));
    EXPECT_EQ(changes, 0);

    // An unknown ID logs a warning and gives the type's default, so callers that must tell the
    // cases apart need GetVariable and its null.
    EXPECT_FALSE(GlobalVariables::GetBooleanValue(77));
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Variable with ID=77 not found!"));
    EXPECT_EQ(GlobalVariables::GetStringValue(77), "");
    EXPECT_EQ(GlobalVariables::GetVariable(77), nullptr);
    GlobalVariables::SetStringValue(77, "x");  // nothing to set, nothing happens
}

TEST(RuntimeVariablesStart, OptionsLinkedValuesAreAppliedAtStart) {
    CoreWorld w({.persistent = [](engine::GameObject& root) {
        // The profile as an earlier run stored it.
        (void)root;
        // This callback runs in the CoreWorld constructor, when the engine exists but no scene has
        // started, so the profile is in place before the services read it. Each entry is an id and
        // a value.
        OptionsData stored;
        stored.linkedVariables = "5:1|6:7|8:2.5";
        Options::SavePrefsToID(0, stored, false);
    }});
    GVar linked(5, VariableType::Boolean);
    linked.link = VarLink::OptionsData;
    GVar unlinked(6, VariableType::Integer);
    unlinked.val = 3;
    GVar linkedFloat(8, VariableType::Float);
    linkedFloat.link = VarLink::OptionsData;
    w.variables->vars.Add(linked);
    w.variables->vars.Add(unlinked);
    w.variables->vars.Add(linkedFloat);
    w.Open("Study");
    EXPECT_TRUE(GlobalVariables::GetBooleanValue(5));
    // The stored 7 is ignored because this variable has no options link, so it keeps the 3 it was
    // defined with.
    EXPECT_EQ(GlobalVariables::GetIntegerValue(6), 3);  // not linked to the options: untouched
    EXPECT_FLOAT_EQ(GlobalVariables::GetFloatValue(8), 2.5f);
    // The upload of every variable rewrote the profile from the linked ones.
    ASSERT_TRUE(Options::optionsData);
    // The entry for variable 6 is gone, because only variables linked to the options are written
    // back.
    EXPECT_EQ(Options::optionsData->linkedVariables, "5:1|8:2.5");
}

TEST(RuntimeVariablesStart, HeldVariablesSurviveARestart) {
    CoreWorld w;
    GVar defined(9, VariableType::Integer);
    defined.val = 1;
    w.variables->vars.Add(defined);
    w.variables->vars.Add(GVar(10, VariableType::Integer));
    w.Open("Study");
    // These pointers are kept over the restart below to show what happens to code that holds on to
    // a variable.
    GVar* held = GlobalVariables::GetVariable(9);
    GVar* dropped = GlobalVariables::GetVariable(10);
    ASSERT_NE(held, nullptr);
    held->val = 50;

    w.variables->vars.Items().pop_back();  // variable 10 is no longer defined
    // The restart takes the values from the definitions again but reuses the objects: held is the
    // same pointer, and its 50 goes back to 1.
    ViriZeredoz::runtimeVariables()->OnStart();
    EXPECT_EQ(GlobalVariables::GetVariable(9), held);
    EXPECT_EQ(held->val, 1);
    EXPECT_EQ(GlobalVariables::GetVariable(10), nullptr);
    dropped->val = 5;  // still a live object for whoever held it
    // The object no longer belongs to the global store, so a holder can ask it whether it is still
    // in use.
    EXPECT_FALSE(dropped->IsGlobalVariable());
    EXPECT_TRUE(held->IsGlobalVariable());
}

TEST(RuntimeVariablesStart, CustomLinksArePulledOrPushedAtStart) {
    CoreWorld w;
    GVar pulled(1, VariableType::Integer);
    pulled.link = VarLink::CustomScript;
    // This flag picks the direction at start: with it the outside value is pulled in, without it
    // the variable's own value is pushed out.
    pulled.updateLinkOnStart = true;
    GVar pushed(2, VariableType::Integer);
    pushed.link = VarLink::CustomScript;
    w.variables->vars.Add(pulled);
    w.variables->vars.Add(pushed);
    std::vector<std::string> calls;
    // Subscribed before Open, because the links are handled during the start-up it runs.
    EventManager::OnDownloadVariable.Add([&](GVar* v) {
        calls.push_back("down " + std::to_string(v->id));
        v->val = 12;  // the outside value comes in
    });
    EventManager::OnUploadVariable.Add([&](GVar* v) { calls.push_back("up " + std::to_string(v->id)); });
    w.Open("Study");
    EXPECT_EQ(calls, (std::vector<std::string>{"down 1", "up 2"}));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(1, false), 12);
}

TEST(Presets, GlobalAndLocalPresetsCopyWithoutClamping) {
    CoreWorld w({.populate = [](engine::Scene&, engine::GameObject& gameEngine) {
        GVar local(1, VariableType::PopUp);
        local.popUps = {"a"};
        gameEngine.GetComponent<LocalVariables>()->localVars.Add(local);
        VarPreset preset;
        preset.ID = 3;
        PresetValue value;
        value.id = 1;
        // The pop-up has one label, so clamping would make this 0. Reading 5 at the end shows that
        // the preset value is copied as it is.
        value.val = 5;
        preset.presetValues.push_back(value);
        gameEngine.GetComponent<LocalVariables>()->varPresets.push_back(preset);
    }});
    GVar global(1, VariableType::Boolean);
    GVar optionLinked(2, VariableType::Integer);
    optionLinked.link = VarLink::OptionsData;
    w.variables->vars.Add(global);
    w.variables->vars.Add(optionLinked);
    w.Open("Study");

    VarPreset preset;
    PresetValue a, b;
    a.id = 1;
    a.val = 4;
    b.id = 2;
    b.val = 6;
    preset.presetValues = {a, b};
    // The Boolean takes the raw 4. The variable linked to the options is passed over, so it stays
    // at 0 and not 6.
    GlobalVariables::AssignFromPreset(preset, true);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(1), 4);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 0);

    // Local presets are looked up by their ID in the component's own list, here the one added in
    // populate.
    ViriZeredoz::localVariables()->AssignFromPreset(3);
    EXPECT_EQ(LocalVariables::GetIntegerValue(1), 5);
    EXPECT_EQ(LocalVariables::GetIntegerValue(99), 0);
}

// A Variables component pushes its links on its first frame unless saved data was restored.
TEST(ComponentVariables, FirstFrameLinksUnlessRestoredFromSave) {
    Variables* fresh = nullptr;
    Variables* restored = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, engine::GameObject&) {
        GVar linked(1, VariableType::Integer);
        linked.link = VarLink::CustomScript;
        fresh = engine::GameObject::Create("Fresh", &scene)->AddComponent<Variables>();
        fresh->vars.Add(linked);
        restored = engine::GameObject::Create("Restored", &scene)->AddComponent<Variables>();
        restored->vars.Add(linked);
        // Has to be set while the scene is being built, before the component's first frame decides
        // whether to push its links.
        restored->loadedFromSave = true;
    }});
    std::vector<GVar*> uploads;
    EventManager::OnUploadVariable.Add([&](GVar* v) { uploads.push_back(v); });
    w.Open("Study");
    // Open stops before Start, so it takes one more frame for the links to be pushed.
    w.driver().Step();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], fresh->GetVariable(1, VariableType::Integer));
    // The lookup needs both id and type to match, so the right id with the wrong type gives null.
    EXPECT_EQ(fresh->GetVariable(1, VariableType::Float), nullptr);
}

TEST(VariableStrings, WriteAndReadBack) {
    GVarList vars;
    GVar b(3, VariableType::Boolean);
    b.val = 1;
    GVar i(4, VariableType::Integer);
    i.val = -2;
    GVar s(7, VariableType::String);
    s.textVal = "a|b";
    GVar options(8, VariableType::Integer);
    options.link = VarLink::OptionsData;
    vars.Add(b);
    vars.Add(i);
    vars.Add(s);
    vars.Add(options);
    // Entries are joined by "|", so a pipe inside a text is written as *PIPE*. A String also ends
    // with its line id, here -1. The options variable appears only in the second call, which asks
    // for those alone.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Global), "3:1|4:-2|7:a*PIPE*b:-1");
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, true, VariableLocation::Global), "8:0");

    GVarList target = vars;
    // Cleared first, so a value other than 0 afterwards must come from the data.
    for (GVar& v : target) v.val = 0;
    // Broken entries must not stop the good ones: "4:x" is no number and leaves 0, "bad", ":" and
    // "8" are incomplete, and 99 names no variable. For 7 the escaped colon is put back after the
    // split, giving "c:d" with line id 5.
    SaveSystem::UnloadVariablesData("3:1|4:x|7:c*COLON*d:5|bad|:|99:1|8", target, false);
    EXPECT_EQ(target.Find(3)->val, 1);
    EXPECT_EQ(target.Find(4)->val, 0);
    EXPECT_EQ(target.Find(7)->textVal, "c:d");
    EXPECT_EQ(target.Find(7)->textValLineID, 5);
}

}  // namespace
}  // namespace Kelv::test
