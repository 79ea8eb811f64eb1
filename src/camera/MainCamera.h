#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class MainCamera : public engine::Component {
public:
    void OnAwake(bool /*hideWhileLoading*/ = true) {}
    void OnStart() {}
    void _LateUpdate() {}
    void CancelPauseGame() {}
    void PauseGame(bool /*forceInstant*/ = false) {}
    void SetFirstPerson() {}
    void DrawCameraFade() {}
    void DrawBorders() {}

    BOOST_DESCRIBE_CLASS(MainCamera, (), (), (), ())
};

}  // namespace Kelv
