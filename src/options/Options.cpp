#include "options/Options.h"

#include "core/GlobalVariables.h"
#include "core/GVarList.h"
#include "engine/Time.h"
#include "save/SaveSystem.h"

namespace Kelv {

void Options::SavePrefs(bool updateVariables) {
    if (updateVariables && engine::Time::IsGameRunning()) {
        GlobalVariables::DownloadAll();
        if (GVarList* vars = GlobalVariables::GetAllVars()) {
            optionsData.linkedVariables = SaveSystem::CreateVariablesData(*vars, true, VariableLocation::Global);
        }
    }
    // Storing the profile comes with the options subsystem.
}

}  // namespace Kelv
