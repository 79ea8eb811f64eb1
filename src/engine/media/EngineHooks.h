#pragma once
// For the media runtimes that live for the whole program (never destroyed, reset whenever an
// Engine is created or destroyed) and put their frame hooks on every Engine once: the list of
// Engines that already have them.

#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::detail {

// From a reset hook: drops the current Engine from `installed`. A reset hook runs with the
// Engine being created or destroyed as the current one, and one in the list can only be going
// away (its frame hooks die with it).
void ForgetCurrentEngine(std::vector<Engine*>& installed);

// Calls `addHooks` with the current Engine the first time it is seen and lists it; false
// without an Engine.
bool InstallOnCurrentEngine(std::vector<Engine*>& installed, const std::function<void(Engine&)>& addHooks);

}  // namespace engine::detail
