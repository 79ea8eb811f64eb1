// The demo room as a player sees it: the steady frame of the study when idle and with the
// keypad close-up open, and one tap on a keypad key (its press and release frames), with the
// allocations of each. Instructions per frame through FrameMeter.h.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Program.h"
#include "engine/backend/headless/HeadlessWorld.h"

#include "CountingAllocator.h"
#include "FrameMeter.h"

namespace {

std::unique_ptr<engine::HeadlessWorld> OpenDemo(benchmark::State& state) {
    app::RegisterProgramTypes();
    auto world =
        std::make_unique<engine::HeadlessWorld>(engine::HeadlessWorldOptions{.gameDir = KELV_SOURCE_DIR "/games/demo"});
    if (!world->ok()) {
        state.SkipWithError(("the demo did not start: " + world->ProblemText()).c_str());
        return nullptr;
    }
    (*world)->Run(30);
    return world;
}

bool OpenCloseUp(benchmark::State& state, engine::HeadlessWorld& world) {
    std::string error;
    if (world->Tap("Canvas/Room/SafeClosed", &error)) {
        world->Run(30);
        return true;
    }
    state.SkipWithError(("the keypad did not open: " + error).c_str());
    return false;
}

void SteadyFrames(benchmark::State& state, engine::HeadlessWorld& world) {
    const std::function<void()> step = [&world] { world->Step(); };
    const std::size_t before = bench::allocations;
    for (auto _ : state) bench::MeasuredStep(step);
    bench::ReportAllocationsPerFrame(state, before);
}

void BM_DemoIdle(benchmark::State& state) {
    auto world = OpenDemo(state);
    if (world) SteadyFrames(state, *world);
}
BENCHMARK(BM_DemoIdle)->Name("Demo/idle-frame")->Unit(benchmark::kMicrosecond);

void BM_DemoCloseUp(benchmark::State& state) {
    auto world = OpenDemo(state);
    if (world && OpenCloseUp(state, *world)) SteadyFrames(state, *world);
}
BENCHMARK(BM_DemoCloseUp)->Name("Demo/closeup-frame")->Unit(benchmark::kMicrosecond);

// A digit typed on the keypad: the press frame and the release frame that clicks the key and
// runs its action list (a sound), then the frames in which that list ends and its copy goes.
// The display only shifts, so every tap does the same work. The key's screen point is found
// once: a player's finger does not look objects up by path.
void BM_DemoKeyTap(benchmark::State& state) {
    auto world = OpenDemo(state);
    if (!world || !OpenCloseUp(state, *world)) return;
    std::string error;
    const std::optional<engine::Vector2> key = (*world)->ScreenPointOf("Canvas/KeypadCloseup/Key1", &error);
    if (!key) {
        state.SkipWithError(("the key has no screen point: " + error).c_str());
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        (*world)->Tap(key->x, key->y);
        state.PauseTiming();
        (*world)->Run(3);  // the list the tap started ends
        state.ResumeTiming();
    }
    state.counters["allocs/tap"] =
        benchmark::Counter(static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DemoKeyTap)->Name("Demo/key-tap")->Unit(benchmark::kMicrosecond);

}  // namespace
