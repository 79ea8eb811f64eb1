#pragma once
// MenuSystem: the scene's hook into turning menus on and clicking them. A menu titled "Pause"
// shows its "SaveButton" element only while saving is not locked.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Menu;
class MenuElement;

class MenuSystem : public engine::Component {
public:
    void OnMenuEnable(Menu& menu);
    void OnElementClick(Menu&, MenuElement&, int, int) {}

    BOOST_DESCRIBE_CLASS(MenuSystem, (), (), (), ())
};

}  // namespace Kelv
