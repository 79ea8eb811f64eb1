#pragma once
// The variable actions, which do all the reading and writing of the game's progress variables,
// and the two text helpers they rest on: token replacement and formula evaluation.
//
//   ActionVarSet       "Set"             writes a variable (entered value, formula, random...)
//   ActionVarCheck     "Check"           compares a variable and branches
//   ActionVarCopy      "Copy"            copies one variable into another, converting types
//   ActionVarSequence  "Run sequence"    follows its outputs in turn
//   ActionVarPopup     "Pop Up switch"   follows the output chosen by a PopUp variable
//   ActionVarPreset    "Assign preset"   applies a preset of values
//
// The runtime... fields are working state, found again before every run; they are never saved
// or read from design data.

#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/ActionCheckMultiple.h"
#include "core/GVar.h"
#include "core/LocalVariables.h"
#include "core/Variables.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Kelv {

// Token replacement and formulas for variable values and displayed text.
class VariableText {
public:
    // The text with its tokens replaced, one pass per kind in this order: "[var:ID]" and
    // "[Var:ID]" (global variables, downloaded first), "[localvar:ID]" (without downloading),
    // "[param:ID]" (a parameter's saved text), "[paramlabel:ID]" (its label), "[token:ID]" (the
    // custom tokens of the runtime variables). Numbers show in the locale-independent form, so a
    // Float token reads as a number in a formula whatever the device's language (except the rare
    // values written with an exponent, "1.234568E+07", which XPath cannot read). A null
    // localVariables means the active scene's; without parameters the parameter tokens stay.
    static std::string ConvertTokens(const std::string& text, int languageNumber, const LocalVariables* localVariables,
                                     ParameterList* parameters);
    // The current language, the scene's local variables, no parameters.
    static std::string ConvertTokens(const std::string& text);

    // The value of an arithmetic formula: numbers, + - * / % (div and mod) with XPath 1.0
    // precedence, unary minus and parentheses, double arithmetic. The text may come from the
    // player through a token, so it is only ever parsed as arithmetic, within the evaluator's
    // length and nesting caps. A formula that is not a valid expression (say "5 +") logs
    // "Cannot compute formula: " + formula and gives 0; a name or quoted word where a number
    // belongs (say "2 + abc") is valid and not a number, so the result is NaN without a log; so is
    // an empty formula.
    static double CalculateFormula(const std::string& formula);
    // A formula's double as an integer: truncated toward zero, clamped to the int range, NaN 0.
    static int ToInteger(double value);
    // The language the texts are shown in.
    static int CurrentLanguage();
};

enum class SetVarMethodString : int { EnteredHere = 0, SetAsMenuElementText = 1 };
BOOST_DESCRIBE_ENUM(SetVarMethodString, EnteredHere, SetAsMenuElementText)
enum class SetVarMethodIntBool : int { EnteredHere = 0, SetAsAnimatorParameter = 1 };
BOOST_DESCRIBE_ENUM(SetVarMethodIntBool, EnteredHere, SetAsAnimatorParameter)
enum class GetVarMethod : int { EnteredValue = 0, GlobalVariable = 1, LocalVariable = 2, ComponentVariable = 3 };
BOOST_DESCRIBE_ENUM(GetVarMethod, EnteredValue, GlobalVariable, LocalVariable, ComponentVariable)
enum class IntCondition : int { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };
BOOST_DESCRIBE_ENUM(IntCondition, EqualTo, NotEqualTo, LessThan, MoreThan)
enum class BoolCondition : int { EqualTo = 0, NotEqualTo = 1 };
BOOST_DESCRIBE_ENUM(BoolCondition, EqualTo, NotEqualTo)
enum class VectorCondition : int { EqualTo = 0, MagnitudeGreaterThan = 1 };
BOOST_DESCRIBE_ENUM(VectorCondition, EqualTo, MagnitudeGreaterThan)

// "Variable: Set".
class ActionVarSet : public Action {
public:
    enum class SetVarMethodVector : int { SetValue = 0, IncreaseByValue = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(SetVarMethodVector, SetValue, IncreaseByValue)

