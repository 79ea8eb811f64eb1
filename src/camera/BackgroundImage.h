#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A background image: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class BackgroundImage : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(BackgroundImage, (), (), (), ())
};

}  // namespace Kelv
