#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class NavigationManager : public engine::Component {
public:
    // Empties and resets the navigation engine of the scene.
    void OnAwake() {}

    BOOST_DESCRIBE_CLASS(NavigationManager, (), (), (), ())
};

}  // namespace Kelv
