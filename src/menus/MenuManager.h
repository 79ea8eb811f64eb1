#pragma once
// MenuManager: the designed menus of a game ("kind": "MenuManager" in resources/), in the order
// they are drawn and served (later menus are in front and take clicks first). PlayerMenus runs a
// copy of each, so the designed menus never change at run time.
//
// Checked at load (kelvarium check): menu IDs unique, element IDs unique within their menu, a
// non-empty title for every menu, and names that menus and elements refer to (a button's menu
// to switch to, a scroll button's element) naming something that exists.

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"
#include "menus/Menu.h"

namespace Kelv {

class MenuManager : public engine::Asset {
public:
    std::vector<Menu> menus;
    // The menu a player starts at (a title screen) when the program starts the game; none when
    // empty. Replays start in the first room.
    std::string titleMenu;

    explicit MenuManager(std::string name = "MenuManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "MenuManager"; }

    const Menu* GetMenuWithName(std::string_view title) const;

    BOOST_DESCRIBE_CLASS(MenuManager, (), (menus, titleMenu), (), ())
};

}  // namespace Kelv
