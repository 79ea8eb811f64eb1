// The per-frame menu pass: every menu's appear rule and transition, its elements' text and the
// pointer over them, and the drawing of the menus that are on, with a finger resting on a
// button. A phone game's set (8 menus of 6 elements, 3 on) and a large one (200 menus of 20
// elements, 50 on). Time and allocations per steady-state frame of the whole engine frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"
#include "FrameMeter.h"

namespace {

using namespace Kelv;

void BuildGame(int menus, int elements, int shown) {
    References* references = test::EmplaceManagers();
    for (int m = 0; m < menus; ++m) {
        Menu menu;
        menu.SetID(m);
        menu.title = "Menu" + std::to_string(m);
        // The shown menus stay on through gameplay; the rest wait for a key or a call.
        menu.appearType = m < shown ? AppearType::DuringGameplay : AppearType::Manual;
        menu.positionType = MenuPositionType::Manual;
        menu.manualPosition = {50, 10.0f + static_cast<float>(m % 8) * 10};
        menu.orientation = MenuLayout::Horizontal;
        menu.fadeSpeed = 0.2f;
        menu.backgroundColor = {0, 0, 0, 0.5f};
        for (int e = 0; e < elements; ++e) {
            std::unique_ptr<MenuElement> element;
            if (e % 2 == 0) {
                auto button = std::make_unique<MenuButton>();
                button->label = "Button " + std::to_string(e);
                button->buttonClickType = Kelv_ButtonClickType::CustomScript;
                element = std::move(button);
            } else {
                auto label = std::make_unique<MenuLabel>();
                label->label = "Label " + std::to_string(e);
                element = std::move(label);
            }
            element->SetID(e);
            element->title = "E" + std::to_string(e);
            element->slotSize = {4, 4};
            menu.elements.push_back(std::move(element));
        }
        references->menuManager->menus.push_back(std::move(menu));
    }
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_MenuFrame(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    // Past the shown menus' fade-in.
    world->Run(40);
    // A finger rests on the first button of the first menu.
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    const Menu* first = menus ? menus->GetMenuWithName("Menu0") : nullptr;
    if (!first || !first->IsOn()) {
        state.SkipWithError("the first menu is not on");
        return;
    }
    const engine::Rect button = first->elements[0]->GetSlotRectOnScreen(0);
    world->backend().QueueTouch(0, {{engine::TouchPhase::Began, button.center()}});
    // Past the settings store's one deferred write at start-up, which is no part of a steady frame.
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    if (!menus->mouseOverElement.Get()) {
        state.SkipWithError("the finger is over no element");
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) bench::MeasuredStep([&] { world->Step(); });
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_MenuFrame)->Args({8, 6, 3})->Args({200, 20, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
