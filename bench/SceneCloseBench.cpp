// Closing a scene of many root objects (opening another alone), and quitting with them: both
// must grow linearly with the number of roots.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Idle : engine::Component {};

// "Big" holds `roots` root objects with a component and a child each; "Empty" holds nothing.
void UseBuildList(int roots) {
    engine::SceneManager::SetBuildList({"Big", "Empty"});
    engine::SceneManager::SetSceneBuilder([roots](engine::Scene& scene, std::string&) {
        if (scene.name() != "Big") return true;
        for (int i = 0; i < roots; ++i) {
            engine::GameObject* root = engine::GameObject::Create("Root", &scene);
            root->AddComponent<Idle>();
            engine::GameObject::Create("Child", &scene)->transform().SetParent(&root->transform());
        }
        return true;
    });
}

void BM_CloseScene(benchmark::State& state) {
    engine::Engine eng;
    UseBuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("Big");
        eng.Step(kFrame);
        state.ResumeTiming();
        engine::SceneManager::LoadScene("Empty");
        eng.Step(kFrame);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CloseScene)
    ->Name("Scene/close")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_QuitWithScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        UseBuildList(static_cast<int>(state.range(0)));
        engine::SceneManager::LoadScene("Big");
        eng->Step(kFrame);
        state.ResumeTiming();
        eng.reset();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QuitWithScene)
    ->Name("Scene/quit")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
