#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A draggable object: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class DragBase : public engine::Component {
public:
    void UpdateMovement() {}
    void DrawGrabIcon() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(DragBase, (), (), (), ())
};

}  // namespace Kelv
