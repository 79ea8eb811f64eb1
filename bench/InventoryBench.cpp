// The per-frame inventory work: a room frame with the carried items of a game (10) and far more
// than any game carries (1,000), one of them selected and its highlight pulsing as a box draws
// it, and the questions input asks every frame (is an item selected, which one, is an item
// carried). Time and allocations per steady-state frame. And an inventory box rebuilding its
// entries (as after every change of the inventory) and preparing its slots' texts. And a frame
// with a crafting menu and an interaction menu on screen.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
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
#include "engine/GameObject.h"
#include "input/CursorManager.h"
#include "input/Hotspot.h"
#include "input/InputServices.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

// Items 0..count-1, every fourth one counted, all carried on start; the last one selected.
// `design` adds to the managers, `populate` to the room.
void BuildGame(int count, const std::function<void(References&)>& design = {},
               std::function<void(engine::Scene&)> populate = {}) {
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
    if (design) design(*references);
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([populate](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        if (populate) populate(scene);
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

// A steady frame with a crafting menu on (a grid of 4 slots, two filled, and an output that
// shows the made item) and an interaction menu open for a hotspot with `icons` use icons, the
// carried items counted as above.
void BM_CraftingAndInteractionMenuFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int icons = static_cast<int>(state.range(1));
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    Hotspot* hotspot = nullptr;
    const auto design = [icons](References& references_) {
    References* references = &references_;
    Recipe& recipe = references->inventoryManager->recipes.emplace_back();
    recipe.ingredients = {{1, 1, 1}, {2, 1, 2}};
    recipe.resultID = 3;
    Menu& bench = references->menuManager->menus.emplace_back();
    bench.title = "Workbench";
    auto grid = std::make_unique<MenuCrafting>();
    grid->title = "Grid";
    bench.elements.push_back(std::move(grid));
    auto output = std::make_unique<MenuCrafting>();
    output->title = "Output";
    output->craftingType = CraftingElementType::Output;
    bench.elements.push_back(std::move(output));
    Menu& verbs = references->menuManager->menus.emplace_back();
    verbs.title = "Verbs";
    verbs.appearType = AppearType::OnInteraction;
    for (int icon = 0; icon < icons; ++icon) {
        references->cursorManager->cursorIcons.push_back({icon, "Icon " + std::to_string(icon)});
        auto element = std::make_unique<MenuInteraction>();
        element->iconID = icon;
        verbs.elements.push_back(std::move(element));
    }
    };
    BuildGame(count, design, [&](engine::Scene& scene) {
        hotspot = engine::GameObject::Create("Door", &scene)->AddComponent<Hotspot>();
        for (int icon = 0; icon < icons; icon += 2) {
            Button button;
            button.iconID = icon;
            hotspot->useButtons.push_back(button);
        }
    });
    world->Run(4);
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!inventory || !menus || !hotspot || inventory->GetNumberOfItemsCarried() != count) {
        state.SkipWithError("the game did not start");
        return;
    }
    menus->GetMenuWithName("Workbench")->TurnOn(false);
    inventory->TransferLocalToCrafting(inventory->GetItem(1), 0);
    inventory->TransferLocalToCrafting(inventory->GetItem(2), 1);
    menus->EnableInteractionMenus(hotspot);
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    auto* shown = dynamic_cast<MenuCrafting*>(menus->GetMenuWithName("Workbench")->GetElementWithName("Output"));
    if (!shown || shown->items.empty() || !menus->GetMenuWithName("Verbs")->IsOn()) {
        state.SkipWithError("the menus did not show");
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_CraftingAndInteractionMenuFrame)->Args({10, 6})->Args({1000, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
