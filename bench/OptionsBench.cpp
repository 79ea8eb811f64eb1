// The per-frame work of options and languages: a steady frame of the demo in French (its
// translated texts in place), a frame in which a volume slider moves (the profile is stored in
// memory; the settings file is written at most once a second), the lookup of a line's text
// at a realistic and a large number of lines, and cutting a line into direction runs (done once
// per new text by the window).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "core/ViriZeredoz.h"
#include "engine/TextDirection.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "sound/SpeechManager.h"

#include "CountingAllocator.h"

namespace {

std::unique_ptr<engine::HeadlessWorld> OpenDemoInFrench(benchmark::State& state) {
    app::RegisterProgramTypes();
    auto world =
        std::make_unique<engine::HeadlessWorld>(engine::HeadlessWorldOptions{.gameDir = KELV_SOURCE_DIR "/games/demo"});
    if (!world->ok()) {
        state.SkipWithError(("the demo did not start: " + world->ProblemText()).c_str());
        return nullptr;
    }
    Kelv::Options::SetLanguage(1);
    (*world)->Run(90);  // past the first write of the settings file
    return world;
}

void BM_SteadyFrameInFrench(benchmark::State& state) {
    auto world = OpenDemoInFrench(state);
    if (!world) return;
    const std::size_t before = bench::allocations;
    for (auto _ : state) (*world)->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_SteadyFrameInFrench)->Name("Options/steady-frame-french")->Unit(benchmark::kMicrosecond);

void BM_VolumeDragFrame(benchmark::State& state) {
    auto world = OpenDemoInFrench(state);
    if (!world) return;
    float volume = 0;
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        volume = volume >= 1 ? 0 : volume + 0.01f;
        Kelv::Options::SetVolume(Kelv::SoundType::Music, volume);
        (*world)->Step();
    }
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_VolumeDragFrame)->Name("Options/volume-drag-frame")->Unit(benchmark::kMicrosecond);

// Translate of every line in turn, in a game with state.range(0) lines in two languages.
void BM_Translate(benchmark::State& state) {
    auto world = OpenDemoInFrench(state);
    if (!world) return;
    Kelv::SpeechManager* speech = Kelv::ViriZeredoz::speechManager();
    Kelv::RuntimeLanguages* languages = Kelv::ViriZeredoz::runtimeLanguages();
    const int count = static_cast<int>(state.range(0));
    speech->lines.clear();
    for (int id = 0; id < count; ++id) {
        speech->lines.push_back({.lineID = id,
                                 .text = "Line number " + std::to_string(id),
                                 .translationText = {"Ligne numéro " + std::to_string(id)}});
    }
    languages->LoadAssetPackage(1);
    std::vector<std::string> originals;
    for (const Kelv::SpeechLine& line : speech->lines) originals.push_back(line.text);
    int id = 0;
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(languages->Translate(originals[static_cast<std::size_t>(id)], id, 1));
        id = id + 1 == count ? 0 : id + 1;
    }
    state.counters["allocs/lookup"] =
        benchmark::Counter(static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Translate)->Name("Languages/translate")->Arg(200)->Arg(20000);

void BM_VisualRuns(benchmark::State& state) {
    std::string line = "פתח את הדלת עם הקוד 0415 ואז Door";
    for (int i = 1; i < state.range(0); ++i) line += " ועוד מילה word 12";
    std::vector<engine::TextRun> runs;
    engine::VisualRuns(line, runs);
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        engine::VisualRuns(line, runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
    state.counters["allocs/line"] =
        benchmark::Counter(static_cast<double>(bench::allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_VisualRuns)->Name("Text/visual-runs")->Arg(1)->Arg(40);

}  // namespace
