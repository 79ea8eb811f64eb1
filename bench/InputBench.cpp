// The per-frame input and interaction work: a finger resting on the room (the pointer model, the
// hotspot under it found and kept selected, its highlight held on) and a trigger region testing
// object positions, with 10 hotspots (a room) and 1,000 (far more than any room). Time and
// allocations per steady-state frame of the whole engine frame.

#include <benchmark/benchmark.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/SpriteRenderer.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "input/Kelv_Trigger.h"
#include "input/PlayerInteraction.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

void BuildRoom(int hotspots) {
    test::EmplaceManagers();
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([hotspots](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        engine::GameObject* camera = test::CreateMainCamera(scene);
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
        // A grid of small hotspots over the screen, each with a glowing sprite.
        for (int i = 0; i < hotspots; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Hotspot" + std::to_string(i), &scene);
            const float x = -3.5f + 7.0f * static_cast<float>(i % 32) / 32.0f;
            const float y = -6.0f + 12.0f * static_cast<float>(i / 32) / 32.0f;
            object->transform().SetPosition({x, y, 0});
            object->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
            object->AddComponent<engine::SpriteRenderer>();
            auto* highlight = object->AddComponent<Highlight>();
            auto* hotspot = object->AddComponent<Hotspot>();
            hotspot->highlight = engine::Ref<Highlight>(highlight);
        }
        engine::GameObject* zone = engine::GameObject::Create("Zone", &scene);
        zone->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        auto* trigger = zone->AddComponent<Kelv_Trigger>();
        trigger->detectionMethod = TriggerDetectionMethod::TransformPosition;
        for (int i = 0; i < 8; ++i) {
            trigger->obsToDetect.emplace_back(engine::GameObject::Create("Walker" + std::to_string(i), &scene));
        }
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_FingerOnARoom(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildRoom(static_cast<int>(state.range(0)));
    world->Run(12);
    // The finger rests on the first hotspot (top-left pixels of its world position).
    engine::HeadlessBackend& backend = world->backend();
    backend.QueueTouch(0, {{engine::TouchPhase::Began, {10, 1240}}});
    // Past the settings store's one deferred write of the profile stored at start-up, which is
    // no part of a steady frame.
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    const PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (!interaction || !interaction->GetActiveHotspot()) {
        state.SkipWithError("the finger selected no hotspot");
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
    if (!interaction->GetActiveHotspot()) state.SkipWithError("the hotspot was lost");
}
BENCHMARK(BM_FingerOnARoom)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
