#pragma once
// A prop that crosses for ever: from its first frame its world x moves to _destination in
// _duration seconds, then starts again from where it began. The motion dies with the object.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

class TyouMove : public engine::Component {
public:
    float _destination = 0;
    float _duration = 1;

    void Start() override;
    void Move();

    BOOST_DESCRIBE_CLASS(TyouMove, (), (_destination, _duration), (), ())
};
