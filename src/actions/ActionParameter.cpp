/*
 * Holds a typed value in a set of parallel fields, where parameterType says which field counts and
 * how intValue is to be read. Setting a value resets the others first, so stale data of another
 * type cannot remain. GetSaveData and LoadData switch on the same type and mirror each other,
 * which means the type must be right before text is loaded: the text does not record it.
 */
#include "actions/ActionParameter.h"

#include "actions/ConstantIDLookup.h"
#include "actions/VariableActions.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "engine/NumberText.h"
#include "engine/TextUtil.h"
#include "save/SaveText.h"

namespace Kelv {

// Each time the candidate is met it moves up by one, so {0, 1, 3} gives ID 2 and the label
// "Parameter 3". An empty array gives ID 0 and "Parameter 1". The array must be in ascending
// order.
ActionParameter::ActionParameter(const std::vector<int>& idArray) {
    int candidate = 0;
    for (int used : idArray) {
        if (candidate == used) ++candidate;
    }
    ID = candidate;
    label = "Parameter " + std::to_string(ID + 1);
}

ActionParameter::ActionParameter(int id) : label("Parameter " + std::to_string(id + 1)), ID(id) {}

ActionParameter::ActionParameter(const ActionParameter& other, bool alsoCopyValues)
    : label(other.label), ID(other.ID), parameterType(other.parameterType) {
    // When values are not copied, the fields keep their declared defaults, such as -1 for
    // intValue.
    if (alsoCopyValues) CopyValues(other);
}

// Restores the declared defaults; intValue goes to -1 and not to 0. A value field added to the
// class belongs here and in CopyValues, or it would survive a change of value or be missing from
// copies.
void ActionParameter::ResetValues(bool keepReferenceHint) {
    intValue = -1;
    floatValue = 0;
    stringValue.clear();
    gameObject.Reset();
    objectValue = nullptr;
    vector3Value = engine::Vector3{};
    if (!keepReferenceHint) gameObjectParameterReferences = 0;
    variables.Reset();
}

// Clears the reference hint as well, which the SetValue overloads keep.
void ActionParameter::Reset() { ResetValues(false); }

void ActionParameter::CopyValues(const ActionParameter& other) {
    intValue = other.intValue;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    gameObject = other.gameObject;
    // Copies the pointer, so both parameters name the same asset.
    objectValue = other.objectValue;
    vector3Value = other.vector3Value;
    gameObjectParameterReferences = other.gameObjectParameterReferences;
    variables = other.variables;
}

// The reset must come before the store, or it would wipe the new value. parameterType is neither
// checked nor changed: setting an int on a Float parameter leaves floatValue at 0. The other
// overloads work the same way.
void ActionParameter::SetValue(int value) {
    ResetValues(true);
    intValue = value;
}

void ActionParameter::SetValue(float value) {
    ResetValues(true);
    floatValue = value;
}

void ActionParameter::SetValue(const std::string& value) {
    ResetValues(true);
    // Tokens are converted once, when the value is set, so stringValue holds the converted text.
    // LoadData and CopyValues take their text without this step.
    stringValue = VariableText::ConvertTokens(value);
}

void ActionParameter::SetValue(const engine::Vector3& value) {
    ResetValues(true);
    vector3Value = value;
}

void ActionParameter::SetValue(engine::GameObject* value) {
    ResetValues(true);
    gameObject = value;
}

void ActionParameter::SetValue(engine::Asset* value) {
    ResetValues(true);
    objectValue = value;
}

// Fills two fields at once, so the object and the number are set together and neither is reset by
// the other.
void ActionParameter::SetValue(engine::GameObject* value, int id) {
    ResetValues(true);
    gameObject = value;
    intValue = id;
}

// Stores the pair that GetVariable needs for a ComponentVariable: the component to search and the
// ID within it.
void ActionParameter::SetValue(Variables* value, int id) {
    ResetValues(true);
    variables = value;
    intValue = id;
}

// SceneObject is included, although its saved text comes from gameObject and not from intValue.
bool ActionParameter::IsIntegerBased() const {
    switch (parameterType) {
        case ParameterType::SceneObject:
        case ParameterType::InventoryItem:
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::Integer:
        case ParameterType::Boolean:
        case ParameterType::Document:
        case ParameterType::ComponentVariable: return true;
        default: return false;
    }
}

// The same intValue is an ID in the global, local or component variables depending on the type. A
// ComponentVariable whose component is gone gives null, so callers have to check the result.
GVar* ActionParameter::GetVariable() const {
    switch (parameterType) {
        case ParameterType::GlobalVariable: return GlobalVariables::GetVariable(intValue, true);
        case ParameterType::LocalVariable: return LocalVariables::GetVariable(intValue);
        case ParameterType::ComponentVariable:
            if (Variables* component = variables.Get()) return component->GetVariable(intValue);
            return nullptr;
        default: return nullptr;
    }
}

std::string ActionParameter::GetLabel() const {
    switch (parameterType) {
        case ParameterType::SceneObject:
            // Hotspot and character display names come with their subsystems; the object's name
            // stands in for both.
            if (engine::GameObject* object = gameObject.Get()) return object->GetName();
            // Returns empty text here instead of falling through to GetSaveData. Scene objects
            // therefore never reach the call below, and showing a label does not warn about a
            // missing constant ID.
            return {};
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::ComponentVariable:
            if (GVar* variable = GetVariable()) return variable->label;
            break;
        default: break;
    }
    // Reached by the plain value types and by variables that cannot be found, which then show
    // their ID: a missing variable 7 gives "7".
    return GetSaveData();
}

// Null has several meanings: another type, no object, or an object that has a constant ID. Only a
// result that is not null points to something that would be lost on saving.
engine::GameObject* ActionParameter::UnsaveableObject() const {
    if (parameterType != ParameterType::SceneObject) return nullptr;
    engine::GameObject* object = gameObject.Get();
    return object && ConstantIDLookup::Of(object) == 0 ? object : nullptr;
}

// A scene object is written as its constant ID, an asset as its name, and integer-based types as a
// number. Texts that may contain separators are escaped. LoadData must be changed along with any
// change of format here.
std::string ActionParameter::GetSaveData(ParameterDataUse use) const {
    switch (parameterType) {
        case ParameterType::SceneObject: {
            engine::GameObject* object = gameObject.Get();
            if (!object) return {};
            const int constantID = ConstantIDLookup::Of(object);
            // An ID of 0 means that the object has none. The empty text then stands for no object,
            // just as it does for a null reference.
            if (constantID == 0) {
                if (use == ParameterDataUse::Saving) {
                    KelvDebug::LogWarning("Could not save parameter data for '" + object->GetName() +
                                              "' as it has no Constant ID number.",
                                          object);
                }
                return {};
            }
            return engine::FormatInt(constantID);
        }
        case ParameterType::String: return SaveText::PrepareStringForSaving(stringValue);
        case ParameterType::Float: return engine::FormatFloat(floatValue);
        case ParameterType::AssetObject:
            // Escaped: the text sits inside ":"- and "|"-separated registry records.
            return objectValue ? SaveText::PrepareStringForSaving(objectValue->GetName()) : std::string();
        case ParameterType::Vector3:
            // The three numbers are joined first and escaped as a whole, so the commas are covered
            // too. LoadData undoes this in reverse order.
            return SaveText::PrepareStringForSaving(engine::FormatFloat(vector3Value.x) + "," +
                                                    engine::FormatFloat(vector3Value.y) + "," +
                                                    engine::FormatFloat(vector3Value.z));
        default: return engine::FormatInt(intValue);
    }
}

void ActionParameter::LoadData(const std::string& text) {
    switch (parameterType) {
        case ParameterType::SceneObject: {
            // Reset before parsing, so text that is not a number leaves no object instead of the
            // previous one.
            gameObject.Reset();
            if (auto id = engine::ParseInt(text)) gameObject = ConstantIDLookup::Find(*id);
            return;
        }
        case ParameterType::String: stringValue = SaveText::PrepareStringForLoading(text); return;
        case ParameterType::Float: floatValue = engine::ParseFloatLenient(text).value_or(0.0f); return;
        case ParameterType::AssetObject: {
            // Empty text is what GetSaveData writes for a null asset, so it clears the reference
            // without a search.
            if (text.empty()) {
                objectValue = nullptr;
                return;
            }
            if (engine::Asset* asset = engine::Resources::FindAny(SaveText::PrepareStringForLoading(text)))
                objectValue = asset;
            return;
        }
        case ParameterType::Vector3: {
            if (text.empty()) return;
            // The escaping has to be undone before splitting, because it was applied to the joined
            // text.
            const std::vector<std::string> parts =
                engine::TextUtil::Split(SaveText::PrepareStringForLoading(text), ',');
            // Anything but three parts gives the zero vector. With three parts, one that does not
            // parse becomes 0 on its own: "1,x,3" loads as (1, 0, 3).
            if (parts.size() != 3) {
                vector3Value = engine::Vector3{};
                return;
            }
            vector3Value = engine::Vector3{engine::ParseFloat(parts[0]).value_or(0.0f),
                                           engine::ParseFloat(parts[1]).value_or(0.0f),
                                           engine::ParseFloat(parts[2]).value_or(0.0f)};
            return;
        }
        // Covers the remaining types, which are kept in intValue. Text that does not parse gives
        // 0, unlike the -1 of a reset parameter.
        default: intValue = engine::ParseInt(text).value_or(0); return;
    }
}

}  // namespace Kelv
