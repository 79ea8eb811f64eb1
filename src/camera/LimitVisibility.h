#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A visibility limiter: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class LimitVisibility : public engine::Component {
public:
    void _Update() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(LimitVisibility, (), (), (), ())
};

}  // namespace Kelv