    SetVarMethod setVarMethod = SetVarMethod::SetValue;
    SetVarMethodString setVarMethodString = SetVarMethodString::EnteredHere;
    SetVarMethodIntBool setVarMethodIntBool = SetVarMethodIntBool::EnteredHere;
    SetVarMethodVector setVarMethodVector = SetVarMethodVector::SetValue;
    int parameterID = -1;
    int variableID = 0;
    int variableNumber = 0;
    int setParameterID = -1;
    int slotNumber = 0;
    int slotNumberParameterID = -1;
    int intValue = 0;
    float floatValue = 0;
    BoolValue boolValue = BoolValue::False;
    std::string stringValue;
    std::string formula;
    engine::Vector3 vector3Value{};
    int lineID = -1;
    VariableLocation location = VariableLocation::Global;
    std::string menuName;
    std::string elementName;
    // The animator whose parameter is read (SetAsAnimatorParameter).
    engine::Ref<engine::Component> animator;
    std::string parameterName;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;

    GVar* runtimeVariable = nullptr;
    engine::Ref<Variables> runtimeVariables;

    ActionVarSet();
    KELV_ACTION_CLONE(ActionVarSet)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    // Translation: the entered text and its line, whatever the index.
    std::string GetTranslatableString(int /*index*/) const { return stringValue; }
    int GetTranslationID(int /*index*/) const { return lineID; }

    BOOST_DESCRIBE_CLASS(ActionVarSet, (Action),
                         (setVarMethod, setVarMethodString, setVarMethodIntBool, setVarMethodVector, parameterID,
                          variableID, variableNumber, setParameterID, slotNumber, slotNumberParameterID, intValue,
                          floatValue, boolValue, stringValue, formula, vector3Value, lineID, location, menuName,
                          elementName, animator, parameterName, localVariables, variables, variablesConstantID),
                         (), ())

private:
    void SetVariable(GVar* var, VariableLocation location, bool doSkip);
    // The animator's parameter, when one is named; reading it fixes setVarMethod to SetValue.
    std::optional<float> AnimatorParameter();
    // The formula with its tokens replaced, worked out.
    double FormulaValue();
    // The text of the menu element to read, or the warning and "".
    std::string MenuElementText();
};

// "Variable: Check".
class ActionVarCheck : public ActionCheck {
public:
    int parameterID = -1;
    int variableID = 0;
    int variableNumber = 0;
    int checkParameterID = -1;
    GetVarMethod getVarMethod = GetVarMethod::EnteredValue;
    int compareVariableID = 0;
    int intValue = 0;
    float floatValue = 0;
    IntCondition intCondition = IntCondition::EqualTo;
    bool isAdditive = false;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    bool checkCase = true;
    engine::Vector3 vector3Value{};
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    VariableLocation location = VariableLocation::Global;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;
    engine::Ref<Variables> compareVariables;
    int compareVariablesConstantID = 0;

    GVar* runtimeVariable = nullptr;
    GVar* runtimeCompareVariable = nullptr;

    ActionVarCheck();
    KELV_ACTION_CLONE(ActionVarCheck)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    using ActionCheck::CheckCondition;
    bool CheckCondition(GVar* _var, GVar* _compareVar);

    BOOST_DESCRIBE_CLASS(ActionVarCheck, (ActionCheck),
                         (parameterID, variableID, variableNumber, checkParameterID, getVarMethod, compareVariableID,
                          intValue, floatValue, intCondition, isAdditive, boolValue, boolCondition, stringValue,
                          checkCase, vector3Value, vectorCondition, location, localVariables, variables,
                          variablesConstantID, compareVariables, compareVariablesConstantID),
                         (), ())
};

// "Variable: Copy".
class ActionVarCopy : public Action {
public:
    int oldParameterID = -1;
    int oldVariableID = 0;
    VariableLocation oldLocation = VariableLocation::Global;
    int newParameterID = -1;
    int newVariableID = 0;
    VariableLocation newLocation = VariableLocation::Global;
    engine::Ref<Variables> oldVariables;
    int oldVariablesConstantID = 0;
    engine::Ref<Variables> newVariables;
    int newVariablesConstantID = 0;
    engine::Ref<LocalVariables> localVariables;

    GVar* oldRuntimeVariable = nullptr;
    GVar* newRuntimeVariable = nullptr;
    engine::Ref<Variables> newRuntimeVariables;

