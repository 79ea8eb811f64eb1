#pragma once
// A scene list run by scene events, triggers and other lists. Adds nothing to ActionList.

#include "actions/ActionList.h"

namespace Kelv {

class Cutscene : public ActionList {
public:
    BOOST_DESCRIBE_CLASS(Cutscene, (ActionList), (), (), ())
};

}  // namespace Kelv
