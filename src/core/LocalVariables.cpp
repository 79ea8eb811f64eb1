/*
 * Looks up the scene's local variables by ID and reads or writes the field that fits the requested
 * type. The static accessors go through GetVariable, which takes the scene's component from
 * ViriZeredoz, so they act on whichever scene service is current at the call. No accessor checks a
 * variable's declared type: the caller must pick the one that matches. Presets work on the
 * instance's own list instead.
 */
#include "core/LocalVariables.h"

#include "core/ViriZeredoz.h"

namespace Kelv {

namespace {

GVar* Local(int id) { return LocalVariables::GetVariable(id); }

}  // namespace

void LocalVariables::OnStart() {
    for (GVar& var : localVars) var.CreateRuntimeTranslations();
}

// The result points at the variable itself, not a copy, so writes through it change the scene's
// state. Null means either no component or no such ID.
GVar* LocalVariables::GetVariable(int _id, const LocalVariables* localVariables) {
    const LocalVariables* owner = localVariables ? localVariables : ViriZeredoz::localVariables();
    return owner ? owner->localVars.Find(_id) : nullptr;
}

int LocalVariables::GetIntegerValue(int _id) {
    GVar* var = Local(_id);
    return var ? var->val : 0;
}

bool LocalVariables::GetBooleanValue(int _id) {
    GVar* var = Local(_id);
    // Booleans share the integer field, and only 1 counts as true: a val of 2 reads false here but
    // 2 from GetIntegerValue.
    return var && var->val == 1;
}

std::string LocalVariables::GetStringValue(int _id, int languageNumber) {
    GVar* var = Local(_id);
    return var ? var->GetValue(languageNumber) : std::string();
}

float LocalVariables::GetFloatValue(int _id) {
    GVar* var = Local(_id);
    return var ? var->floatVal : 0.0f;
}

engine::Vector3 LocalVariables::GetVector3Value(int _id) {
    GVar* var = Local(_id);
    return var ? var->vector3Val : engine::Vector3{};
}

std::string LocalVariables::GetPopupValue(int _id, int languageNumber) {
    GVar* var = Local(_id);
    return var ? var->GetValue(languageNumber) : std::string();
}

void LocalVariables::SetIntegerValue(int _id, int _value) {
    if (GVar* var = Local(_id)) var->val = _value;
}

void LocalVariables::SetBooleanValue(int _id, bool _value) {
    if (GVar* var = Local(_id)) var->val = _value ? 1 : 0;
}

void LocalVariables::SetStringValue(int _id, const std::string& _value) {
    if (GVar* var = Local(_id)) var->textVal = _value;
}

void LocalVariables::SetFloatValue(int _id, float _value) {
    if (GVar* var = Local(_id)) var->floatVal = _value;
}

void LocalVariables::SetVector3Value(int _id, const engine::Vector3& _value) {
    if (GVar* var = Local(_id)) var->vector3Val = _value;
}

// A popup's value is stored as its integer, while GetPopupValue returns text.
void LocalVariables::SetPopupValue(int _id, int _value) { SetIntegerValue(_id, _value); }

GVarList* LocalVariables::GetAllVars() {
    LocalVariables* owner = ViriZeredoz::localVariables();
    return owner ? &owner->localVars : nullptr;
}

void LocalVariables::BackupAllValues() {
    if (GVarList* vars = GetAllVars()) {
        for (GVar& var : *vars) var.BackupValue();
    }
}

void LocalVariables::AssignFromPreset(const VarPreset& varPreset) { varPreset.CopyInto(localVars); }

void LocalVariables::AssignFromPreset(int varPresetID) {
    if (const VarPreset* preset = GetPreset(varPresetID)) AssignFromPreset(*preset);
}

// The first preset with a matching ID wins. The pointer refers into varPresets, so it must not be
// kept across changes to that vector.
const VarPreset* LocalVariables::GetPreset(int varPresetID) const {
    for (const VarPreset& preset : varPresets) {
        if (preset.ID == varPresetID) return &preset;
    }
    return nullptr;
}

}  // namespace Kelv
