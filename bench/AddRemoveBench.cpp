// The per-frame work of the newer actions: lists whose branches run side by side and join (a
// steady frame should allocate nothing), and adding and removing copies of a template, with the
// constant IDs of spawned copies drawn while many numbers are in use.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actions/Action.h"
#include "actions/AddRemoveActions.h"
#include "actions/Cutscene.h"
#include "actions/FlowActions.h"
#include "actions/RuntimeActionList.h"
#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

// Asks to run again at the end of every frame, for ever.
class BenchWait : public Action {
public:
    KELV_ACTION_CLONE(BenchWait)
    float Run() override {
        isRunning = true;
        return defaultPauseTime;
    }
};

class BenchInstant : public Action {
public:
    KELV_ACTION_CLONE(BenchInstant)
    float Run() override { return 0; }
};

bool BuildGame(benchmark::State& state) {
    test::EmplaceManagers();
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    return true;
    (void)state;
}

bool Started(benchmark::State& state) {
    if (ViriZeredoz::actionListManager() && ViriZeredoz::sceneChanger()) return true;
    state.SkipWithError("the framework did not start");
    return false;
}

// N background lists, each split in two branches that both wait every frame before their join:
// the frame cost of following two branches per list.
void BM_ParallelBranches(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(state);
    world->Run(3);
    if (!Started(state)) return;
    engine::GameObject* holder = engine::GameObject::Create("Branches");
    for (int i = 0; i < state.range(0); ++i) {
        Cutscene* list = holder->AddComponent<Cutscene>();
        list->actionListType = ActionListType::RunInBackground;
        auto parallel = std::make_unique<ActionParallel>();
        parallel->endings = {ActionEnd(1), ActionEnd(2)};
        for (ActionEnd& e : parallel->endings) e.resultAction = ResultAction::Skip;
        list->actions.push_back(std::move(parallel));
        list->actions.push_back(std::make_unique<BenchWait>());
        list->actions.push_back(std::make_unique<BenchWait>());
        list->actions.push_back(std::make_unique<ActionWaitMultiple>());
        list->Interact();
    }
    world->Run(3);
    // A first start creates the options profile, and the settings file takes it a second later:
    // start-up work, written now so the frames measured are the steady ones.
    engine::SettingsStore::Game().SaveIfDirty();
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_ParallelBranches)->Arg(10)->Arg(1000)->ArgName("lists")->Unit(benchmark::kMicrosecond);

// N branches that reach their join at once, the list started afresh per iteration: the cost of
// running in parallel and joining, end to end.
void BM_ParallelJoin(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(state);
    world->Run(3);
    if (!Started(state)) return;
    Cutscene* list = engine::GameObject::Create("Join")->AddComponent<Cutscene>();
    const int n = static_cast<int>(state.range(0));
    auto parallel = std::make_unique<ActionParallel>();
    for (int i = 0; i < n; ++i) {
        ActionEnd e(1 + i);
        e.resultAction = ResultAction::Skip;
        parallel->endings.push_back(e);
    }
    list->actions.push_back(std::move(parallel));
    for (int i = 0; i < n; ++i) {
        auto branch = std::make_unique<BenchInstant>();
        branch->endAction = ResultAction::Skip;
        branch->skipAction = n + 1;
        list->actions.push_back(std::move(branch));
    }
    list->actions.push_back(std::make_unique<ActionWaitMultiple>());
    for (auto _ : state) {
        list->Interact();
        state.PauseTiming();
        world->Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParallelJoin)->Arg(2)->Arg(16)->ArgName("branches");

// Adding a copy of a template and removing it again, with `objects` other objects in the room.
void BM_AddAndRemove(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(state);
    world->Run(3);
    if (!Started(state)) return;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Clutter");
    engine::Template* coin = engine::Resources::CreateTemplate("Coin");
    coin->root()->AddComponent<ConstantID>()->constantID = 7;
    ActionInstantiate add;
    add.gameObject = coin->root();
    ActionInstantiate remove;
    remove.invAction = InvAction::Remove;
    for (auto _ : state) {
        add.AssignValues(nullptr);
        add.Run();
        remove.gameObject = add.lastCopy;
        remove.AssignValues(nullptr);
        remove.Run();
        state.PauseTiming();
        world->Step();  // the removal happens at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddAndRemove)->Arg(100)->Arg(10000)->ArgName("objects");

// Drawing a spawned copy's constant ID while `used` numbers are taken by live copies and
// `stored` by the room data of other scenes.
void BM_SpawnID(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(state);
    world->Run(3);
    if (!Started(state)) return;
    engine::GameObject* holder = engine::GameObject::Create("Copies");
    for (int i = 0; i < state.range(0); ++i) holder->AddComponent<ConstantID>()->SetConstantID(-1 - i);
    SingleLevelData stored;
    for (int i = 0; i < state.range(1); ++i) stored.allScriptData.emplace_back(-1000000 - i, "");
    ViriZeredoz::levelStorage()->allLevelData.push_back(stored);
    for (auto _ : state) {
        SpawnIDs::Reset();  // every draw starts below the taken numbers
        benchmark::DoNotOptimize(SpawnIDs::Next());
    }
}
BENCHMARK(BM_SpawnID)->Args({0, 0})->Args({100, 100})->Args({1000, 1000})->ArgNames({"used", "stored"});

}  // namespace
