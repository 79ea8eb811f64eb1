#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class PlayerCursor : public engine::Component {
public:
    void UpdateCursor() {}
    void DrawCursor() {}

    BOOST_DESCRIBE_CLASS(PlayerCursor, (), (), (), ())
};

}  // namespace Kelv
