#pragma once
// A prop that swings for ever: from its first frame its world rotation turns to (0, 0, _value)
// degrees in _duration seconds the shortest way, with EaseType, then back, and so on. The swing
// dies with the object.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/media/TweenEase.h"

class RotateAnimation : public engine::Component {
public:
    float _value = 20;
    float _duration = 2;
    engine::Ease EaseType = engine::Ease::Default;

    void Start() override;
    void RotateAnim();

    BOOST_DESCRIBE_CLASS(RotateAnimation, (), (_value, _duration, EaseType), (), ())
};
