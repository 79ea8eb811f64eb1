/*
 * Finds running global variables by ID and reads, writes or synchronises them. Typed getters go
 * through Typed, which can download first and warns when nothing is found; setters go through
 * Write, which changes the field and can upload afterwards. Both rely on GetVariable, which
 * searches the live list on each call. The bulk operations walk that same list and do nothing
 * without the runtime-variables service.
 */
#include "core/GlobalVariables.h"

#include "core/GVarList.h"
#include "core/KelvDebug.h"
#include "core/RuntimeVariables.h"
#include "core/VarPreset.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"

namespace Kelv {

namespace {

// A missing service gives the same warning as an unknown ID. The caller must handle null and
// supply its own default.
GVar* Typed(int id, bool synchronise) {
    GVar* var = GlobalVariables::GetVariable(id, synchronise);
    if (!var) KelvDebug::LogWarning("Variable with ID=" + engine::FormatInt(id) + " not found!");
    return var;
}

// Looks the variable up without a download, because the value is about to be replaced. The upload
// follows the write so that the link receives the new value.
template <class Set>
void Write(int id, bool synchronise, Set set) {
    GVar* var = GlobalVariables::GetVariable(id, false);
    if (!var) return;
    set(*var);
    if (synchronise) var->Upload(VariableLocation::Global);
}

}  // namespace

GVar* GlobalVariables::GetVariable(int _id, bool synchronise) {
    RuntimeVariables* runtime = ViriZeredoz::runtimeVariables();
    if (!runtime) return nullptr;
    // If two variables share an ID, the first in the list wins.
    GVar* var = runtime->globalVars.Find(_id);
    // A CustomScript handler runs inside this call, so a value it sets is there when the caller
    // reads the field.
    if (var && synchronise) var->Download(VariableLocation::Global);
    return var;
}

bool GlobalVariables::GetBooleanValue(int _id, bool synchronise) {
    GVar* var = Typed(_id, synchronise);
    // Exactly 1 counts as true; a raw 2 stored through SetIntegerValue reads as false.
    return var && var->val == 1;
}

int GlobalVariables::GetIntegerValue(int _id, bool synchronise) {
    GVar* var = Typed(_id, synchronise);
    return var ? var->val : 0;
}

float GlobalVariables::GetFloatValue(int _id, bool synchronise) {
    GVar* var = Typed(_id, synchronise);
    return var ? var->floatVal : 0.0f;
}

engine::Vector3 GlobalVariables::GetVector3Value(int _id, bool synchronise) {
    GVar* var = Typed(_id, synchronise);
    return var ? var->vector3Val : engine::Vector3{};
}

// Works for other types too, since GetValue converts them: a Boolean gives "True" or "False".
std::string GlobalVariables::GetStringValue(int _id, bool synchronise, int languageNumber) {
    GVar* var = Typed(_id, synchronise);
    return var ? var->GetValue(languageNumber) : std::string();
}

std::string GlobalVariables::GetPopupValue(int _id, bool synchronise, int languageNumber) {
    GVar* var = Typed(_id, synchronise);
    return var ? var->GetValue(languageNumber) : std::string();
}

void GlobalVariables::SetBooleanValue(int _id, bool _value, bool synchronise) {
    Write(_id, synchronise, [&](GVar& v) { v.val = _value ? 1 : 0; });
}

void GlobalVariables::SetIntegerValue(int _id, int _value, bool synchronise) {
    Write(_id, synchronise, [&](GVar& v) { v.val = _value; });
}

// The index is stored unclamped. With three labels a 9 stays in val until GetValue cuts it to 2.
void GlobalVariables::SetPopupValue(int _id, int _value, bool synchronise) {
    SetIntegerValue(_id, _value, synchronise);
}

void GlobalVariables::SetFloatValue(int _id, float _value, bool synchronise) {
    Write(_id, synchronise, [&](GVar& v) { v.floatVal = _value; });
}

// Replaces only the variable's own text; its line ID and runtime translations stay as they were.
void GlobalVariables::SetStringValue(int _id, const std::string& _value, bool synchronise) {
    Write(_id, synchronise, [&](GVar& v) { v.textVal = _value; });
}

void GlobalVariables::SetVector3Value(int _id, const engine::Vector3& _value, bool synchronise) {
    Write(_id, synchronise, [&](GVar& v) { v.vector3Val = _value; });
}

GVarList* GlobalVariables::GetAllVars() {
    RuntimeVariables* runtime = ViriZeredoz::runtimeVariables();
    return runtime ? &runtime->globalVars : nullptr;
}

void GlobalVariables::BackupAll() {
    if (GVarList* vars = GetAllVars()) {
        // By index: a subscriber may refill the list meanwhile.
        for (std::size_t i = 0; i < vars->size(); ++i) (*vars)[i].BackupValue();
    }
}

// Each OptionsData-linked variable saves the options profile on its own, so three of them cause
// three saves.
void GlobalVariables::UploadAll() {
    if (GVarList* vars = GetAllVars()) {
        // By index: a subscriber may refill the list meanwhile.
        for (std::size_t i = 0; i < vars->size(); ++i) (*vars)[i].Upload(VariableLocation::Global);
    }
}

void GlobalVariables::DownloadAll() {
    if (GVarList* vars = GetAllVars()) {
        // By index: a subscriber may refill the list meanwhile.
        for (std::size_t i = 0; i < vars->size(); ++i) (*vars)[i].Download(VariableLocation::Global);
    }
}

// Variables that the preset does not list keep their values. All four value fields are copied
// whatever the variable's type.
void GlobalVariables::AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked) {
    GVarList* vars = GetAllVars();
    if (!vars) return;
    for (GVar& var : *vars) {
        if (ignoreOptionLinked && var.link == VarLink::OptionsData) continue;
        for (const PresetValue& value : preset.presetValues) {
            // The search goes on after a match, so with duplicate IDs in the preset the last entry
            // stays, and each one is uploaded.
            if (value.id != var.id) continue;
            var.val = value.val;
            var.floatVal = value.floatVal;
            var.textVal = value.textVal;
            var.vector3Val = value.vector3Val;
            var.Upload(VariableLocation::Global);
        }
    }
}

}  // namespace Kelv
