#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A game camera: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class _Camera : public engine::Component {
public:
    void _Update() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(_Camera, (), (), (), ())
};

}  // namespace Kelv
