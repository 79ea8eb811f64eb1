#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class PlayerMenus : public engine::Component {
public:
    void OnStart() {}
    void UpdateLoadingMenus() {}
    void CheckForInput() {}
    void UpdateAllMenus() {}
    void DrawLoadingMenus() {}
    void DrawMenus() {}
    void MakeUINonInteractive() {}
    void MakeUIInteractive() {}
    bool ArePauseMenusOn() const { return false; }

    BOOST_DESCRIBE_CLASS(PlayerMenus, (), (), (), ())
};

}  // namespace Kelv
