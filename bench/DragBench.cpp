// The per-frame work of draggables and remembered transforms: N drawers on their tracks, one
// led by a finger every frame while the rest run automatic moves to and fro (a steady frame
// should allocate nothing), and storing and restoring the transform records of N objects, as
// leaving and re-entering a room does.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Camera.h"
#include "motion/DragTrack_Straight.h"
#include "motion/Moveable_Drag.h"
#include "save/RememberTransform.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

bool StartRoom(benchmark::State& state) {
    test::EmplaceManagers();
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene)->AddComponent<engine::Camera>();
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    return true;
    (void)state;
}

bool Started(benchmark::State& state) {
    if (ViriZeredoz::stateHandler() && engine::Camera::main()) return true;
    state.SkipWithError("the framework did not start");
    return false;
}

void BM_DragFrame(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    StartRoom(state);
    world->Run(3);
    if (!Started(state)) return;
    std::vector<Moveable_Drag*> drawers;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* rail = engine::GameObject::Create("Rail");
        rail->AddComponent<DragTrack_Straight>()->maxDistance = 2;
        engine::GameObject* drawer = engine::GameObject::Create("Drawer");
        auto* drag = drawer->AddComponent<Moveable_Drag>();
        drag->track = rail->GetComponent<DragTrack_Straight>();
        drawers.push_back(drag);
    }
    world->Run(2);
    const engine::Camera& camera = *engine::Camera::main();
    Moveable_Drag& held = *drawers.front();
    held.Grab({0, 0, 0});
    float finger = 0;
    const auto frame = [&] {
        finger = finger > 1.5f ? 0 : finger + 0.01f;
        const engine::Vector3 at = camera.WorldToScreenPoint({finger, 0, 0});
        held.DragTo({at.x, at.y}, camera);
        for (std::size_t i = 1; i < drawers.size(); ++i) {
            if (!drawers[i]->IsAutoMoving()) drawers[i]->AutoMoveAlongTrack(drawers[i]->trackValue < 0.5f ? 1 : 0, 2);
        }
        world->Step();
    };
    for (int i = 0; i < 120; ++i) frame();
    const std::size_t before = bench::allocations;
    for (auto _ : state) frame();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_DragFrame)->Arg(10)->Arg(1000)->ArgName("draggables")->Unit(benchmark::kMicrosecond);

// Storing the records of N remembered transforms and applying them again (no object made or
// removed): what leaving a room and coming back costs them.
void BM_TransformRecords(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    StartRoom(state);
    world->Run(3);
    if (!Started(state)) return;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* object = engine::GameObject::Create("Vase");
        auto* remember = object->AddComponent<RememberTransform>();
        remember->constantID = i + 1;
        remember->saveScenePresence = true;
        object->transform().SetPosition({static_cast<float>(i), 1, 0});
    }
    world->Run(1);
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (auto _ : state) {
        const std::vector<TransformData> records = RememberTransform::PopulateTransformData(scene);
        RememberTransform::UnloadTransformData(records, scene);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_TransformRecords)->Arg(10)->Arg(1000)->ArgName("objects")->Unit(benchmark::kMicrosecond);

}  // namespace
