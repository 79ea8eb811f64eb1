#pragma once
// Lets the game's data switch whether gestures that start over UI elements count
// (SwipeGesture's global switch). Its own value is the int argument of a binding: 0 off.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

class UICompatibility : public engine::Component {
public:
    void SetCompatibility(bool value);

    BOOST_DESCRIBE_CLASS(UICompatibility, (), (), (), ())
};
