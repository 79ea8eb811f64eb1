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
    // Whether a line's voice audio is playing (other sounds duck under it).
    bool AudioIsPlaying() const { return false; }

    BOOST_DESCRIBE_CLASS(Dialog, (), (), (), ())
};

}  // namespace Kelv
