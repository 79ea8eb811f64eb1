#pragma once
// A headless one-room game whose menu manager the test fills before Start(), with a counting
// element kind for click tests. Menus are laid out by the framework on a 720 x 1280 screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"

namespace Kelv::test {

// An element that records its clicks and may act on them.
class CountingElement : public MenuElement {
public:
    KELV_MENU_ELEMENT(CountingElement)
    std::vector<int> clickedSlots;
    std::function<void(Menu&)> onClick;
    void ProcessClick(Menu& menu, int slot, MouseState state) override {
        if (!menu.IsClickable()) return;
        clickedSlots.push_back(slot);
        MenuElement::ProcessClick(menu, slot, state);
        if (onClick) onClick(menu);
    }
};

// A framework-drawn menu of one element per title, stacked top to bottom.
Menu MakeMenu(int id, std::string title, AppearType appear, std::vector<std::string> elements = {"A"});

class MenusWorld {
public:
    MenusWorld();

    // Opens the room (the framework and its menus start) and runs until it takes taps.
    void Start();
    engine::TestDriver& driver() { return world.driver(); }
    PlayerMenus& menus() const;
    Menu& RuntimeMenu(std::string_view title) const;
    CountingElement& Element(std::string_view menu, std::string_view element) const;
    // Taps the middle of a slot of a runtime menu's element.
    void TapSlot(std::string_view menu, std::string_view element, int slot = 0);
    GameState State() const;

    MenuManager* manager = nullptr;

private:
    struct Registered {
        Registered();
    } registered;
    engine::HeadlessWorld world;
};

}  // namespace Kelv::test
