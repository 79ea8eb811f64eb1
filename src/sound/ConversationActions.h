#pragma once
// The conversation actions: "Start conversation" shows a conversation's options (waiting for it
// to end, or taking its options over so that the choice becomes one ending per option), "Toggle
// option" switches an option on or off (optionally locking it), and "Rename option" gives an
// option a new label.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionCheckMultiple.h"
#include "engine/Ref.h"

namespace Kelv {

class Conversation;

// With overrideOptions the list stops while the options show; choosing option i runs the list
// again from this action, which then follows ending i. Otherwise, with willWait (and gameplay
// not allowed during conversations) the list waits until the conversation and its responses
// are over, then follows ending 0; without, the list stops here.
class ActionConversation : public ActionCheckMultiple {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Conversation> conversation;
    bool overrideOptions = false;
    engine::Ref<Conversation> runtimeConversation;

    ActionConversation();
    KELV_ACTION_CLONE(ActionConversation)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionConversation, (ActionCheckMultiple),
                         (parameterID, constantID, conversation, overrideOptions), (), ())
};

enum class SwitchType : int { On = 0, Off = 1, OnForever = 2, OffForever = 3 };
BOOST_DESCRIBE_ENUM(SwitchType, On, Off, OnForever, OffForever)

// optionNumber counts from 0; the option switched is the one with ID optionNumber + 1.
class ActionDialogOption : public Action {
public:
    SwitchType switchType = SwitchType::On;
    int optionNumber = 0;
    int constantID = 0;
    engine::Ref<Conversation> linkedConversation;
    engine::Ref<Conversation> runtimeLinkedConversation;

    ActionDialogOption();
    KELV_ACTION_CLONE(ActionDialogOption)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionDialogOption, (Action), (switchType, optionNumber, constantID, linkedConversation), (),
                         ())
};

class ActionDialogOptionRename : public Action {
public:
    int optionID = 0;
    std::string newLabel;
    int lineID = -1;
    int constantID = 0;
    engine::Ref<Conversation> linkedConversation;
    engine::Ref<Conversation> runtimeLinkedConversation;

    ActionDialogOptionRename();
    KELV_ACTION_CLONE(ActionDialogOptionRename)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    // The new label is the action's one translatable text.
    std::string GetTranslatableString(int /*index*/) const { return newLabel; }
    int GetTranslationID(int /*index*/) const { return lineID; }

    BOOST_DESCRIBE_CLASS(ActionDialogOptionRename, (Action),
                         (optionID, newLabel, lineID, constantID, linkedConversation), (), ())
};

// Registers the conversation actions for design data. Idempotent.
void RegisterConversationActions();

}  // namespace Kelv
