#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class PlayerMovement : public engine::Component {
public:
    void OnStart() {}
    void UpdatePlayerMovement() {}
    void UpdateFPCamera() {}

    BOOST_DESCRIBE_CLASS(PlayerMovement, (), (), (), ())
};

}  // namespace Kelv
