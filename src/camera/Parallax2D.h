#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A parallax layer: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Parallax2D : public engine::Component {
public:
    void UpdateOffset() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Parallax2D, (), (), (), ())
};

}  // namespace Kelv
