#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class MenuSystem : public engine::Component {
public:
    BOOST_DESCRIBE_CLASS(MenuSystem, (), (), (), ())
};

}  // namespace Kelv
