/*
 * Keeps a caller's list of Engines, compared by address, so that each gets its hooks once. An
 * Engine must be dropped from it when it goes away, or a later one at the same address would count
 * as hooked.
 */
#include "engine/media/EngineHooks.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine::detail {

void ForgetCurrentEngine(std::vector<Engine*>& installed) {
    Engine* e = Engine::TryCurrent();
    auto it = std::find(installed.begin(), installed.end(), e);
    if (e && it != installed.end()) installed.erase(it);
}

bool InstallOnCurrentEngine(std::vector<Engine*>& installed, const std::function<void(Engine&)>& addHooks) {
    Engine* e = Engine::TryCurrent();
    if (!e) return false;
    if (std::find(installed.begin(), installed.end(), e) != installed.end()) return true;
    // Listed before addHooks runs, so a nested call made from there returns at once.
    installed.push_back(e);
    addHooks(*e);
    return true;
}

}  // namespace engine::detail
