#pragma once
// One variable: a typed value with an integer ID. Global variables live in RuntimeVariables,
// local ones in the scene's LocalVariables, component ones in a Variables component.
//
// Setters that go through the typed operations (SetValue, SetFloatValue, SetStringValue,
// SetVector3Value) normalise the value and raise EventManager's OnVariableChange when it
// changed; the property setters (IntegerValue(int), ...) write the field and raise nothing.
// Subscribers run inside the setter and may set other variables, destroy objects or start
// lists.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Math.h"

namespace Kelv {

class Variables;

enum class VariableType : int { Boolean = 0, Integer = 1, String = 2, Float = 3, PopUp = 4, Vector3 = 5 };
// VisualScriptVariable names a variable of an outside tool that this runtime does not have: such
// a variable behaves as unlinked.
enum class VarLink : int { None = 0, VisualScriptVariable = 1, OptionsData = 2, CustomScript = 3 };
enum class SetVarMethod : int { SetValue = 0, IncreaseByValue = 1, SetAsRandom = 2, Formula = 3 };
BOOST_DESCRIBE_ENUM(SetVarMethod, SetValue, IncreaseByValue, SetAsRandom, Formula)
enum class VariableLocation : int { Global = 0, Local = 1, Component = 2 };
BOOST_DESCRIBE_ENUM(VariableLocation, Global, Local, Component)

class GVar {
public:
    std::string label;
    int id = 0;
    VariableType type = VariableType::Boolean;
    int val = 0;
    float floatVal = 0;
    std::string textVal;
    std::vector<std::string> popUps;
    engine::Vector3 vector3Val{};
    VarLink link = VarLink::None;
    std::string toolVar;
    bool updateLinkOnStart = false;
    bool canTranslate = true;
    int textValLineID = -1;
    int popUpsLineID = -1;
    float backupFloatVal = 0;
    int backupVal = 0;
    // One entry per extra language, built at run time; never stored.
    std::vector<std::string> runtimeTranslations;

    GVar() = default;
    // A new variable with that ID, labelled "Variable " + (id + 1).
    explicit GVar(int id, VariableType type = VariableType::Boolean);
    // Copies every stored field; the backups become the copied val and floatVal.
    GVar(const GVar& other);
    GVar(GVar&&) noexcept = default;
    GVar& operator=(const GVar&) = default;
    GVar& operator=(GVar&&) noexcept = default;

    // Integer-valued types. SetAsRandom draws from [0, newValue) (0 for newValue <= 0);
    // IncreaseByValue wraps on overflow. A Boolean becomes 1 for values >= 1, else 0; a PopUp is
    // clamped to its labels (0 without labels).
    void SetValue(int newValue, SetVarMethod setVarMethod = SetVarMethod::SetValue);
    void SetFloatValue(float newValue, SetVarMethod setVarMethod = SetVarMethod::SetValue);
    // A newLineID >= 0 on a String also becomes its translation line (translations rebuilt).
    void SetStringValue(const std::string& newValue, int newLineID = -1);
    void SetVector3Value(const engine::Vector3& newValue);

    // The value as text for display and tokens. A PopUp writes its clamped index back to val.
    std::string GetValue(int languageNumber = 0);
    // The PopUp labels joined by "]".
    std::string GetPopUpsString() const;

    // Pull from / push to the link. Nothing for Local; CustomScript raises the download /
    // upload events; an OptionsData upload saves the options profile.
    void Download(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr);
    void Upload(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr);

    void BackupValue();
    void RestoreBackupValue();
    // This very object is one of the running global variables.
    bool IsGlobalVariable() const;

    // Direct field access, no events.
    int IntegerValue() const { return val; }
    void IntegerValue(int value) { val = value; }
    bool BooleanValue() const { return val == 1; }
    void BooleanValue(bool value) { val = value ? 1 : 0; }
    float FloatValue() const { return floatVal; }
    void FloatValue(float value) { floatVal = value; }
    const std::string& TextValue() const { return textVal; }
    void TextValue(std::string value) { textVal = std::move(value); }
    const engine::Vector3& Vector3Value() const { return vector3Val; }
    void Vector3Value(const engine::Vector3& value) { vector3Val = value; }

    // Translation support.
    std::string GetTranslatableString(int index) const;
    int GetTranslationID(int index) const;
    bool HasTranslations() const;
    void CreateRuntimeTranslations();

    // The approximate float equality of the setters: |a - b| below max(1e-6 * max(|a|, |b|),
    // 8 * smallest subnormal).
    static bool Approximately(float a, float b);

    BOOST_DESCRIBE_CLASS(GVar, (),
                         (label, id, type, val, floatVal, textVal, popUps, vector3Val, link, toolVar, updateLinkOnStart,
                          canTranslate, textValLineID, popUpsLineID, backupFloatVal, backupVal),
                         (), ())
};

}  // namespace Kelv
