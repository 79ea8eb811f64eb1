/*
 * Builds and starts a headless game for element tests, with two scenes that share one builder. The
 * constructor does the whole start: managers, the caller's menus, services and templates, then the
 * Room scene and a few steps, so a test can tap as soon as the object exists. The free functions
 * help to fill the menu manager and to count log lines.
 */
#include "ElementsWorld.h"

#include <stdexcept>

#include "actions/RuntimeActionList.h"
#include "core/CoreTypes.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "menus/PlayerMenus.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

ElementsWorld::Registered::Registered() { RegisterFrameworkTypes(); }

ElementsWorld::ElementsWorld(Menus menus, Populate populate_) : populate(std::move(populate_)) {
    References* references = EmplaceManagers();
    // Called once, after the managers exist and before any scene loads. Menus added later than
    // this are not there when the room starts.
    if (menus) menus(*references->menuManager);
    AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();
    engine::SceneManager::SetBuildList({"Room", "Other"});
    // The builder runs on every scene load and captures this, so the object has to stay in place
    // and alive while scenes are loaded.
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        CreateMainCamera(scene);
        if (populate) populate(scene);
        return true;
    });
    Open("Room");
    // Taps count from a moment after the room starts.
    Step(10);
}

void ElementsWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

Menu& ElementsWorld::RuntimeMenu(std::string_view title) {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    Menu* menu = menus ? menus->GetMenuWithName(title) : nullptr;
    if (!menu) throw std::runtime_error("no menu " + std::string(title));
    return *menu;
}

void ElementsWorld::TapSlot(std::string_view menu, std::string_view element, int slot) {
    const engine::Rect r = RuntimeMenu(menu).GetElementWithName(element)->GetSlotRectOnScreen(slot);
    driver().Tap(r.center().x, r.center().y);
    Step(10);
}

// IDs and slot sizes are overwritten here, so an element's own values for them are lost. The menu
// is Manual, so it needs TurnOn, unless the caller sets another appearType through the returned
// reference.
Menu& AddMenu(MenuManager& manager, int id, std::string title, std::vector<std::unique_ptr<MenuElement>> elements) {
    Menu& menu = manager.menus.emplace_back();
    menu.SetID(id);
    menu.title = std::move(title);
    menu.appearType = AppearType::Manual;
    int elementID = 0;
    for (auto& element : elements) {
        element->SetID(elementID++);
        element->slotSize = {60, 5};
        menu.elements.push_back(std::move(element));
    }
    return menu;
}

// Counts lines and not occurrences: a line that holds the text twice adds one, and an empty text
// matches every line.
std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
