// The per-frame work of the value, journal and dialogue-list elements: a room frame with one
// menu on screen holding an options screen's worth of elements (a slider, a toggle, a cycle, a
// journal, a dialogue list listing a conversation, an open drop-down list and a text box)
// repeated `sets` times: 1 set is a real options screen, 100 sets far more than any menu holds.
// The menu pauses the game, so keys steer it every frame, and a text box is selected for typing.
// Each frame re-reads every bound value (volumes, subtitles, language, a Float variable),
// refills nothing that did not change, and draws. Time and allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/GVar.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "menus/Menu.h"
#include "menus/MenuCycle.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuManager.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"
#include "menus/PlayerMenus.h"
#include "sound/Conversation.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

template <class T>
T& Add(Menu& menu, const std::string& title) {
    auto element = std::make_unique<T>();
    T& ref = *element;
    ref.title = title;
    ref.slotSize = {20, 1};
    ref.SetID(static_cast<int>(menu.elements.size()));
    menu.elements.push_back(std::move(element));
    return ref;
}

void BuildGame(int sets) {
    References* references = test::EmplaceManagers();
    references->speechManager->languages = {"Original", "English", "French"};
    GVar volume(0, VariableType::Float);
    volume.floatVal = 0.5f;
    references->variablesManager->vars.Add(volume);
    Menu& menu = references->menuManager->menus.emplace_back();
    menu.title = "Options";
    menu.appearType = AppearType::Manual;
    menu.orientation = MenuLayout::UserDefined;
    menu.pauseWhenEnabled = true;
    menu.autoSelectFirstVisibleElement = true;
    for (int i = 0; i < sets; ++i) {
        const std::string n = std::to_string(i);
        Add<MenuSlider>(menu, "Music" + n).sliderType = Kelv_SliderType::Music;
        MenuSlider& variable = Add<MenuSlider>(menu, "Variable" + n);
        variable.sliderType = Kelv_SliderType::FloatVariable;
        variable.varID = 0;
        Add<MenuToggle>(menu, "Subtitles" + n).toggleType = Kelv_ToggleType::Subtitles;
        Add<MenuCycle>(menu, "Language" + n).cycleType = Kelv_CycleType::Language;
        MenuJournal& journal = Add<MenuJournal>(menu, "Journal" + n);
        journal.pages = {JournalPage(1, "The clock strikes four."), JournalPage(2, "Ink opens the box.")};
        Add<MenuDialogList>(menu, "Options" + n).maxSlots = 3;
        MenuCycle& quality = Add<MenuCycle>(menu, "Quality" + n);
        quality.cycleUIBasis = CycleUIBasis::Dropdown;
        quality.optionsArray = {"Low", "Mid", "High"};
        Add<MenuInput>(menu, "Name" + n);
    }
    test::AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        auto* talk = engine::GameObject::Create("Talk")->AddComponent<Conversation>();
        for (int i = 1; i <= 3; ++i) talk->options.emplace_back(i, "Option " + std::to_string(i), true);
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_FrameWithElements(benchmark::State& state) {
    const int sets = static_cast<int>(state.range(0));
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    BuildGame(sets);
    world->Run(4);
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    Menu* menu = menus ? menus->GetMenuWithName("Options") : nullptr;
    if (!menu) {
        state.SkipWithError("the menu was not built");
        return;
    }
    // As a conversation menu does: the options show, then the menu turns on and lists them.
    if (engine::GameObject* talk = engine::GameObject::Find("Talk")) talk->GetComponent<Conversation>()->Interact();
    menu->TurnOn(false);
    world->RunFor(engine::SettingsStore::kGameFlushInterval + 0.5);
    auto* list = dynamic_cast<MenuDialogList*>(menu->GetElementWithName("Options0"));
    auto* quality = dynamic_cast<MenuCycle*>(menu->GetElementWithName("Quality0"));
    auto* name = dynamic_cast<MenuInput*>(menu->GetElementWithName("Name0"));
    if (!menu->IsEnabled() || !list || list->numSlots != 3 || !quality || !name) {
        state.SkipWithError("the menu or its dialogue list is not showing");
        return;
    }
    quality->ProcessClick(*menu, 0, MouseState::SingleClick);
    menus->SelectInputBox(*name, *menu);
    world->Run(2);
    if (quality->numSlots != 4 || menus->SelectedInputBox() != name || menus->KeyboardControlledMenu() != menu) {
        state.SkipWithError("the drop-down is not open, the box not selected or the keys do not steer the menu");
        return;
    }
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_FrameWithElements)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
