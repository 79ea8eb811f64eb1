#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class MenuPreview : public engine::Component {
public:
    BOOST_DESCRIBE_CLASS(MenuPreview, (), (), (), ())
};

}  // namespace Kelv
