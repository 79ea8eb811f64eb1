// The engine floor: frame cost, routine resumption, and allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include "CountingAllocator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// No callbacks at all: the engine never calls it.
struct Idle : engine::Component {};
// Declares Update but does nothing in it: the per-frame floor of a called component.
struct Busy : engine::Component {
    void Update() override { benchmark::DoNotOptimize(this); }
};

template <class C>
void Populate(int objects) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Object");
        go->AddComponent<C>();
        go->AddComponent<C>();
        go->AddComponent<C>();
    }
}

// Steps `state` frames and reports the allocations made by the timed frames.
void RunFrames(benchmark::State& state, engine::Engine& eng) {
    for (int i = 0; i < 5; ++i) eng.Step(kFrame);  // warm up: Start, list growth
    const std::size_t before = bench::allocations;
    for (auto _ : state) eng.Step(kFrame);
    bench::ReportAllocationsPerFrame(state, before);
}

template <class C>
void BM_Frame1000Objects3Components(benchmark::State& state) {
    engine::Engine eng;
    Populate<C>(1000);
    RunFrames(state, eng);
}
BENCHMARK(BM_Frame1000Objects3Components<Idle>)->Name("Frame/1000x3/do-nothing");
BENCHMARK(BM_Frame1000Objects3Components<Busy>)->Name("Frame/1000x3/empty-Update");

engine::Routine EveryFrame() {
    for (;;) co_await engine::NextFrame{};
}
engine::Routine Sleeping() { co_await engine::WaitSeconds{1e9f}; }

void BM_Resume1000Routines(benchmark::State& state) {
    engine::Engine eng;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(EveryFrame());
    RunFrames(state, eng);
}
BENCHMARK(BM_Resume1000Routines)->Name("Routines/1000/resumed-every-frame");

void BM_Check1000WaitingRoutines(benchmark::State& state) {
    engine::Engine eng;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(Sleeping());
    RunFrames(state, eng);
}
BENCHMARK(BM_Check1000WaitingRoutines)->Name("Routines/1000/waiting-seconds");

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine eng;
    RunFrames(state, eng);
}
BENCHMARK(BM_EmptyFrame)->Name("Frame/empty");

// Closing a scene of N root objects: the frame that opens an empty scene in its place.
void BM_CloseScene(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine eng;
            engine::SceneManager::SetBuildList({"Big", "Empty"});
            engine::SceneManager::SetSceneBuilder([roots](engine::Scene& scene, std::string&) {
                if (scene.name() == "Big") {
                    for (int i = 0; i < roots; ++i) engine::GameObject::Create("Root", &scene);
                }
                return true;
            });
            engine::SceneManager::LoadScene("Big");
            eng.Step(kFrame);
            state.ResumeTiming();
            engine::SceneManager::LoadScene("Empty");
            eng.Step(kFrame);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloseScene)
    ->Name("Scene/close")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
