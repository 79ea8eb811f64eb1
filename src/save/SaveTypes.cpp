#include "save/SaveTypes.h"

#include "actions/SaveActions.h"
#include "core/KelvRegistration.h"
#include "engine/Engine.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"
#include "save/Remember.h"
#include "save/RememberMoveable.h"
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
    RegisterKelvComponent<ConstantID>("ConstantID");
    RegisterKelvComponent<RememberVariables>("RememberVariables").Base<ConstantID>();
    RegisterKelvComponent<RememberVisibility>("RememberVisibility").Base<ConstantID>();
    RegisterKelvComponent<RememberMoveable>("RememberMoveable").Base<ConstantID>();
    RegisterSaveActions();
}

}  // namespace Kelv
