#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// The background camera: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class BackgroundCamera : public engine::Component {
public:
    void UpdateRect() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(BackgroundCamera, (), (), (), ())
};

}  // namespace Kelv
