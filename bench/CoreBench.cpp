// The framework's frame: StateHandler driving an empty scene, and the same scene with 10,000
// registered hotspots (placeholders: the cost is the per-frame walk). Time and allocations per
// steady-state frame. The "plain" rows hold the same number of objects without hotspots, so the
// difference is the framework's share.

#include <benchmark/benchmark.h>

#include <string>

#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
#include "core/References.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "input/Hotspot.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

// Managers, the PersistentEngine template and one scene with the GameEngine and a camera.
void BuildGame(int objects, bool hotspots) {
    using engine::Resources;
    References* references = test::EmplaceManagers();
    // Icons on, so the per-frame hotspot walk runs.
    references->settingsManager->hotspotIconDisplay = HotspotIconDisplay::Always;

    test::AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());

    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([objects, hotspots](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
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
    if (!handler || !handler->hasGameEngine ||
        handler->hotspots.Count() != static_cast<std::size_t>(state.range(0) * state.range(1))) {
        state.SkipWithError("the framework did not start");
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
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
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        handler->Update();
        handler->LateUpdate();
        handler->OnGUI();
    }
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_StateHandlerPasses)->Arg(0)->Arg(10000)->ArgName("hotspots");

BENCHMARK(BM_FrameworkFrame)->Args({0, 0})->Args({10000, 0})->Args({10000, 1})->ArgNames({"objects", "hotspots"});

}  // namespace
