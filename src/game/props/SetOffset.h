#pragma once
// Starts a prop's animation late: on its first frame it waits `offset` seconds of game time,
// then fires the trigger "on" on the object's animator, so props sharing one animation start it
// at different times.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"

class SetOffset : public engine::Component {
public:
    static constexpr const char* kTrigger = "on";

    float offset = 0;

    void Start() override;
    // Whether the trigger has been fired.
    bool fired() const { return done; }

    BOOST_DESCRIBE_CLASS(SetOffset, (), (offset), (), ())

private:
    engine::Routine _Offset();
    bool done = false;
};
