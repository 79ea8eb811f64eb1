#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class RuntimeDocuments : public engine::Component {
public:
    void OnStart() {}

    BOOST_DESCRIBE_CLASS(RuntimeDocuments, (), (), (), ())
};

}  // namespace Kelv
