#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A character: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Char : public engine::Component {
public:
    // The character the player controls.
    bool isPlayer = false;

    // Characters of different kinds (the player, others) update differently.
    virtual void _Update() {}
    virtual void _LateUpdate() {}
    virtual void _FixedUpdate() {}
    void EndPath() {}

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Char, (), (isPlayer), (), ())
};

}  // namespace Kelv
