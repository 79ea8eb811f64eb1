#pragma once
// "Call event": calls the callbacks wired to sceneEvent. A skipped list calls skipEvent instead
// when ignoreWhenSkipping is set, else sceneEvent as in a normal run.

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "engine/CallbackList.h"

namespace Kelv {

class ActionEvent : public Action {
public:
    engine::CallbackList sceneEvent;
    engine::CallbackList skipEvent;
    bool ignoreWhenSkipping = false;

    ActionEvent();
    KELV_ACTION_CLONE(ActionEvent)

    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionEvent, (Action), (sceneEvent, skipEvent, ignoreWhenSkipping), (), ())
};

// Registers "Call event" for design data. Idempotent.
void RegisterEventActions();

}  // namespace Kelv
