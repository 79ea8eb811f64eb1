#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A sound object: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Sound : public engine::Component {
public:
    void _Update() {}
    void SetMaxVolume() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Sound, (), (), (), ())
};

}  // namespace Kelv
