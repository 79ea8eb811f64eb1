#pragma once
// The one place where the framework's component types and asset kinds are handed to the
// engine and the design-data loader: every Register<Folder>Types() goes through these two.

#include <string>

#include "engine/TypeRegistry.h"
#include "engine/loader/LoaderRegistry.h"

namespace Kelv {

template <class T>
engine::loader::ComponentRegistration<T> RegisterKelvComponent(std::string name) {
    return engine::loader::RegisterComponent<T>(std::move(name));
}

template <class T>
engine::loader::AssetRegistration<T> RegisterKelvAsset(std::string kind) {
    return engine::loader::RegisterAssetKind<T>(std::move(kind));
}

// Makes sure the framework's static state (registry caches, events) is reset with every
// Engine. Idempotent; every Register<Folder>Types() calls it.
void EnsureCoreResetHooks();

}  // namespace Kelv
