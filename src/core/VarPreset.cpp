/*
 * Keeps variable values under their ids and writes them back into the matching variables of a
 * list.
 */
#include "core/VarPreset.h"

#include "core/GVarList.h"

namespace Kelv {

PresetValue::PresetValue(const GVar& var)
    : id(var.id), val(var.val), floatVal(var.floatVal), textVal(var.textVal), vector3Val(var.vector3Val) {}

const PresetValue* VarPreset::GetPresetValue(int id) const {
    for (const PresetValue& value : presetValues) {
        if (value.id == id) return &value;
    }
    return nullptr;
}

void VarPreset::CopyInto(const GVarList& vars) const {
    for (GVar& var : vars) {
        // The loop goes on after a match, so the last entry for an id wins; variables without an
        // entry stay unchanged.
        for (const PresetValue& value : presetValues) {
            if (value.id != var.id) continue;
            var.val = value.val;
            var.floatVal = value.floatVal;
            var.textVal = value.textVal;
            var.vector3Val = value.vector3Val;
        }
    }
}

}  // namespace Kelv
