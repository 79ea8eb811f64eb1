// The per-frame inventory work: a room frame with the carried items of a game (10) and far more
// than any game carries (1,000), one of them selected and its highlight pulsing as a box draws
// it, and the questions input asks every frame (is an item selected, which one, is an item
// carried). Time and allocations per steady-state frame. And an inventory box rebuilding its
// entries (as after every change of the inventory) and preparing its slots' texts.

#include <benchmark/benchmark.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Rect.h"
#include "engine/media/Sprite.h"
#include "input/InputServices.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/MenuInventoryBox.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

// Items 0..count-1, every fourth one counted, all carried on start; the last one selected.
void BuildGame(int count) {
    References* references = test::EmplaceManagers();
    engine::Sprite* active = engine::Resources::Emplace<engine::Sprite>("active", nullptr, engine::Rect{0, 0, 64, 64});
    for (int i = 0; i < count; ++i) {
        InvItem& item = references->inventoryManager->items.emplace_back();
        item.id = i;
        item.label = "Item " + std::to_string(i);
        item.carryOnStart = true;
        item.canCarryMultiple = i % 4 == 0;
        item.count = item.canCarryMultiple ? 3 : 1;
        item.activeTex = active;
    }
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_FrameWithItems(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(count);
    world->Run(4);
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory || inventory->GetNumberOfItemsCarried() != count) {
        state.SkipWithError("the items were not carried on start");
        return;
    }
    inventory->SelectItemByID(count - 1);
    inventory->HighlightItem(count - 1, HighlightType::PulseContinually);
    // Past the settings store's one deferred write of the profile stored at start-up.
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    const std::size_t before = bench::allocations;
    int seen = 0;
    for (auto _ : state) {
        world->Step();
        seen += InputServices::SelectedItemID();
        seen += inventory->IsCarryingItem(count / 2) ? 1 : 0;
        benchmark::DoNotOptimize(inventory->DrawHighlighted(engine::Time::deltaTime()));
    }
    bench::ReportAllocationsPerFrame(state, before);
    benchmark::DoNotOptimize(seen);
    if (!inventory->highlightItem) state.SkipWithError("the highlight ended");
}
BENCHMARK(BM_FrameWithItems)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BoxRefresh(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(count);
    world->Run(4);
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (!inventory || inventory->GetNumberOfItemsCarried() != count) {
        state.SkipWithError("the items were not carried on start");
        return;
    }
    inventory->SelectItemByID(0);
    MenuInventoryBox box;
    box.maxSlots = 10;
    box.limitMaxScroll = false;
    box.ResetItems();
    for (int slot = 0; slot < box.maxSlots; ++slot) box.PreDisplay(slot, 0, false);
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        box.ResetItems();
        for (int slot = 0; slot < box.maxSlots; ++slot) box.PreDisplay(slot, 0, false);
    }
    bench::ReportAllocationsPerFrame(state, before);
    if (box.items.size() < static_cast<std::size_t>(count)) state.SkipWithError("the box lost entries");
}
BENCHMARK(BM_BoxRefresh)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
