#pragma once
// One typed value that a list hands to its actions. Actions name a parameter by its ID (-1 for
// none) and resolve it with the Action::Assign... helpers.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/Variables.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace Kelv {

class GVar;

// Stored as integers. Integer-based types keep their value in intValue.
enum class ParameterType : int {
    SceneObject = 0,
    InventoryItem = 1,
    GlobalVariable = 2,
    LocalVariable = 3,
    String = 4,
    Float = 5,
    Integer = 6,
    Boolean = 7,
    AssetObject = 8,
    Vector3 = 9,
    Document = 10,
    ComponentVariable = 11,
};
BOOST_DESCRIBE_ENUM(ParameterType, SceneObject, InventoryItem, GlobalVariable, LocalVariable, String, Float, Integer,
                    Boolean, AssetObject, Vector3, Document, ComponentVariable)

enum class BoolValue : int { False = 0, True = 1 };
BOOST_DESCRIBE_ENUM(BoolValue, False, True)

// What a parameter's saved text is made for.
enum class ParameterDataUse { Saving, Keeping };

class ActionParameter {
public:
    std::string label;
    int ID = 0;
    ParameterType parameterType = ParameterType::SceneObject;
    int intValue = -1;
    float floatValue = 0;
    std::string stringValue;
    engine::Ref<engine::GameObject> gameObject;
    engine::Asset* objectValue = nullptr;
    engine::Vector3 vector3Value{};
    // Editor hint for SceneObject: 0 a stored template, 1 an object placed in the scene.
    int gameObjectParameterReferences = 0;
    engine::Ref<Variables> variables;

    ActionParameter() = default;
    // A new parameter with the first ID not in `idArray` (correct for ascending arrays only:
    // the array is walked once), labelled "Parameter " + (ID + 1).
    explicit ActionParameter(const std::vector<int>& idArray);
    explicit ActionParameter(int id);
    // Label, ID and type; the values too when asked, otherwise reset values.
    ActionParameter(const ActionParameter& other, bool alsoCopyValues);
    ActionParameter(const ActionParameter&) = default;
    ActionParameter& operator=(const ActionParameter&) = default;

    void Reset();
    // Every value field, not label, ID or type.
    void CopyValues(const ActionParameter& other);

    // Each sets its own value and resets the others (gameObjectParameterReferences stays).
    void SetValue(int value);
    void SetValue(float value);
    void SetValue(const std::string& value);
    void SetValue(const engine::Vector3& value);
    void SetValue(engine::GameObject* value);
    void SetValue(engine::Asset* value);
    void SetValue(engine::GameObject* value, int id);
    void SetValue(Variables* value, int id);

    bool IsIntegerBased() const;
    // The variable the parameter names (global, local or of its Variables component); null for
    // other types or when it cannot be found.
    GVar* GetVariable() const;
    // The text that stands for the value in displayed text.
    std::string GetLabel() const;

    // The value as saved text, and back. Unreadable text gives the type's default, never throws.
    // Only Saving warns about a scene object that cannot be saved (it has no constant ID);
    // keeping the values for a resume, or showing them in text, saves nothing.
    std::string GetSaveData(ParameterDataUse use = ParameterDataUse::Saving) const;
    // The scene object this parameter names when it has no constant ID (so cannot be saved).
    engine::GameObject* UnsaveableObject() const;
    void LoadData(const std::string& text);

    BOOST_DESCRIBE_CLASS(ActionParameter, (),
                         (label, ID, parameterType, intValue, floatValue, stringValue, gameObject, objectValue,
                          vector3Value, gameObjectParameterReferences, variables),
                         (), ())

private:
    void ResetValues(bool keepReferenceHint);
};

using ParameterList = std::vector<ActionParameter>;

}  // namespace Kelv
