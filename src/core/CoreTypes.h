#pragma once

namespace Kelv {

// Registers the core component types and asset kinds with the engine and sets up the resets
// of the framework's static state. Idempotent.
void RegisterCoreTypes();

// Registers the types of every framework folder (core, actions, save, scenes, camera, motion,
// input, menus, sound, inventory, options).
void RegisterFrameworkTypes();

}  // namespace Kelv
