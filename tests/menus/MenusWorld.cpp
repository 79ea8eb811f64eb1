/*
 * Sets up a headless game with one scene, Room, and gives menu tests short ways to drive it. The
 * constructor makes the managers, the persistent services and the scene builder but loads nothing,
 * so a test adds its menus through manager first and then calls Start. After that the lookups
 * reach the menus of the running game and throw when a name matches nothing, while taps go through
 * the driver at the centre of a slot's screen rectangle.
 */
#include "MenusWorld.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "menus/MenuElementRegistration.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

// Runs while the members are built, ahead of world, so the types are known before any template or
// scene is created.
MenusWorld::Registered::Registered() {
    RegisterFrameworkTypes();
    RegisterMenuElement<CountingElement>("CountingElement");
}

Menu MakeMenu(int id, std::string title, AppearType appear, std::vector<std::string> elements) {
    Menu menu;
    menu.SetID(id);
    menu.title = std::move(title);
    menu.appearType = appear;
    int elementID = 0;
    for (std::string& name : elements) {
        auto element = std::make_unique<CountingElement>();
        element->SetID(elementID++);
        element->title = std::move(name);
        element->slotSize = {40, 5};
        menu.elements.push_back(std::move(element));
    }
    return menu;
}

MenusWorld::MenusWorld() {
    References* references = EmplaceManagers();
    manager = references->menuManager;
    AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        CreateMainCamera(scene);
        return true;
    });
}

void MenusWorld::Start() {
    engine::SceneManager::LoadScene("Room");
    driver().Step();
    // Taps count from a moment after the room starts.
    driver().Run(10);
}

PlayerMenus& MenusWorld::menus() const {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!menus) throw std::runtime_error("no PlayerMenus");
    return *menus;
}

Menu& MenusWorld::RuntimeMenu(std::string_view title) const {
    Menu* menu = menus().GetMenuWithName(title);
    if (!menu) throw std::runtime_error("no menu " + std::string(title));
    return *menu;
}

// A missing element and one of another kind both end in the throw, since the cast yields null for
// either.
CountingElement& MenusWorld::Element(std::string_view menu, std::string_view element) const {
    auto* e = dynamic_cast<CountingElement*>(RuntimeMenu(menu).GetElementWithName(element));
    if (!e) throw std::runtime_error("no element " + std::string(element));
    return *e;
}

void MenusWorld::TapSlot(std::string_view menu, std::string_view element, int slot) {
    const engine::Rect r = RuntimeMenu(menu).GetElementWithName(element)->GetSlotRectOnScreen(slot);
    driver().Tap(r.center().x, r.center().y);
    // Past the tap lock-out, so the next tap counts.
    driver().Run(10);
}

// Without a state handler the state reads as Normal, so a check for Normal alone does not prove
// that the game has started.
GameState MenusWorld::State() const {
    const StateHandler* state = ViriZeredoz::stateHandler();
    return state ? state->gameState() : GameState::Normal;
}

}  // namespace Kelv::test
