#pragma once
// Marker: a place in a scene (its transform's position, rotation and scale) that moveables and
// actions copy. It has no behaviour of its own.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class Marker : public engine::Component {
public:
    BOOST_DESCRIBE_CLASS(Marker, (), (), (), ())
};

}  // namespace Kelv
