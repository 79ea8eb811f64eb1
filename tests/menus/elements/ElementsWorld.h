#pragma once
// A headless world with the framework's services running one room ("Room", or "Other"), for the
// documents, journals and value elements. The menu manager's menus are made in code by `menus`
// before the room opens; the room's objects by `populate`. Menus are laid out by the framework.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"

namespace Kelv::test {

class ElementsWorld {
public:
    using Populate = std::function<void(engine::Scene& scene)>;
    using Menus = std::function<void(MenuManager& manager)>;

    // Opens "Room" and runs until its menus take taps.
    explicit ElementsWorld(Menus menus = {}, Populate populate = {});

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }
    void Open(std::string_view scene);

    // The runtime copy of a menu and of one of its elements (throws when missing).
    static Menu& RuntimeMenu(std::string_view title);
    template <class T>
    static T& Element(std::string_view menu, std::string_view element) {
        auto* e = dynamic_cast<T*>(RuntimeMenu(menu).GetElementWithName(element));
        if (!e) throw std::runtime_error("no element " + std::string(element));
        return *e;
    }
    // Taps the middle of a slot, then waits out the tap lock-out.
    void TapSlot(std::string_view menu, std::string_view element, int slot = 0);

private:
    struct Registered {
        Registered();
    } registered;

public:
    engine::HeadlessWorld world;

private:
    Populate populate;
};

// A manually controlled, framework-drawn menu with these elements stacked top to bottom.
Menu& AddMenu(MenuManager& manager, int id, std::string title, std::vector<std::unique_ptr<MenuElement>> elements);

std::size_t LogCount(std::string_view text);

}  // namespace Kelv::test
