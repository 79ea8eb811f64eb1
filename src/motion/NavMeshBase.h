#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A navigation mesh: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class NavMeshBase : public engine::Component {
public:
    void IgnoreCollisions() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(NavMeshBase, (), (), (), ())
};

}  // namespace Kelv
