/*
 * Fills the running global variables from the VariablesManager's definitions, then layers the
 * options-linked values and outside links on top. The order matters: the transfer overwrites each
 * variable's content, so values applied earlier would be lost. Without definitions the list stays
 * as it is, but its links are still processed.
 */
#include "core/RuntimeVariables.h"

#include <algorithm>

#include "core/DodEduz.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "options/Options.h"
#include "save/SaveSystem.h"

namespace Kelv {

// The retired objects stay with the original, since their unique_ptrs cannot be copied.
RuntimeVariables::RuntimeVariables(const RuntimeVariables& other)
    : engine::Component(other), globalVars(other.globalVars) {}

void RuntimeVariables::OnStart() {
    VariablesManager* manager = ViriZeredoz::variablesManager();
    const bool defined = DodEduz::GetReferences() && manager;

    // 1. Transfer the definitions.
    if (defined) {
        TransferDefinitions(manager->vars);
        CreateRuntimeTranslations();
    }

    // 2. Options-linked values from the profile.
    if (defined && ViriZeredoz::options() && Options::optionsData && !Options::optionsData->linkedVariables.empty()) {
        SaveSystem::AssignVariables(Options::optionsData->linkedVariables, true);
    }

    // 3. Outside links.
    for (std::size_t i = 0; i < globalVars.size(); ++i) {
        GVar& var = globalVars[i];
        if (var.link != VarLink::VisualScriptVariable && var.link != VarLink::CustomScript) continue;
        if (var.updateLinkOnStart) {
            // The flag picks the direction: download takes the outside value into the variable,
            // upload pushes the variable's value out.
            var.Download(VariableLocation::Global);
        } else {
            var.Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::CreateRuntimeTranslations() {
    for (std::size_t i = 0; i < globalVars.size(); ++i) globalVars[i].CreateRuntimeTranslations();
}

void RuntimeVariables::TransferDefinitions(const GVarList& definitions) {
    // Each variable keeps its heap object, so a GVar* held elsewhere survives a restart.
    GVarList::Storage previous = std::move(globalVars.Items());
    globalVars.Clear();
    for (const GVar& definition : definitions) {
        // Reused entries are left null in previous, hence the null check. A repeated ID in the
        // definitions therefore finds no match the second time and gets an object of its own.
        auto reused = std::find_if(previous.begin(), previous.end(),
                                   [&](const std::unique_ptr<GVar>& v) { return v && v->id == definition.id; });
        if (reused != previous.end()) {
            **reused = GVar(definition);
            globalVars.Add(std::move(*reused));
        } else {
            globalVars.Add(GVar(definition));
        }
    }
    // What is still here matched no definition. With IDs 1, 2, 3 before and 2, 3, 4 defined now, 2
    // and 3 were reused, 4 is new and 1 is retired.
    for (std::unique_ptr<GVar>& dropped : previous) {
        if (dropped) retired.push_back(std::move(dropped));
    }
}

}  // namespace Kelv
