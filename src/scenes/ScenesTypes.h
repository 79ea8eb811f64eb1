#pragma once

namespace Kelv {

// Registers this folder's component types and asset kinds with the engine. Idempotent.
void RegisterScenesTypes();

}  // namespace Kelv
