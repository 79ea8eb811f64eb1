#pragma once
// A scene list run when a conversation's option is chosen. Adds nothing to ActionList.

#include "actions/ActionList.h"

namespace Kelv {

class DialogueOption : public ActionList {
public:
    BOOST_DESCRIBE_CLASS(DialogueOption, (ActionList), (), (), ())
};

}  // namespace Kelv
