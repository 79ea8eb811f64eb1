#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "input/MouseState.h"

namespace Kelv {

class PlayerInput : public engine::Component {
public:
    // The time scale to restore when the scene is unpaused.
    float timeScale = 1;
    MouseState mouseState = MouseState::Normal;

    void OnAwake() {}
    void DetectConversationInputs() {}
    void UpdateInput() {}
    void UpdateDirectInput() {}
    void _FixedUpdate() {}
    // A conversation is active (with includeResponding, also one whose chosen option runs).
    bool IsInConversation(bool /*includeResponding*/ = false) const { return false; }
    MouseState GetMouseState() const { return mouseState; }
    void DrawConversationKeys() {}
    void DrawDragLine() {}

    BOOST_DESCRIBE_CLASS(PlayerInput, (), (timeScale), (), ())
};

}  // namespace Kelv
