#pragma once
// A branch with any number of numbered endings: ending i is endings[i]. Subclasses compute the
// number and call ProcessResult themselves; the base End asks for ending -1 and so stops.

#include "actions/Action.h"

namespace Kelv {

class ActionCheckMultiple : public Action {
public:
    std::vector<ActionEnd> endings;

    ActionCheckMultiple() { numSockets = 2; }
    KELV_ACTION_CLONE(ActionCheckMultiple)

    ActionEnd End(const std::vector<Action*>& actions) override;
    void RemapActions(const ActionMap& map) override;

    // Ending i itself: a Skip ending has its skip index recomputed in place first (the
    // position of its target action, else skipAction with -1 read as 0). A missing ending warns
    // and gives the stop ending.
    ActionEnd ProcessResult(int i, const std::vector<Action*>& actions);

    BOOST_DESCRIBE_CLASS(ActionCheckMultiple, (Action), (endings), (), ())
};

}  // namespace Kelv
