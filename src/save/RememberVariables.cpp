/*
 * Moves an object's component variables into a save record and back through SaveSystem's text
 * form. Saving runs Download on each variable before the text is made, and loading fills the
 * variables from the text before Upload runs on them.
 */
#include "save/RememberVariables.h"

#include "core/Variables.h"
#include "save/SaveSystem.h"

namespace Kelv {

Variables* RememberVariables::GetVariables() {
    if (!variables) variables = GetComponent<Variables>();
    return variables.Get();
}

std::string RememberVariables::SaveData() {
    VariablesData record = NewRecord<VariablesData>();
    if (Variables* own = GetVariables()) {
        for (GVar& var : own->vars) var.Download(VariableLocation::Component, own);
        record.variablesData = SaveSystem::CreateVariablesData(own->vars, false, VariableLocation::Component);
    }
    return SaveRecord(record);
}

void RememberVariables::LoadData(const std::string& stringData) {
    std::optional<VariablesData> record = LoadRecord<VariablesData>(stringData);
    if (!record) return;
    if (Variables* own = GetVariables()) {
        SaveSystem::UnloadVariablesData(record->variablesData, own->vars, false);
        for (GVar& var : own->vars) var.Upload(VariableLocation::Component, own);
        // Needs a Variables component, whereas loadedData below is set for any record that could
        // be read.
        own->loadedFromSave = true;
    }
    loadedData = true;
}

}  // namespace Kelv
