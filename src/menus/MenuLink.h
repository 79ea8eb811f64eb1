#pragma once
// MenuLink: ties a scene object to one element of a menu, so that a room object can act as a
// menu button. Interact() (a message by name, or a bound callback) clicks the element as a
// player's tap would; with setTextLabels the object's Text shows the element's label.
//
// The element is found once, on the link's first frame (the menus are built before any scene
// object starts), and held weakly: a rebuild of the menus leaves the link without one.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "menus/PlayerMenus.h"

namespace Kelv {

class MenuLink : public engine::Component {
public:
    std::string menuName;
    std::string elementName;
    int slot = 0;
    bool setTextLabels = false;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The element's label for `slot` in that language; empty without an element.
    std::string GetLabel(int languageNumber) const;
    // The menu and the element were found, and both are visible.
    bool IsVisible() const;
    void Interact();

    BOOST_DESCRIBE_CLASS(MenuLink, (), (menuName, elementName, slot, setTextLabels), (), ())

private:
    MenuHandle menu;
    ElementHandle element;
};

}  // namespace Kelv
