// Blend shapes moving every frame (their steady frames allocate nothing) and PNG decoding, the
// load cost of a tint map's picture.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/media/MediaTypes.h"
#include "engine/media/PngDecoder.h"
#include "engine/media/Shapeable.h"

#include "CountingAllocator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// `objects` faces of four keys, every key moving all the time: each second every key is sent
// to a new weight over one second.
void BM_BlendShapes(benchmark::State& state) {
    engine::Engine eng;
    engine::RegisterMediaTypes();
    std::vector<engine::Shapeable*> faces;
    for (int i = 0; i < state.range(0); ++i) {
        auto* face = engine::GameObject::Create("Face")->AddComponent<engine::Shapeable>();
        face->keys = {{"Smile", 0, 0}, {"Blink", 1, 0}, {"Frown", 2, 0}, {"Open", 3, 0}};
        faces.push_back(face);
    }
    auto send = [&](int frame) {
        for (engine::Shapeable* face : faces) {
            for (int key = 0; key < 4; ++key) face->Change(key, static_cast<float>((frame + key * 25) % 100), 1.0f);
        }
    };
    send(0);
    for (int i = 0; i < 5; ++i) eng.Step(kFrame);
    int frame = 0;
    const std::size_t before = bench::allocations;
    for (auto _ : state) {
        if (++frame % 60 == 0) send(frame);
        eng.Step(kFrame);
    }
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_BlendShapes)->Arg(10)->Arg(1000)->ArgName("faces")->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small sprite and a full-screen background of the demo, decoded from memory.
void BM_DecodePng(benchmark::State& state, const char* file) {
    const std::vector<std::uint8_t> bytes = ReadFile(std::string(KELV_SOURCE_DIR "/games/demo/sprites/") + file);
    std::string error;
    std::size_t pixels = 0;
    for (auto _ : state) {
        const auto image = engine::PngDecoder::Decode(bytes, error);
        if (!image) {
            state.SkipWithError(error.c_str());
            return;
        }
        pixels = image->rgba.size() / 4;
        benchmark::DoNotOptimize(image->rgba.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_DecodePng, sprite_128x128, "key.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePng, background_720x1280, "hall_bg.png")->Unit(benchmark::kMillisecond);

}  // namespace
