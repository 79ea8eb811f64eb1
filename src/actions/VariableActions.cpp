/*
 * Finds, reads and writes game variables for the actions that set, compare, copy and branch on
 * them. AssignParentList settles which scene's local variables an action uses, AssignValues then
 * turns a location and IDs into a GVar pointer through FindVariable, and Run or End works on that
 * pointer, so the calls must come in this order. The pop-up switch differs by resolving its
 * variable already in AssignParentList. VariableText serves these actions with token replacement
 * and formula arithmetic. A missing variable shows up as a null pointer, which makes Run do
 * nothing and End stop the list.
 */
#include "actions/VariableActions.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "actions/ActionList.h"
#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/RuntimeVariables.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/FormulaEvaluator.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/TextUtil.h"
#include "options/Options.h"

namespace Kelv {

namespace {

using engine::TextUtil;

// The custom tokens belong to the runtime variables, which have none yet: no custom token is
// replaced.

std::string ConvertCustomTokens(RuntimeVariables&, const std::string& text) {
    KelvDebug::NotAvailableYet("Custom tokens (RuntimeVariables.ConvertCustomTokens)");
    return text;
}

// ---- tokens ----

int TokenID(const GVar& var) { return var.id; }
// The two overloads give ReplaceTokens one name for an ID that the two types spell differently.
int TokenID(const ActionParameter& parameter) { return parameter.ID; }

// Replaces "PREFIX<id>]" for every item of `items` that the text names by the item's value
// (asked for only when its token is there).
template <class Items, class Value>
void ReplaceTokens(std::string& text, std::string_view prefix, Items& items, Value value) {
    // Spares building a token for each item when the text has none of this kind.
    if (!TextUtil::Contains(text, prefix)) return;
    for (auto&& item : items) {
        // The closing bracket is part of the token, so ID 3 looks for "[var:3]" and leaves
        // "[var:31]" alone. The text is changed in place, so a token inside an inserted value is
        // itself replaced if its item comes later in the list.
        const std::string token = std::string(prefix) + engine::FormatInt(TokenID(item)) + "]";
        if (TextUtil::Contains(text, token)) text = TextUtil::Replace(text, token, value(item));
    }
}

// ---- formulas ----

bool IsNameByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
// Digits, dots and colons may continue a name but not start one, so "3a" is read as the number 3
// followed by the name a.
bool IsNameChar(unsigned char c) { return IsNameByte(c) || (c >= '0' && c <= '9') || c == '.' || c == ':'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Spells NaN as a division, because ToArithmetic can hand over nothing but text. The brackets keep
// it a single operand beside div or mod.
constexpr const char* kNotANumber = "(0 div 0)";

// XPath's number() of a text: a plain decimal, optionally negative, with blanks around; NaN
// otherwise. Returned as an operand of our arithmetic.
std::string NumberOfText(std::string_view text) {
    const std::string trimmed = TextUtil::Trim(text);
    std::string_view body = trimmed;
    bool negative = false;
    if (!body.empty() && body.front() == '-') {
        negative = true;
        body.remove_prefix(1);
    }
    // At least one digit and at most one point are allowed: "5." passes, while "1.2.3" fails at
    // its second point.
    bool digits = false;
    bool point = false;
    for (char c : body) {
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return kNotANumber;
        }
    }
    // A lone "." gets through the loop without a digit, and an empty text never enters it.
    if (!digits) return kNotANumber;
    // A leading point gets a zero, so ".5" becomes "(0.5)"; the brackets keep a minus sign with
    // its number.
    return std::string("(") + (negative ? "-" : "") + (body.front() == '.' ? "0" : "") + std::string(body) + ")";
}

// Puts blanks around + - * and writes "/" as div and "%" as mod, then every
// operand that XPath reads as a node or a text (a name, a function call, a quoted word) becomes
// the value it has against the empty document: NaN, or the number a quoted text spells. What is
// left is pure arithmetic for the evaluator, which refuses anything else.
std::string ToArithmetic(std::string_view formula) {
    std::string spaced;
    spaced.reserve(formula.size() + 16);
    // First pass: the operators are set apart before any names are read, so "a-b" becomes two
    // names and a minus, and "7%4" becomes "7 mod 4".
    for (char c : formula) {
        if (c == '+' || c == '-' || c == '*') {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        } else if (c == '/') {
            spaced += " div ";
        } else if (c == '%') {
            spaced += " mod ";
        } else {
            spaced += c;
        }
    }
    std::string out;
    out.reserve(spaced.size());
    // True where a value may begin. It is what tells an operand from the operator words: in "7 mod
    // 4" the 7 clears it, so mod is copied as an operator and sets it again for the 4. In "HP * 2"
    // the name stands where a value is expected and becomes "(0 div 0) * 2".
    bool expectOperand = true;
    std::size_t i = 0;
    const std::size_t n = spaced.size();
    while (i < n) {
        const char c = spaced[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            out += c;
            ++i;
        } else if (c == '(' || c == '+' || c == '-' || c == '*') {
            out += c;
            expectOperand = true;
            ++i;
        } else if (c == ')') {
            // A closed bracket is a finished value, so a name after it can only be an operator.
            out += c;
            expectOperand = false;
            ++i;
        } else if (IsDigit(c) || c == '.') {
            while (i < n && (IsDigit(spaced[i]) || spaced[i] == '.')) out += spaced[i++];
            // The run of digits and points was copied unchecked, so "1.2.3" is left for the
            // evaluator to judge.
            expectOperand = false;
        } else if ((c == '\'' || c == '"') && expectOperand) {
            // Only the same kind of quote closes the text, so an apostrophe may stand inside
            // double quotes. A quote where an operator is due never gets here and is copied by the
            // last branch.
            const std::size_t close = spaced.find(c, i + 1);
            if (close == std::string::npos) {
                out.append(spaced, i, std::string::npos);  // unterminated: left for the evaluator to refuse
                break;
            }
            out += NumberOfText(std::string_view(spaced).substr(i + 1, close - i - 1));
            expectOperand = false;
            i = close + 1;
        } else if (IsNameByte(u) || c == '@') {
            const std::size_t start = i;
            // The first character is stepped over untested, because "@" may start a name but is
            // not accepted by IsNameChar.
            ++i;
            while (i < n && IsNameChar(static_cast<unsigned char>(spaced[i]))) ++i;
            const std::string_view name = std::string_view(spaced).substr(start, i - start);
            if (!expectOperand) {
                out += name;  // div or mod; anything else is refused by the evaluator
                expectOperand = name == "div" || name == "mod";
                continue;
            }
            // A function call counts as one operand: skip its balanced argument list.
            std::size_t j = i;
            while (j < n && spaced[j] == ' ') ++j;
            // Nested brackets are counted, so the call ends at its own closing bracket: "f((1) +
            // 2) * 3" leaves "(0 div 0) * 3".
            if (j < n && spaced[j] == '(') {
                int depth = 0;
                std::size_t k = j;
                for (; k < n; ++k) {
                    if (spaced[k] == '(') ++depth;
                    if (spaced[k] == ')' && --depth == 0) break;
                }
                // With unbalanced brackets the position stays right after the name, and the open
                // bracket is then copied like the rest of the formula.
                if (k < n) i = k + 1;
            }
            out += kNotANumber;
            expectOperand = false;
        } else {
            out += c;  // refused by the evaluator
            ++i;
        }
    }
    return out;
}

// ---- finding variables ----

const char* LocationName(VariableLocation location) {
    switch (location) {
        case VariableLocation::Global: return "Global";
        case VariableLocation::Local: return "Local";
        case VariableLocation::Component: return "Component";
    }
    // Reached only by a value outside the enum.
    return "Global";
}

// The local variables of the scene that holds the list's object, else the active scene's.
void FindLocalVariables(ActionList* list, engine::Ref<LocalVariables>& field) {
    if (list) {
        // An action can be used again by a list in another scene, so the old container is dropped
        // before searching. Without a list the field keeps what it held, and the active scene's
        // container is taken only if the field is empty.
        field.Reset();
        if (const engine::Scene* scene = list->gameObject().scene()) {
            const std::vector<LocalVariables*> found = engine::FindObjectsOfType<LocalVariables>(scene);
            if (!found.empty()) field = found.front();
        }
    }
    if (!field) field = ViriZeredoz::localVariables();
}

// Everything FindVariable needs, gathered so that actions with differently named fields, such as
// the two sides of Copy or the compared variable of Check, share one lookup. Its pointers are
// borrowed and serve only for the call.
struct VariableQuery {
    VariableLocation location = VariableLocation::Global;
    ParameterList* parameters = nullptr;
    int parameterID = -1;
    int variableID = 0;
    bool synchronise = true;
    bool isAssetFile = false;
    bool localInAssets = false;  // the compared variable of a check ignores the asset rule
    const LocalVariables* localVariables = nullptr;
    int constantID = 0;
    Variables* component = nullptr;
};

// The component is filled only for the Component location, where the later Upload needs it. Both
// pointers are null when nothing was found.
struct FoundVariable {
    GVar* var = nullptr;
    Variables* component = nullptr;
};

// The query for the variable an action names with its own location, IDs and containers.
template <class A>
VariableQuery QueryOf(const A& action, ParameterList* parameters) {
    VariableQuery q;
    q.location = action.location;
    q.parameters = parameters;
    q.parameterID = action.parameterID;
    q.variableID = action.variableID;
    q.isAssetFile = action.isAssetFile;
    q.localVariables = action.localVariables.Get();
    q.constantID = action.variablesConstantID;
    q.component = action.variables.Get();
    return q;
}

// The entered values of a Set or a Check, taken from the parameter `id` when it is set.
template <class A>
void AssignEnteredValues(A& action, ParameterList* parameters, int id) {
    // The same parameter is offered to all five fields. Which of them counts is decided later,
    // when SetVariable or CheckCondition reads the one that suits the variable's type.
    action.intValue = Action::AssignInteger(parameters, id, action.intValue);
    action.boolValue = Action::AssignBoolean(parameters, id, action.boolValue);
    action.floatValue = Action::AssignFloat(parameters, id, action.floatValue);
    action.vector3Value = Action::AssignVector3(parameters, id, action.vector3Value);
    action.stringValue = Action::AssignString(parameters, id, action.stringValue);
}

FoundVariable FindVariable(const VariableQuery& q) {
    FoundVariable found;
    switch (q.location) {
        case VariableLocation::Global:
            found.var = GlobalVariables::GetVariable(
                Action::AssignVariableID(q.parameters, q.parameterID, q.variableID), q.synchronise);
            break;
        case VariableLocation::Local:
            // An asset belongs to no scene: its Local variables resolve to nothing.
            if (!q.isAssetFile || q.localInAssets) {
                found.var = LocalVariables::GetVariable(
                    Action::AssignVariableID(q.parameters, q.parameterID, q.variableID), q.localVariables);
            }
            break;
        case VariableLocation::Component:
            // The action's own component is looked up first and its result passed as the fallback.
            // The parameter may then replace the variable, and after it the component, so that the
            // two still belong together.
            found.component = Action::AssignFile<Variables>(q.constantID, q.component);
            if (found.component) found.var = found.component->GetVariable(q.variableID);
            found.var = Action::AssignVariable(q.parameters, q.parameterID, found.var);
            found.component = Action::AssignVariablesComponent(q.parameters, q.parameterID, found.component);
            break;
    }
    return found;
}

void AnnounceChange() {
    // Without a manager the change is made all the same, only nobody is told.
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->VariableChanged();
}

// A number read from a variable's text: locale-independent, NaN and overflow tamed.
double TextAsNumber(const std::string& text) {
    const std::optional<double> value = engine::ParseDoubleLenient(text);
    // A text that yields no number counts as 0.
    return value ? *value : 0.0;
}

bool Approximately(float a, float b) { return GVar::Approximately(a, b); }

}  // namespace

// ---- VariableText ----

int VariableText::CurrentLanguage() { return Options::GetLanguage(); }

std::string VariableText::ConvertTokens(const std::string& text) {
    // No parameters are passed, so "[param:" and "[paramlabel:" tokens stay in the text. The null
    // container makes the full version fall back on the active scene's local variables.
    return ConvertTokens(text, CurrentLanguage(), nullptr, nullptr);
}

std::string VariableText::ConvertTokens(const std::string& text, int languageNumber,
                                        const LocalVariables* localVariables, ParameterList* parameters) {
    if (!localVariables) localVariables = ViriZeredoz::localVariables();
    if (text.empty()) return text;
    // Works on a copy, in a fixed order: globals, locals, parameters, parameter labels, custom
    // tokens. Each step searches the result of the one before, so a global whose text is
    // "[localvar:2]" is expanded by the next step, but a local that holds "[var:2]" is not.
    std::string out = text;
    RuntimeVariables* runtime = ViriZeredoz::runtimeVariables();
    if (runtime) {
        for (const char* prefix : {"[var:", "[Var:"}) {
            ReplaceTokens(out, prefix, runtime->globalVars, [&](GVar& var) {
                // ReplaceTokens calls this only for a variable that the text names, so no other
                // global is downloaded.
                var.Download(VariableLocation::Global);
                return var.GetValue(languageNumber);
            });
        }
    }
    if (localVariables) {
        ReplaceTokens(out, "[localvar:", localVariables->localVars,
                      [&](GVar& var) { return var.GetValue(languageNumber); });
    }
    if (parameters) {
        ReplaceTokens(out, "[param:", *parameters,
                      [](const ActionParameter& p) { return p.GetSaveData(ParameterDataUse::Keeping); });
        ReplaceTokens(out, "[paramlabel:", *parameters, [](const ActionParameter& p) { return p.GetLabel(); });
    }
    if (runtime && TextUtil::Contains(out, "[token:")) out = ConvertCustomTokens(*runtime, out);
    return out;
}

double VariableText::CalculateFormula(const std::string& formula) {
    // number() of nothing is the empty document's value, not an error.
    if (TextUtil::Trim(formula).empty()) return std::numeric_limits<double>::quiet_NaN();
    engine::FormulaResult result;
    // Measured on the formula as given, so an overlong one is refused before any conversion work.
    // The converted text may be longer, since "/" alone grows to " div ".
    if (formula.size() > engine::FormulaEvaluator::MaxLength) {
        result.error = "too long";
    } else {
        result = engine::FormulaEvaluator::EvaluateWithReason(ToArithmetic(formula));
    }
    if (!result.Ok()) {
        KelvDebug::LogWarning("Cannot compute formula: " + formula);
        return 0;
    }
    return result.value;
}

int VariableText::ToInteger(double value) {
    // Casting NaN or an out-of-range double to int is undefined in C++, so these cases are settled
    // before the cast. The rest is cut towards zero: 2.9 gives 2 and -2.9 gives -2, while 1e12
    // gives the largest int.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

// ---- Set ----

ActionVarSet::ActionVarSet() {
    category = ActionCategory::Variable;
    title = "Set";
}

void ActionVarSet::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionVarSet::AssignValues(ParameterList* parameters) {
    // The entered values and the formula all read setParameterID, so one parameter can supply
    // whichever of them the chosen method uses.
    AssignEnteredValues(*this, parameters, setParameterID);
    formula = AssignString(parameters, setParameterID, formula);
    slotNumber = AssignInteger(parameters, slotNumberParameterID, slotNumber);

    runtimeVariable = nullptr;
    const FoundVariable found = FindVariable(QueryOf(*this, parameters));
    runtimeVariable = found.var;
    // Kept for the Upload at the end of SetVariable, which needs the component that holds the
    // variable; empty for globals and locals.
    runtimeVariables = found.component;
}

float ActionVarSet::Run() {
    if (runtimeVariable) SetVariable(runtimeVariable, location, false);
    return 0;
}

// No check for a missing variable is needed, since SetVariable returns on null. The last argument
// turns on the backup handling that keeps an increase from counting twice.
void ActionVarSet::Skip() { SetVariable(runtimeVariable, location, true); }

std::optional<float> ActionVarSet::AnimatorParameter() {
    // Without an animator or a name this returns before the method is touched: the caller takes 0
    // and goes on with the method it had. Otherwise the number cases of SetVariable see SetValue,
    // because they test setVarMethod after this call.
    if (!animator || parameterName.empty()) return std::nullopt;
    // Reading a parameter fixes the method for good.
    setVarMethod = SetVarMethod::SetValue;
    // The engine has no animator yet: every parameter reads as absent.
    return 0.0f;
}

double ActionVarSet::FormulaValue() {
    // Tokens are replaced before the arithmetic, so "[var:3]+1" with variable 3 at 4 is worked out
    // as 4 + 1 and gives 5. Parameter tokens are not replaced, as no parameters are passed.
    return VariableText::CalculateFormula(
        VariableText::ConvertTokens(formula, VariableText::CurrentLanguage(), localVariables.Get(), nullptr));
}

std::string ActionVarSet::MenuElementText() {
    // No menu element can be found before the menus exist.
    KelvDebug::LogWarning("Could not find MenuInput '" + elementName + "' in Menu '" + menuName + "'");
    return "";
}

void ActionVarSet::SetVariable(GVar* var, VariableLocation varLocation, bool doSkip) {
    // Each case below works out a value from the chosen source and stores it in the field of the
    // variable's type; the upload and the notice after the switch are common to all.
    if (!var) return;
    const bool fromAnimator = setVarMethodIntBool == SetVarMethodIntBool::SetAsAnimatorParameter;
    const bool entered = setVarMethodIntBool == SetVarMethodIntBool::EnteredHere;
    switch (var->type) {
        case VariableType::Integer:
        case VariableType::PopUp: {
            // Stays 0 for an integer whose source is neither the animator nor an entered value.
            int value = 0;
            // A pop-up never looks at setVarMethodIntBool: its value comes from the method alone.
            if (var->type == VariableType::PopUp) {
                if (setVarMethod == SetVarMethod::SetAsRandom) {
                    // The number of labels is passed on together with SetAsRandom, not a chosen
                    // label; no draw is made here.
                    value = static_cast<int>(var->popUps.size());
                } else {
                    value = setVarMethod == SetVarMethod::Formula ? VariableText::ToInteger(FormulaValue()) : intValue;
                }
            } else if (fromAnimator) {
                value = VariableText::ToInteger(AnimatorParameter().value_or(0.0f));
            } else if (entered) {
                value = setVarMethod == SetVarMethod::Formula ? VariableText::ToInteger(FormulaValue()) : intValue;
            }
            // A skip may come after Run has already made the change, so an increase starts again
            // from the backup: with a backup of 5 and an increase of 2 the result is 7 either way,
            // not 9. The new value then becomes the backup, so a second increase of 2 in the same
            // skip goes on to 9.
            if (setVarMethod == SetVarMethod::IncreaseByValue && doSkip) var->RestoreBackupValue();
            var->SetValue(value, setVarMethod);
            if (doSkip) var->BackupValue();
            break;
        }
        case VariableType::Boolean: {
            bool value = false;
            if (fromAnimator) {
                value = AnimatorParameter().value_or(0.0f) != 0.0f;
            } else if (entered) {
                value = boolValue == BoolValue::True;
            }
            // A boolean is stored as 1 or 0 and is set outright, whatever setVarMethod says.
            var->SetValue(value ? 1 : 0, SetVarMethod::SetValue);
            break;
        }
        case VariableType::Float: {
            float value = 0;
            if (fromAnimator) {
                value = AnimatorParameter().value_or(0.0f);
            } else if (entered) {
                // The formula's double is narrowed to float without the clamping that ToInteger
                // gives integers.
                value = setVarMethod == SetVarMethod::Formula ? static_cast<float>(FormulaValue()) : floatValue;
            }
            if (setVarMethod == SetVarMethod::IncreaseByValue && doSkip) var->RestoreBackupValue();
            var->SetFloatValue(value, setVarMethod);
            if (doSkip) var->BackupValue();
            break;
        }
        case VariableType::String: {
            // Tokens are replaced now and the result is stored, so the text does not follow later
            // changes of the variables it names.
            const std::string text = setVarMethodString == SetVarMethodString::SetAsMenuElementText
                                         ? MenuElementText()
                                         : VariableText::ConvertTokens(stringValue, VariableText::CurrentLanguage(),
                                                                       localVariables.Get(), nullptr);
            var->SetStringValue(text, lineID);
            break;
        }
        case VariableType::Vector3: {
            engine::Vector3 value = vector3Value;
            // The sum is formed here because SetVector3Value is given only the final vector.
            if (setVarMethodVector == SetVarMethodVector::IncreaseByValue) value = value + var->vector3Val;
            var->SetVector3Value(value);
            break;
        }
    }
    // Comes after the switch so that the upload carries the new value, and before the notice so
    // that whoever reacts to the change finds it already uploaded.
    var->Upload(varLocation, runtimeVariables.Get());
    AnnounceChange();
}

// ---- Check ----

ActionVarCheck::ActionVarCheck() {
    category = ActionCategory::Variable;
    title = "Check";
}

void ActionVarCheck::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionVarCheck::AssignValues(ParameterList* parameters) {
    // checkParameterID serves two purposes: here it may supply the entered value, and below it may
    // supply the ID of the variable to compare with.
    AssignEnteredValues(*this, parameters, checkParameterID);

    runtimeVariable = nullptr;
    runtimeCompareVariable = nullptr;
    runtimeVariable = FindVariable(QueryOf(*this, parameters)).var;

    // The compared variable stays null here, and that null is how CheckCondition knows to use the
    // entered value.
    if (getVarMethod == GetVarMethod::EnteredValue) return;
    VariableQuery c;
    c.parameters = parameters;
    c.parameterID = checkParameterID;
    c.variableID = compareVariableID;
    c.isAssetFile = isAssetFile;
    // Lets a check inside an asset still look up a local variable to compare with, although the
    // checked variable itself would resolve to nothing there.
    c.localInAssets = true;
    c.localVariables = localVariables.Get();
    c.constantID = compareVariablesConstantID;
    c.component = compareVariables.Get();
    switch (getVarMethod) {
        case GetVarMethod::GlobalVariable: c.location = VariableLocation::Global; break;
        case GetVarMethod::LocalVariable: c.location = VariableLocation::Local; break;
        case GetVarMethod::ComponentVariable: c.location = VariableLocation::Component; break;
        case GetVarMethod::EnteredValue: return;
    }
    runtimeCompareVariable = FindVariable(c).var;
}

ActionEnd ActionVarCheck::End(const std::vector<Action*>& actions) {
    // An ID of -1 stops the list without a warning, as does a lost comparison variable below; only
    // a lost checked variable is reported.
    if (variableID == -1) return GenerateStopActionEnd();
    const bool compares = getVarMethod == GetVarMethod::GlobalVariable || getVarMethod == GetVarMethod::LocalVariable ||
                          getVarMethod == GetVarMethod::ComponentVariable;
    // Without this test the null would reach CheckCondition and be taken for "use the entered
    // value", so the check would silently compare with the wrong thing.
    if (compares && !runtimeCompareVariable) return GenerateStopActionEnd();
    if (!runtimeVariable) {
        KelvDebug::LogWarning(
            std::string("The 'Variable: Check' Action halted the ActionList because it cannot find the ") +
            LocationName(location) + " Variable with an ID of " + engine::FormatInt(variableID));
        return GenerateStopActionEnd();
    }
    return ProcessResult(CheckCondition(runtimeVariable, runtimeCompareVariable), actions);
}

bool ActionVarCheck::CheckCondition(GVar* _var, GVar* _compareVar) {
    if (!_var) {
        KelvDebug::LogWarning("Cannot check state of variable since it cannot be found!");
        return false;
    }
    // Each case reads the same field from both variables, so differing types would compare a field
    // that one of them does not use. Integer and PopUp count as different here, even though both
    // keep their value in val.
    if (_compareVar && _compareVar->type != _var->type) {
        KelvDebug::LogWarning("Cannot compare " + _var->label + " and " + _compareVar->label +
                              " as they are not the same type!");
        return false;
    }
    switch (_var->type) {
        case VariableType::Boolean: {
            // True is compared as exactly 1, the number that SetVariable stores for it.
            const int other = _compareVar ? _compareVar->val : (boolValue == BoolValue::True ? 1 : 0);
            if (boolCondition == BoolCondition::EqualTo) return _var->val == other;
            if (boolCondition == BoolCondition::NotEqualTo) return _var->val != other;
            return false;
        }
        case VariableType::Integer:
        case VariableType::PopUp: {
            const int other = _compareVar ? _compareVar->val : intValue;
            switch (intCondition) {
                case IntCondition::EqualTo: return _var->val == other;
                case IntCondition::NotEqualTo: return _var->val != other;
                case IntCondition::LessThan: return _var->val < other;
                case IntCondition::MoreThan: return _var->val > other;
            }
            return false;
        }
        case VariableType::Float: {
            const float other = _compareVar ? _compareVar->floatVal : floatValue;
            switch (intCondition) {
                // Float sums seldom come out exact, so equality allows a small difference. The two
                // order tests below are exact, so a pair can be equal here and still pass
                // LessThan.
                case IntCondition::EqualTo: return Approximately(_var->floatVal, other);
                case IntCondition::NotEqualTo: return !Approximately(_var->floatVal, other);
                case IntCondition::LessThan: return _var->floatVal < other;
                case IntCondition::MoreThan: return _var->floatVal > other;
            }
            return false;
        }
        case VariableType::String: {
            std::string mine = _var->textVal;
            // Only the entered text has its tokens replaced; a variable's text is compared as it
            // is stored.
            std::string other = _compareVar ? _compareVar->textVal : VariableText::ConvertTokens(stringValue);
            if (!checkCase) {
                // Both sides are lowered in local copies, so the variables keep their own
                // spelling.
                mine = TextUtil::ToLower(mine);
                other = TextUtil::ToLower(other);
            }
            if (boolCondition == BoolCondition::EqualTo) return mine == other;
            if (boolCondition == BoolCondition::NotEqualTo) return mine != other;
            return false;
        }
        case VariableType::Vector3: {
            // Always the entered vector, even when another variable is named.
            if (vectorCondition == VectorCondition::EqualTo) {
                // Compares squared lengths, which saves a square root: vectors less than about
                // 0.00001 apart count as equal.
                return (_var->vector3Val - vector3Value).sqrMagnitude() < 9.99999944E-11f;
            }
            if (vectorCondition == VectorCondition::MagnitudeGreaterThan)
                return _var->vector3Val.magnitude() > floatValue;
            return false;
        }
    }
    return false;
}

// ---- Copy ----

ActionVarCopy::ActionVarCopy() {
    category = ActionCategory::Variable;
    title = "Copy";
}

void ActionVarCopy::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionVarCopy::AssignValues(ParameterList* parameters) {
    oldRuntimeVariable = nullptr;
    newRuntimeVariable = nullptr;
    VariableQuery o;
    o.location = oldLocation;
    o.parameters = parameters;
    o.parameterID = oldParameterID;
    o.variableID = oldVariableID;
    o.synchronise = false;  // downloaded by the copy itself
    o.isAssetFile = isAssetFile;
    o.localVariables = localVariables.Get();
    o.constantID = oldVariablesConstantID;
    o.component = oldVariables.Get();
    // Only the variable is kept, as the source is read and never uploaded; the target below keeps
    // its component too.
    oldRuntimeVariable = FindVariable(o).var;

    // Starts as a copy of the source query, so the parameters, the asset flag and the local
    // variables carry over. Each field that differs for the target must be set again below,
    // synchronise included, or the target would be looked up with the source's setting.
    VariableQuery t = o;
    t.location = newLocation;
    t.parameterID = newParameterID;
    t.variableID = newVariableID;
    t.synchronise = true;
    t.constantID = newVariablesConstantID;
    t.component = newVariables.Get();
    const FoundVariable found = FindVariable(t);
    newRuntimeVariable = found.var;
    newRuntimeVariables = found.component;
}

float ActionVarCopy::Run() {
    // Run passes over a missing variable in silence, so the warning in CopyVariable is heard only
    // when that method is called directly.
    if (oldRuntimeVariable && newRuntimeVariable) {
        CopyVariable(newRuntimeVariable, oldRuntimeVariable, oldLocation);
        newRuntimeVariable->Upload(newLocation, newRuntimeVariables.Get());
    }
    return 0;
}

void ActionVarCopy::CopyVariable(GVar* newVar, GVar* oldVar, VariableLocation fromLocation) {
    if (!newVar || !oldVar) {
        KelvDebug::LogWarning("Cannot copy variable since it cannot be found!");
        return;
    }
    CopyFromVariable(*newVar, *oldVar, fromLocation);
    AnnounceChange();
}

void ActionVarCopy::CopyFromVariable(GVar& target, GVar& oldVar, VariableLocation fromLocation) {
    // Brings a global source up to date, since AssignValues looked it up without synchronising.
    if (fromLocation == VariableLocation::Global) oldVar.Download(VariableLocation::Global);
    const bool textSource = oldVar.type == VariableType::String;
    switch (target.type) {
        case VariableType::Boolean:
        case VariableType::Integer:
        case VariableType::PopUp: {
            // For a whole-number target, text is parsed, a float is cut towards zero (2.9 gives 2)
            // and other types hand over val as it stands.
            int value = oldVar.val;
            if (textSource) {
                value = VariableText::ToInteger(TextAsNumber(oldVar.textVal));
            } else if (oldVar.type == VariableType::Float) {
                value = VariableText::ToInteger(oldVar.floatVal);
            }
            target.SetValue(value, SetVarMethod::SetValue);
            break;
        }
        // Takes the text of language 0 whatever language is chosen; the translations follow
        // separately below.
        case VariableType::String: target.textVal = oldVar.GetValue(0); break;
        case VariableType::Float: {
            // Mirrors the whole-number case: text is parsed, the whole-number types are widened
            // from val, and other types hand over floatVal.
            float value = oldVar.floatVal;
            if (textSource) {
                value = static_cast<float>(TextAsNumber(oldVar.textVal));
            } else if (oldVar.type == VariableType::Boolean || oldVar.type == VariableType::Integer ||
                       oldVar.type == VariableType::PopUp) {
                value = static_cast<float>(oldVar.val);
            }
            target.SetFloatValue(value, SetVarMethod::SetValue);
            break;
        }
        // No conversion happens here: the target receives the source's vector field whatever type
        // the source has.
        case VariableType::Vector3: target.vector3Val = oldVar.vector3Val; break;
    }
    // The target's old translations belong to its old text, so they are replaced by the source's
    // when that can be translated and emptied otherwise. Boolean and Integer targets are emptied
    // too, while Float and Vector3 targets are left as they are.
    if (target.type == VariableType::PopUp || target.type == VariableType::String) {
        const bool translated =
            (oldVar.type == VariableType::PopUp || oldVar.type == VariableType::String) && oldVar.canTranslate;
        target.runtimeTranslations = translated ? oldVar.runtimeTranslations : std::vector<std::string>{};
    } else if (target.type == VariableType::Boolean || target.type == VariableType::Integer) {
        target.runtimeTranslations.clear();
    }
}

// ---- Run sequence ----

ActionVarSequence::ActionVarSequence() {
    category = ActionCategory::Variable;
    title = "Run sequence";
}

void ActionVarSequence::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionVarSequence::AssignValues(ParameterList* parameters) {
    // Both are cleared first, so an action that counts in its own field keeps no pointer from an
    // earlier run.
    runtimeVariable = nullptr;
    runtimeVariables.Reset();
    if (!saveToVariable) return;
    const FoundVariable found = FindVariable(QueryOf(*this, parameters));
    runtimeVariable = found.var;
    runtimeVariables = found.component;
}

ActionEnd ActionVarSequence::End(const std::vector<Action*>& actions) {
    const int n = numSockets;
    if (n <= 0) {
        KelvDebug::LogWarning("The 'Variable: Run sequence' Action has no outputs to follow.");
        return GenerateStopActionEnd();
    }
    if (saveToVariable) {
        if (variableID == -1 || !runtimeVariable) return GenerateStopActionEnd();
        // The count is kept in val, so a variable of another type stops the list instead of being
        // overwritten.
        if (runtimeVariable->type != VariableType::Integer) {
            KelvDebug::LogWarning(
                "'Variable: Run sequence' Action is referencing a Variable that does not exist or is not an Integer!");
            return GenerateStopActionEnd();
        }
        // Straight into the field: no change event, no VariableChanged.
        if (runtimeVariable->val <= 0) runtimeVariable->val = 1;
        // The variable counts from 1 and the endings from 0, hence k - 1. With three endings, 1
        // follows ending 0 and stores 2, then 2 follows ending 1 and stores 3; 3 follows ending 2
        // and stores 1 when looping, or stays at 3.
        const int k = runtimeVariable->val;
        // Added in 64 bits, because k + 1 would overflow an int when the variable holds the
        // largest value.
        const std::int64_t next = static_cast<std::int64_t>(k) + 1;
        runtimeVariable->val = next > n ? (doLoop ? 1 : n) : static_cast<int>(next);
        runtimeVariable->Upload(location, runtimeVariables.Get());
        return ProcessResult(k - 1, actions);
    }
    // The action's own counter starts from 0, so it is the ending's number itself. With three
    // endings it runs 0, 1, 2 and then returns to 0 when looping, or stays at 2.
    const int k = ownVarValue;
    const std::int64_t next = static_cast<std::int64_t>(k) + 1;
    ownVarValue = next >= n ? (doLoop ? 0 : n - 1) : static_cast<int>(next);
    return ProcessResult(k, actions);
}

// ---- Pop Up switch ----

ActionVarPopup::ActionVarPopup() {
    category = ActionCategory::Variable;
    title = "Pop Up switch";
}

void ActionVarPopup::AssignParentList(ActionList* actionList) {
    // The variable is looked up when the list is assigned and not from parameters, so the pointer
    // has to stay valid until End uses it. The local container must be settled first, as the Local
    // case reads it.
    FindLocalVariables(actionList, localVariables);
    runtimeVariable = nullptr;
    switch (location) {
        case VariableLocation::Global: runtimeVariable = GlobalVariables::GetVariable(variableID, false); break;
        case VariableLocation::Local:
            if (!isAssetFile) runtimeVariable = LocalVariables::GetVariable(variableID, localVariables.Get());
            break;
        case VariableLocation::Component:
            if (Variables* component = AssignFile<Variables>(variablesConstantID, variables.Get())) {
                runtimeVariable = component->GetVariable(variableID);
            }
            break;
    }
    // Any other type is treated as not found, so End stops the list without following an ending.
    if (runtimeVariable && runtimeVariable->type != VariableType::PopUp) runtimeVariable = nullptr;
}

ActionEnd ActionVarPopup::End(const std::vector<Action*>& actions) {
    if (numSockets <= 0) {
        KelvDebug::LogWarning("The 'Variable: Pop Up switch' Action has no outputs to follow.");
        return GenerateStopActionEnd();
    }
    if (variableID == -1 || !runtimeVariable) return GenerateStopActionEnd();
    // The value is the number of the ending: 0 follows the first, 2 the third.
    return ProcessResult(runtimeVariable->val, actions);
}

// ---- Assign preset ----

ActionVarPreset::ActionVarPreset() {
    category = ActionCategory::Variable;
    title = "Assign preset";
}

void ActionVarPreset::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionVarPreset::AssignValues(ParameterList* parameters) {
    // The preset ID goes through the same parameter lookup as a variable ID, and the result
    // replaces the entered one.
    presetID = AssignVariableID(parameters, parameterID, presetID);
}

float ActionVarPreset::Run() {
    if (location == VariableLocation::Local && !isAssetFile) {
        // Without local variables nothing is assigned, and the global preset is not used in their
        // place.
        if (LocalVariables* local = localVariables.Get()) local->AssignFromPreset(presetID);
        return 0;
    }
    // Global and Component locations, and Local inside an asset, take the global preset.
    if (!ViriZeredoz::runtimeVariables()) return 0;
    if (VariablesManager* manager = ViriZeredoz::variablesManager()) {
        if (const VarPreset* preset = manager->GetPreset(presetID))
            GlobalVariables::AssignFromPreset(*preset, ignoreOptionLinked);
    }
    return 0;
}

// ---- Check random number ----

ActionRandomCheck::ActionRandomCheck() {
    category = ActionCategory::Variable;
    title = "Check random number";
}

void ActionRandomCheck::AssignParentList(ActionList* actionList) { FindLocalVariables(actionList, localVariables); }

void ActionRandomCheck::AssignValues(ParameterList* parameters) {
    runtimeVariable = nullptr;
    // Left null when no variable is asked for, which End reads as "use the action's own memory".
    if (saveToVariable) runtimeVariable = FindVariable(QueryOf(*this, parameters)).var;
}

ActionEnd ActionRandomCheck::End(const std::vector<Action*>& actions) {
    if (numSockets <= 0) {
        KelvDebug::LogWarning("Could not compute Random check because no values were possible!");
        return GenerateStopActionEnd();
    }
    int number = engine::Random::Global().Range(numSockets);
    // With a single ending the redraw below would never finish, because the only possible number
    // is also the previous one.
    if (numSockets > 1 && disallowSuccessive) {
        const bool intVariable = runtimeVariable && runtimeVariable->type == VariableType::Integer;
        if (saveToVariable) {
            if (intVariable) {
                // The previous result is taken from the variable, so it replaces whatever this
                // action remembered. If the variable is missing or of another type, the warning is
                // given and the action's own memory serves instead.
                ownVarValue = runtimeVariable->val;
            } else {
                KelvDebug::LogWarning(
                    "'Variable: Check random number' Action is referencing a Variable that does not exist or is not an "
                    "Integer!");
            }
        }
        while (number == ownVarValue) number = engine::Random::Global().Range(numSockets);
        // The draw has been repeated until it differed: with three endings and 1 as the previous
        // result, only 0 or 2 can get here. The number is remembered for the next run.
        ownVarValue = number;
        if (saveToVariable && intVariable) runtimeVariable->SetValue(number, SetVarMethod::SetValue);
    }
    return ProcessResult(number, actions);
}

void RegisterVariableActions() {
    using engine::loader::Checker;
    RegisterAction<ActionVarSet>("ActionVarSet")
        .Summary("Sets a global or local variable to a value, an increase, a random number or a formula.")
        .Rule([](const ActionVarSet& a, Checker& check) {
            // A parameter decides the variable only when the list runs, so just an ID entered here
            // can be checked against the data.
            if (a.parameterID < 0) DataRules::VariableExists(check, "variableID", a.location, a.variableID);
        });
    RegisterAction<ActionVarCheck>("ActionVarCheck")
        .Summary("Compares a variable with a value or another variable and continues by the result.")
        .Rule([](const ActionVarCheck& a, Checker& check) {
            if (a.parameterID < 0) DataRules::VariableExists(check, "variableID", a.location, a.variableID);
        });
    RegisterAction<ActionVarCopy>("ActionVarCopy")
        .Summary("Copies the value of one variable into another.")
        .Rule([](const ActionVarCopy& a, Checker& check) {
            // The two sides are checked apart, since one may come from a parameter while the other
            // is entered.
            if (a.oldParameterID < 0) DataRules::VariableExists(check, "oldVariableID", a.oldLocation, a.oldVariableID);
            if (a.newParameterID < 0) DataRules::VariableExists(check, "newVariableID", a.newLocation, a.newVariableID);
        });
    RegisterAction<ActionVarSequence>("ActionVarSequence")
        .Summary("Continues by the next ending each time it runs, counting in an integer variable.")
        .Rule([](const ActionVarSequence& a, Checker& check) {
            // Without saveToVariable the action counts in its own field, so its variable ID does
            // not matter.
            if (a.parameterID < 0 && a.saveToVariable)
                DataRules::VariableExists(check, "variableID", a.location, a.variableID);
        });
    RegisterAction<ActionVarPopup>("ActionVarPopup")
        .Summary("Continues by the ending that matches the value of a popup variable.")
        .Rule([](const ActionVarPopup& a, Checker& check) {
            // Checked without a condition, because the pop-up switch takes its variable from
            // variableID alone.
            DataRules::VariableExists(check, "variableID", a.location, a.variableID);
        });
    RegisterAction<ActionVarPreset>("ActionVarPreset").Summary("Sets the variables to the values of a preset.");
    RegisterAction<ActionRandomCheck>("ActionRandomCheck").Summary("Check random number: branches at random, with a chance for each ending.");
}

}  // namespace Kelv