    ActionVarCopy();
    KELV_ACTION_CLONE(ActionVarCopy)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    // Gives newVar the value of oldVar, converting between types (the source is downloaded
    // first when it is global), then announces the change; warns when either is missing.
    static void CopyVariable(GVar* newVar, GVar* oldVar, VariableLocation oldLocation);
    // The conversion itself. Texts are read as numbers locale-independently ("12.7"; "12,7"
    // too), truncated toward zero and clamped; a text that is no number reads 0. Copying into
    // a String or a Vector3 raises no change event.
    static void CopyFromVariable(GVar& target, GVar& oldVar, VariableLocation oldLocation);

    BOOST_DESCRIBE_CLASS(ActionVarCopy, (Action),
                         (oldParameterID, oldVariableID, oldLocation, newParameterID, newVariableID, newLocation,
                          oldVariables, oldVariablesConstantID, newVariables, newVariablesConstantID, localVariables),
                         (), ())
};

// "Variable: Run sequence": output k on the k-th run (from 0); without doLoop the last output
// is taken again on every later run. With saveToVariable the count lives in an Integer
// variable (holding the number, from 1, of the output to take next), else in ownVarValue.
class ActionVarSequence : public ActionCheckMultiple {
public:
    int parameterID = -1;
    int variableID = 0;
    bool doLoop = false;
    bool saveToVariable = true;
    int ownVarValue = 0;
    VariableLocation location = VariableLocation::Global;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;

    GVar* runtimeVariable = nullptr;
    engine::Ref<Variables> runtimeVariables;

    ActionVarSequence();
    KELV_ACTION_CLONE(ActionVarSequence)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionVarSequence, (ActionCheckMultiple),
                         (parameterID, variableID, doLoop, saveToVariable, ownVarValue, location, localVariables,
                          variables, variablesConstantID),
                         (), ())
};

// "Variable: Pop Up switch": output i when the PopUp variable's value is i.
class ActionVarPopup : public ActionCheckMultiple {
public:
    int variableID = 0;
    int variableNumber = 0;
    VariableLocation location = VariableLocation::Global;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;

    GVar* runtimeVariable = nullptr;

    ActionVarPopup();
    KELV_ACTION_CLONE(ActionVarPopup)

    // Finds the container and then the variable (it takes no parameters).
    void AssignParentList(ActionList* actionList) override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionVarPopup, (ActionCheckMultiple),
                         (variableID, variableNumber, location, localVariables, variables, variablesConstantID), (), ())
};

// "Variable: Check random number": ends in one of its endings picked at random. With
// disallowSuccessive the same ending never comes twice in a row; the last pick is kept in the
// variable (saveToVariable) or else in the action itself, shared by every run of it.
class ActionRandomCheck : public ActionCheckMultiple {
public:
    bool disallowSuccessive = false;
    bool saveToVariable = true;
    int ownVarValue = -1;
    int parameterID = -1;
    int variableID = 0;
    VariableLocation location = VariableLocation::Global;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;
    engine::Ref<LocalVariables> localVariables;
    GVar* runtimeVariable = nullptr;

    ActionRandomCheck();
    KELV_ACTION_CLONE(ActionRandomCheck)

    ActionEnd End(const std::vector<Action*>& actions) override;
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;

    BOOST_DESCRIBE_CLASS(ActionRandomCheck, (ActionCheckMultiple),
                         (disallowSuccessive, saveToVariable, ownVarValue, parameterID, variableID, location, variables,
                          variablesConstantID),
                         (), ())
};

// "Variable: Assign preset": a Local location in a scene list applies the scene's preset; every
// other case (Global, Component, or Local in an asset) the global preset.
class ActionVarPreset : public Action {
public:
    VariableLocation location = VariableLocation::Global;
    int presetID = 0;
    int parameterID = -1;
    bool ignoreOptionLinked = false;
    engine::Ref<LocalVariables> localVariables;

    ActionVarPreset();
    KELV_ACTION_CLONE(ActionVarPreset)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionVarPreset, (Action),
                         (location, presetID, parameterID, ignoreOptionLinked, localVariables), (), ())
};

// Registers the six actions for design data. Idempotent.
void RegisterVariableActions();

}  // namespace Kelv
