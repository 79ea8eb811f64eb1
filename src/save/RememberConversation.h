#pragma once
// RememberConversation: saves which options of the Conversation beside it are on, locked and
// already chosen, their labels and line IDs, and the conversation's last option.
//
// Loading walks the options in order: each list of the record that has an entry for an option
// sets that option's value; options past a list keep theirs and entries past the options are
// ignored (a conversation that gained or lost options since the save still loads). A list that
// cannot be read restores nothing of its kind. Without a Conversation beside it the component
// saves only the base fields and loads nothing.

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "save/ConversationData.h"
#include "save/Remember.h"

namespace Kelv {

class Conversation;

class RememberConversation : public Remember {
public:
    Conversation* _Conversation() const;

    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberConversation, (Remember), (), (), ())

private:
    // Weak: the conversation may be removed from the object on its own.
    mutable engine::Ref<Conversation> cached;
};

}  // namespace Kelv
