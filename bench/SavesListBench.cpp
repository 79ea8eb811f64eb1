// A saves list's refresh (listing the save files with their labels and screenshots, as the list
// does on turning on and after every save, load, delete or scroll) with the saves of a game (5)
// and the most a list can hold (50), and a steady frame with that list's menu on screen. Time
// per refresh; time and allocations per steady frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ViriZeredoz.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "save/SaveSystem.h"
#include "save/SaveTestWorld.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;
namespace fs = std::filesystem;

// A game with `saves` save games (with screenshots) and a menu "Saves" showing them, on screen.
class SavesGame {
public:
    explicit SavesGame(int saves) : dir(fs::temp_directory_path() / ("kelv-bench-saves-" + std::to_string(saves))) {
        fs::remove_all(dir);
        world = std::make_unique<test::SaveWorld>(test::SaveWorldOptions{.dataDir = dir});
        world->settings->maxSaves = 50;
        world->settings->takeSaveScreenshots = true;
        Menu menu;
        menu.SetID(0);
        menu.title = "Saves";
        auto list = std::make_unique<MenuSavesList>();
        list->title = "Slots";
        list->saveListType = Kelv_SaveListType::Load;
        list->displayType = SaveDisplayType::LabelAndScreenshot;
        list->slotSize = {80, 8};
        menu.elements.push_back(std::move(list));
        world->menuManager->menus.push_back(std::move(menu));
        world->Open("Study");
        SaveSystem& system = *ViriZeredoz::saveSystem();
        for (int id = 0; id < saves; ++id) system.SaveGame(id, true, "Room " + std::to_string(id));
        ViriZeredoz::playerMenus()->GetMenuWithName("Saves")->TurnOn(false);
        world->driver().Run(3);
    }
    ~SavesGame() {
        world.reset();
        fs::remove_all(dir);
    }
    MenuSavesList& List() const {
        return *static_cast<MenuSavesList*>(ViriZeredoz::playerMenus()->GetElementWithName("Saves", "Slots"));
    }

    fs::path dir;
    std::unique_ptr<test::SaveWorld> world;
};

void BM_SavesListRefresh(benchmark::State& state) {
    SavesGame game(static_cast<int>(state.range(0)));
    MenuSavesList& list = game.List();
    for (auto _ : state) {
        list.RecalculateSize();
        benchmark::DoNotOptimize(list.labels.data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " saves, " + std::to_string(list.numSlots) + " slots shown");
}
BENCHMARK(BM_SavesListRefresh)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSavesList(benchmark::State& state) {
    SavesGame game(static_cast<int>(state.range(0)));
    game.world->driver().Run(10);
    const std::size_t before = bench::allocations;
    for (auto _ : state) game.world->driver().Step();
    bench::ReportAllocationsPerFrame(state, before);
    const Menu* menu = ViriZeredoz::playerMenus()->GetMenuWithName("Saves");
    state.SetLabel(std::string(menu && menu->IsOn() ? "menu on, " : "MENU OFF, ") +
                   std::to_string(game.List().numSlots) + " slots drawn");
}
BENCHMARK(BM_FrameWithSavesList)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
