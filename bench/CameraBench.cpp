// The per-frame camera and motion work of a dragged room: the drag camera coasting with the main
// camera following it, parallax layers, and moveables sliding, with 10 layers and moveables (a
// room) and 1,000 (far more than any room). Time and allocations per steady-state frame of the
// whole engine frame.

#include <benchmark/benchmark.h>

#include <string>

#include "camera/GameCamera2DDrag.h"
#include "camera/MainCamera.h"
#include "camera/Parallax2D.h"
#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Camera.h"
#include "engine/media/SpriteRenderer.h"
#include "motion/Moveable.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

void BuildRoom(int count) {
    test::EmplaceManagers();
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([count](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        engine::GameObject* main = test::CreateMainCamera(scene);
        main->transform().SetPosition({0, 0, -10});
        main->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
        engine::GameObject* drag = engine::GameObject::Create("DragCamera", &scene);
        drag->transform().SetPosition({0, 0, -10});
        drag->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
        auto* camera = drag->AddComponent<GameCamera2DDrag>();
        camera->xLock = RotationLock::Limited;
        camera->minX = -1e6f;
        camera->maxX = 1e6f;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* layer = engine::GameObject::Create("Layer" + std::to_string(i), &scene);
            layer->AddComponent<engine::SpriteRenderer>();
            auto* parallax = layer->AddComponent<Parallax2D>();
            parallax->xScroll = parallax->yScroll = true;
            parallax->depth = static_cast<float>(i % 7) / 7.0f;
            engine::GameObject* prop = engine::GameObject::Create("Prop" + std::to_string(i), &scene);
            prop->AddComponent<engine::SpriteRenderer>();
            prop->AddComponent<Moveable>();
        }
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_DraggedRoom(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    const auto count = static_cast<int>(state.range(0));
    BuildRoom(count);
    world->Run(4);
    auto* drag = engine::GameObject::Find("DragCamera")->GetComponent<GameCamera2DDrag>();
    ViriZeredoz::mainCamera()->SetGameCamera(drag);
    // A finger held moving: the drag speed in pixels per second, as the player input gives it.
    drag->noInput = {300, 20};
    // Every moveable slides, turns and grows for far longer than the benchmark runs.
    for (int i = 0; i < count; ++i) {
        auto* moveable = engine::GameObject::Find("Prop" + std::to_string(i))->GetComponent<Moveable>();
        moveable->Move({5, 1, 0}, MoveMethod::Smooth, false, 1e6f, TransformType::Translate, false, nullptr, false);
        moveable->Move({0, 0, 90}, MoveMethod::Curved, false, 1e6f, TransformType::Rotate, false, nullptr, false);
        moveable->Move({2, 2, 1}, MoveMethod::EaseOut, false, 1e6f, TransformType::Scale, false, nullptr, false);
    }
    // Past the settings store's one deferred write of the profile stored at start-up, which is
    // no part of a steady frame.
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_DraggedRoom)->Arg(10)->Arg(1000)->Name("Frame/dragged-room")->Unit(benchmark::kMicrosecond);

}  // namespace
