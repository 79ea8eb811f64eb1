// Per-frame cost of the room's props: endless swings and passes (one tween each, advanced every
// frame), swipe gestures watching the pointer, and the ads layer's idle frame (the callback
// queue and the test provider's overlay with its banner). Steady frames must allocate nothing.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/MediaTypes.h"
#include "engine/media/SwipeGesture.h"
#include "engine/media/Tween.h"
#include "game/ads/AdsService.h"
#include "game/props/RotateAnimation.h"
#include "game/props/TyouMove.h"

#include "CountingAllocator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(benchmark::State& state, engine::Engine& eng) {
    for (int i = 0; i < 5; ++i) eng.Step(kFrame);  // warm up: Start, tween slots, list growth
    const std::size_t before = bench::allocations;
    for (auto _ : state) eng.Step(kFrame);
    bench::ReportAllocationsPerFrame(state, before);
}

// `props` swinging and crossing props, one swipe gesture per ten, and a shown banner.
void BM_PropsFrame(benchmark::State& state) {
    engine::Engine eng;
    engine::InstallMediaSystems();
    const auto props = static_cast<int>(state.range(0));
    for (int i = 0; i < props; ++i) {
        engine::GameObject* prop = engine::GameObject::Create("Prop");
        prop->transform().SetPosition({-2, static_cast<float>(i % 10), 0});
        auto* swing = prop->AddComponent<RotateAnimation>();
        swing->_duration = 1.5f + 0.01f * static_cast<float>(i % 7);
        auto* pass = prop->AddComponent<TyouMove>();
        pass->_destination = 2;
        pass->_duration = 3;
        if (i % 10 == 0) prop->AddComponent<engine::SwipeGesture>();
    }
    AdsService::Shared().ShowBanner(BannerPosition::Bottom, BannerKind::Standard);
    RunFrames(state, eng);
    state.counters["tweens"] = static_cast<double>(engine::Tween::ActiveCount());
}
BENCHMARK(BM_PropsFrame)->Arg(10)->Arg(1000)->Name("Frame/props");

}  // namespace
