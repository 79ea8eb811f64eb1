// UI elements: the steady frame of N Images or N Buttons (each with its Image) on one canvas,
// and the one-off cost of creating N buttons in a scene that has no event system yet. Time and
// allocations per frame; instructions through FrameMeter.h.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Button.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"

#include "CountingAllocator.h"
#include "FrameMeter.h"

namespace {

// A grid of elements, half of them outside the others' rects, so a raycast does real work.
void AddElements(engine::GameObject& canvas, int count, bool buttons) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create(buttons ? "Button" : "Image");
        go->transform().SetParent(&canvas.transform(), false);
        go->AddComponent<engine::Image>();
        auto* rect = go->GetComponent<engine::RectTransform>();
        rect->sizeDelta = {20, 20};
        rect->anchoredPosition = {static_cast<float>(i % 30) * 22 - 330, static_cast<float>(i / 30 % 50) * 22 - 550};
        if (buttons) go->AddComponent<engine::Button>();
    }
}

engine::GameObject& MakeCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return *canvas;
}

void SteadyFrames(benchmark::State& state, bool buttons) {
    engine::HeadlessWorld world;
    AddElements(MakeCanvas(), static_cast<int>(state.range(0)), buttons);
    world->Run(5);
    const std::function<void()> step = [&world] { world->Step(); };
    const std::size_t before = bench::allocations;
    for (auto _ : state) bench::MeasuredStep(step);
    bench::ReportAllocationsPerFrame(state, before);
    state.counters["elements"] = static_cast<double>(state.range(0));
}

void BM_ImagesFrame(benchmark::State& state) { SteadyFrames(state, false); }
void BM_ButtonsFrame(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_ImagesFrame)
    ->Name("UI/Images/frame")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ButtonsFrame)
    ->Name("UI/Buttons/frame")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);

// Creating buttons (each button's OnEnable asks for the selection) before any event system
// exists: the first frame makes one.
void BM_CreateButtons(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::HeadlessWorld world;
            engine::GameObject& canvas = MakeCanvas();
            state.ResumeTiming();
            AddElements(canvas, static_cast<int>(state.range(0)), true);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateButtons)
    ->Name("UI/Buttons/create")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
