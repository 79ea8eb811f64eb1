#pragma once
// Swipe back: bound to a SwipeGesture's onSwipe and onSwipeEnd. Swipe() writes "swipeBack"; out
// of a cutscene, and only once per gesture (canSwipe), it writes "runAction" and runs
// _backAsset. SwipeEnd() makes it ready for the next gesture.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {
class ActionListAsset;
}

class SwipeDetect : public engine::Component {
public:
    Kelv::ActionListAsset* _backAsset = nullptr;
    bool canSwipe = true;

    void Swipe();
    void SwipeEnd();

    BOOST_DESCRIBE_CLASS(SwipeDetect, (), (_backAsset, canSwipe), (), ())
};
