#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// An arrow prompt: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class ArrowPrompt : public engine::Component {
public:
    void DrawArrows() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(ArrowPrompt, (), (), (), ())
};

}  // namespace Kelv
