/*
 * Syncs an object's variables with their links: Start does it once for all of them, and
 * GetVariable downloads one again before handing it out.
 */
#include "core/Variables.h"

#include "core/ViriZeredoz.h"

namespace Kelv {

void Variables::Start() {
    // Translations are built for restored objects too, so this precedes the loadedFromSave exit.
    if (ViriZeredoz::runtimeLanguages()) {
        for (GVar& var : vars) var.CreateRuntimeTranslations();
    }
    if (loadedFromSave) return;
    for (std::size_t i = 0; i < vars.size(); ++i) {
        GVar& var = vars[i];
        if (var.updateLinkOnStart) {
            var.Download(VariableLocation::Component, this);
        } else {
            var.Upload(VariableLocation::Component, this);
        }
    }
}

GVar* Variables::GetVariable(int _id) {
    GVar* var = vars.Find(_id);
    if (var) var->Download(VariableLocation::Component, this);
    return var;
}

GVar* Variables::GetVariable(int _id, VariableType _type) {
    GVar* var = GetVariable(_id);
    return var && var->type == _type ? var : nullptr;
}

}  // namespace Kelv
