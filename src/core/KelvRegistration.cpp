/*
 * Ties the clearing of the framework's caches and events to the engine's reset.
 */
#include "core/KelvRegistration.h"

#include "core/EventManager.h"
#include "engine/Engine.h"

namespace Kelv {

namespace detail {
void ResetDodEduz();
void ResetViriZeredoz();
}  // namespace detail

void EnsureCoreResetHooks() {
    // The static's initializer runs on the first call only, so later calls add no second hook.
    static const bool registered = [] {
        engine::Engine::AddResetHook([] {
            detail::ResetViriZeredoz();
            detail::ResetDodEduz();
            EventManager::ClearAllEvents();
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Kelv
