#pragma once
// A scene list run by a hotspot's interaction. Adds nothing to ActionList.

#include "actions/ActionList.h"

namespace Kelv {

class Interaction : public ActionList {
public:
    BOOST_DESCRIBE_CLASS(Interaction, (ActionList), (), (), ())
};

}  // namespace Kelv
