#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Dialog : public engine::Component {
public:
    void OnAwake() {}
    void _Update() {}
    void _LateUpdate() {}
    // Ends every line of dialogue (at once, or letting it fade).
    void KillDialog(bool /*stopCharacter*/ = true, bool /*forceMenusOff*/ = true) {}

    BOOST_DESCRIBE_CLASS(Dialog, (), (), (), ())
};

}  // namespace Kelv
