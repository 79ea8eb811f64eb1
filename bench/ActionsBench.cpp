// The action-list runner: instant actions run per second in one list, and the frame cost and
// allocations of 1,000 lists waiting in the background (the aim is no allocation per frame).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/Cutscene.h"
#include "actions/RuntimeActionList.h"
#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/LocalVariables.h"
#include "core/RuntimeVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "input/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "scenes/MultiSceneChecker.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

// Done at once.
class BenchInstant : public Action {
public:
    KELV_ACTION_CLONE(BenchInstant)
    float Run() override {
        ++runs;
        return 0;
    }
    long runs = 0;
};

// Keeps running: asks for `wait` each time (negative: until the end of the frame).
class BenchWait : public Action {
public:
    explicit BenchWait(float wait_ = -1) : wait(wait_) {}
    KELV_ACTION_CLONE(BenchWait)
    float Run() override {
        isRunning = true;
        return wait;
    }
    float wait;
};

void BuildGame() {
    using engine::Resources;
    test::EmplaceManagers();

    engine::GameObject& root = *Resources::CreateTemplate("PersistentEngine")->root();
    root.AddComponent<StateHandler>();
    root.AddComponent<RuntimeVariables>();
    root.AddComponent<PlayerMenus>();
    root.AddComponent<ActionListAssetManager>();
    Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();

    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        engine::GameObject* gameEngine = engine::GameObject::Create("GameEngine", &scene);
        gameEngine->AddComponent<ViriZeredoz>();
        gameEngine->AddComponent<MultiSceneChecker>();
        gameEngine->AddComponent<PlayerInput>();
        gameEngine->AddComponent<ActionListManager>();
        gameEngine->AddComponent<LocalVariables>();
        gameEngine->AddComponent<EventManager>();
        engine::GameObject* camera = engine::GameObject::Create("MainCamera", &scene);
        camera->SetTag("MainCamera");
        camera->AddComponent<MainCamera>();
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

bool Started(benchmark::State& state) {
    if (ViriZeredoz::actionListManager() && ViriZeredoz::stateHandler() && ViriZeredoz::stateHandler()->hasGameEngine) {
        return true;
    }
    state.SkipWithError("the framework did not start");
    return false;
}

// One list of N actions that end at once, run from start to end per iteration.
void BM_InstantActions(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame();
    world->Run(3);
    if (!Started(state)) return;
    Cutscene* list = engine::GameObject::Create("Chain")->AddComponent<Cutscene>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) list->actions.push_back(std::make_unique<BenchInstant>());
    for (auto _ : state) {
        list->Interact();
        // The frame that ends the list (and lets the engine drop finished routines) is not
        // counted.
        state.PauseTiming();
        world->Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstantActions)->Arg(10)->Arg(100)->ArgName("actions");

// 1,000 background lists whose action waits: until the end of each frame (wait < 0, so every
// action runs once per frame) or for a long time of game time (wait > 0).
void BM_WaitingLists(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame();
    world->Run(3);
    if (!Started(state)) return;
    const float wait = state.range(1) == 0 ? -1.0f : 1e6f;
    // On one object: the engine's own per-object work would otherwise dominate the frame.
    engine::GameObject* holder = engine::GameObject::Create("Waiting");
    for (int i = 0; i < state.range(0); ++i) {
        Cutscene* list = holder->AddComponent<Cutscene>();
        list->actionListType = ActionListType::RunInBackground;
        list->actions.push_back(std::make_unique<BenchWait>(wait));
        list->Interact();
    }
    world->Run(3);
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_WaitingLists)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->ArgNames({"lists", "timed"})
    ->Unit(benchmark::kMicrosecond);

// Starting N background lists one after another (each start settles the game state and
// purges the registry), in a fresh room per iteration.
void BM_StartLists(benchmark::State& state) {
    RegisterFrameworkTypes();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::HeadlessWorld world;
            BuildGame();
            world->Run(3);
            if (!Started(state)) break;
            engine::GameObject* holder = engine::GameObject::Create("Waiting");
            std::vector<Cutscene*> lists;
            for (int i = 0; i < n; ++i) {
                Cutscene* list = holder->AddComponent<Cutscene>();
                list->actionListType = ActionListType::RunInBackground;
                list->actions.push_back(std::make_unique<BenchWait>(1e6f));
                lists.push_back(list);
            }
            state.ResumeTiming();
            for (Cutscene* list : lists) list->Interact();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartLists)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->ArgName("lists")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
