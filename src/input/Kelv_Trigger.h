#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A trigger: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Kelv_Trigger : public engine::Component {
public:
    void _Update() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Kelv_Trigger, (), (), (), ())
};

}  // namespace Kelv
