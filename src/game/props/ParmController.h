#pragma once
// A marker with no behaviour: scene objects carry it and nothing happens at creation or per
// frame. Kept so that rooms authored with it load.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

class ParmController : public engine::Component {
public:
    BOOST_DESCRIBE_CLASS(ParmController, (), (), (), ())
};
