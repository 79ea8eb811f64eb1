/*
 * Translates between layer names and indices using the name table held by the current World;
 * without a world, lookups find nothing and SetName returns false.
 */
#include "engine/Layers.h"

#include "engine/World.h"

namespace engine {

int Layers::NameToLayer(std::string_view name) {
    World* w = World::TryGet();
    if (!w || name.empty()) return -1;
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i) {
        if (w->layerNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    World* w = World::TryGet();
    if (!w || layer < 0 || layer >= kCount) return {};
    return w->layerNames[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
    World* w = World::TryGet();
    if (!w || layer < 0 || layer >= kCount) return false;
    w->layerNames[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name becomes -1, for which Bit gives 0. "Default" and "UI" at indices 0 and 5
    // give 1 | 32 = 33.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine
