#include "save/SaveTypes.h"

#include "actions/SaveActions.h"
#include "core/KelvRegistration.h"
#include "menus/MenuSavesList.h"
#include "engine/Engine.h"
#include "engine/loader/Checker.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"
#include "save/Remember.h"
#include "save/RememberAnimator.h"
#include "save/RememberCollider.h"
#include "save/RememberHotspot.h"
#include "save/RememberMaterial.h"
#include "save/RememberMoveable.h"
#include "save/RememberName.h"
#include "save/RememberSound.h"
#include "save/RememberTrigger.h"
#include "save/RememberVariables.h"
#include "save/RememberVisibility.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace detail {
void ResetSaveSystemStatics();
}  // namespace detail

void RegisterSaveTypes() {
    EnsureCoreResetHooks();
    static const bool resetHook = [] {
        engine::Engine::AddResetHook([] { detail::ResetSaveSystemStatics(); });
        return true;
    }();
    (void)resetHook;

    RegisterKelvComponent<SaveSystem>("SaveSystem");
    RegisterKelvComponent<LevelStorage>("LevelStorage");
    // Saves find objects by constant ID, so two objects with one ID load each other's data; an
    // object's own components share its ID. Reported once, at the later object.
    RegisterKelvComponent<ConstantID>("ConstantID").Rule([](const ConstantID& id, engine::loader::Checker& check) {
        if (id.constantID == 0) return;
        for (const ConstantID* other : check.Components<ConstantID>()) {
            if (other == &id) return;
            if (other->constantID != id.constantID || check.SameObject(*other, id)) continue;
            check.Problem("constantID", "constant ID " + std::to_string(id.constantID) + " is also the ID of '" +
                                            check.ObjectName(*other) + "': every object needs its own");
            return;
        }
    });
    RegisterKelvComponent<RememberVariables>("RememberVariables").Base<ConstantID>();
    RegisterKelvComponent<RememberVisibility>("RememberVisibility").Base<ConstantID>();
    RegisterKelvComponent<RememberMoveable>("RememberMoveable").Base<ConstantID>();
    RegisterSaveActions();
    RegisterSaveListElements();
    RegisterKelvComponent<RememberHotspot>("RememberHotspot").Base<ConstantID>();
    RegisterKelvComponent<RememberAnimator>("RememberAnimator").Base<ConstantID>();
    RegisterKelvComponent<RememberCollider>("RememberCollider").Base<ConstantID>();
    RegisterKelvComponent<RememberTrigger>("RememberTrigger").Base<ConstantID>();
    RegisterKelvComponent<RememberMaterial>("RememberMaterial").Base<ConstantID>();
    RegisterKelvComponent<RememberName>("RememberName").Base<ConstantID>();
    RegisterKelvComponent<RememberSound>("RememberSound").Base<ConstantID>();
}

}  // namespace Kelv
