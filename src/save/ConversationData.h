#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberConversation: the options' flags, labels and line IDs as list strings, in option
// order, and the conversation's last option.
struct ConversationData : RememberData {
    std::string _optionStates;
    std::string _optionLocks;
    std::string _optionChosens;
    int lastOption = 0;
    std::string _optionLabels;
    std::string _optionLineIDs;

    bool operator==(const ConversationData&) const = default;
    BOOST_DESCRIBE_CLASS(ConversationData, (RememberData),
                         (_optionStates, _optionLocks, _optionChosens, lastOption, _optionLabels, _optionLineIDs), (),
                         ())
};

}  // namespace Kelv
