// The framework's frame: StateHandler driving an empty scene, and the same scene with 10,000
// registered hotspots (placeholders: the cost is the per-frame walk). Time and allocations per
// steady-state frame. The "plain" rows hold the same number of objects without hotspots, so the
// difference is the framework's share.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/LocalVariables.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "input/CursorManager.h"
#include "input/Hotspot.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/NavigationManager.h"
#include "motion/PlayerMovement.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/MultiSceneChecker.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneSettings.h"
#include "sound/Dialog.h"
#include "sound/SpeechManager.h"

// ---- counting allocator (this binary only) ----
// new and delete are replaced as a pair on malloc/free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::size_t gAllocations = 0;
}

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Kelv;

// Managers, the PersistentEngine template and one scene with the GameEngine and a camera.
void BuildGame(int objects, bool hotspots) {
    using engine::Resources;
    auto* references = Resources::Emplace<References>();
    references->actionsManager = Resources::Emplace<ActionsManager>();
    references->sceneManager = Resources::Emplace<Kelv::SceneManager>();
    references->settingsManager = Resources::Emplace<SettingsManager>();
    references->inventoryManager = Resources::Emplace<InventoryManager>();
    references->variablesManager = Resources::Emplace<VariablesManager>();
    references->speechManager = Resources::Emplace<SpeechManager>();
    references->cursorManager = Resources::Emplace<CursorManager>();
    references->menuManager = Resources::Emplace<MenuManager>();
    // Icons on, so the per-frame hotspot walk runs.
    references->settingsManager->hotspotIconDisplay = HotspotIconDisplay::Always;

    engine::GameObject& root = *Resources::CreateTemplate("PersistentEngine")->root();
    root.AddComponent<StateHandler>();
    root.AddComponent<Options>();
    root.AddComponent<RuntimeInventory>();
    root.AddComponent<RuntimeVariables>();
    root.AddComponent<PlayerMenus>();
    root.AddComponent<SceneChanger>();
    root.AddComponent<SaveSystem>();
    root.AddComponent<LevelStorage>();
    root.AddComponent<RuntimeLanguages>();
    root.AddComponent<RuntimeDocuments>();
    root.AddComponent<ActionListAssetManager>();

    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([objects, hotspots](engine::Scene& scene, std::string&) {
        engine::GameObject* gameEngine = engine::GameObject::Create("GameEngine", &scene);
        gameEngine->AddComponent<ViriZeredoz>();
        gameEngine->AddComponent<MultiSceneChecker>();
        gameEngine->AddComponent<MenuSystem>();
        gameEngine->AddComponent<Dialog>();
        gameEngine->AddComponent<PlayerInput>();
        gameEngine->AddComponent<PlayerInteraction>();
        gameEngine->AddComponent<PlayerMovement>();
        gameEngine->AddComponent<PlayerCursor>();
        gameEngine->AddComponent<PlayerQTE>();
        gameEngine->AddComponent<SceneSettings>();
        gameEngine->AddComponent<NavigationManager>();
        gameEngine->AddComponent<ActionListManager>();
        gameEngine->AddComponent<LocalVariables>();
        gameEngine->AddComponent<MenuPreview>();
        gameEngine->AddComponent<EventManager>();
        engine::GameObject* camera = engine::GameObject::Create("MainCamera", &scene);
        camera->SetTag("MainCamera");
        camera->AddComponent<MainCamera>();
        for (int i = 0; i < objects; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Hotspot", &scene);
            if (hotspots) object->AddComponent<Hotspot>();
        }
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_FrameworkFrame(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(static_cast<int>(state.range(0)), state.range(1) != 0);
    world->Run(10);  // load, start, first frames, list growth
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (!handler || !handler->hasGameEngine || handler->hotspots.Count() != static_cast<std::size_t>(state.range(0) * state.range(1))) {
        state.SkipWithError("the framework did not start");
        return;
    }
    const std::size_t before = gAllocations;
    for (auto _ : state) world->Step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations()));
}
// The framework's own share: StateHandler's update and drawing pass alone, without the engine's
// frame around them.
void BM_StateHandlerPasses(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(static_cast<int>(state.range(0)), true);
    world->Run(10);
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (!handler || !handler->hasGameEngine) {
        state.SkipWithError("the framework did not start");
        return;
    }
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        handler->Update();
        handler->LateUpdate();
        handler->OnGUI();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StateHandlerPasses)->Arg(0)->Arg(10000)->ArgName("hotspots");

BENCHMARK(BM_FrameworkFrame)->Args({0, 0})->Args({10000, 0})->Args({10000, 1})->ArgNames({"objects", "hotspots"});

}  // namespace
