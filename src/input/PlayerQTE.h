#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class PlayerQTE : public engine::Component {
public:
    void OnAwake() {}
    void UpdateQTE() {}

    BOOST_DESCRIBE_CLASS(PlayerQTE, (), (), (), ())
};

}  // namespace Kelv
