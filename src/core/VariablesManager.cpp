/*
 * Finds a preset by linear search; among duplicate IDs the first wins.
 */
#include "core/VariablesManager.h"

namespace Kelv {

const VarPreset* VariablesManager::GetPreset(int presetID) const {
    for (const VarPreset& preset : varPresets) {
        if (preset.ID == presetID) return &preset;
    }
    return nullptr;
}

}  // namespace Kelv
