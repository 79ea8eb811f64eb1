/*
 * Checks conversations and the three conversation actions, reporting each mistake to the Checker
 * and leaving the data unchanged. Each public function is the rule for one type and leans on two
 * shared helpers, for enum ranges and for option IDs. The conversation rule carries on after a
 * problem, so one pass can report several.
 */
#include "sound/ConversationRules.h"

#include <set>
#include <string>

#include "engine/loader/Checker.h"
#include "sound/Conversation.h"
#include "sound/ConversationActions.h"

namespace Kelv::ConversationRules {

using engine::loader::Checker;

namespace {

void EnumRange(Checker& check, const std::string& field, int value, int last, const char* names) {
    // last is inclusive. The value comes in as an int because an enum field can hold a number that
    // names no enumerator: with last 2, a 3 is reported.
    if (value >= 0 && value <= last) return;
    check.Problem(field, std::string("expected ") + names + ", got " + std::to_string(value));
}

// Reports when the conversation the action names is known and has no option with `id`.
void OptionExists(Checker& check, const char* field, const Kelv::Conversation* conversation, int id) {
    if (!conversation) return;
    for (const ButtonDialog& option : conversation->options) {
        if (option.ID == id) return;
    }
    check.Problem(field, "expected an option of conversation '" + conversation->GetName() + "', but none has ID " +
                             std::to_string(id));
}

}  // namespace

// The function hides the class of the same name in this namespace, so the type has to be written
// Kelv::Conversation.
void Conversation(const Kelv::Conversation& c, Checker& check) {
    EnumRange(check, "interactionSource", static_cast<int>(c.interactionSource), 2,
              "a source 0 (InScene), 1 (AssetFile) or 2 (CustomScript)");
    if (c.isTimed && c.timer <= 0) check.Problem("timer", "expected more than 0 seconds for a timed conversation");
    // Inserting an ID already in the set fails, so IDs 1, 2, 2 are reported at options[2].
    std::set<int> ids;
    for (std::size_t i = 0; i < c.options.size(); ++i) {
        const ButtonDialog& option = c.options[i];
        const std::string at = "options[" + std::to_string(i) + "]";
        EnumRange(check, at + ".conversationAction", static_cast<int>(option.conversationAction), 2,
                  "an action 0 (ReturnToConversation), 1 (Stop) or 2 (RunOtherConversation)");
        if (option.conversationAction == ConversationAction::RunOtherConversation && !option.newConversation)
            check.Problem(at + ".newConversation", "expected the conversation to run after this option");
        // ID 0 is older data, numbered when the conversation wakes.
        if (option.ID != 0 && !ids.insert(option.ID).second)
            check.Problem(at + ".ID",
                          "expected an ID no other option of this conversation has, got " + std::to_string(option.ID));
    }
}

void Start(const ActionConversation& a, Checker& check) {
    const Kelv::Conversation* conversation = a.conversation.Get();
    // A constant ID or a parameter may still supply the conversation at run time, so it is a
    // problem only when all three are lacking.
    if (!conversation && a.constantID == 0 && a.parameterID < 0) {
        check.Problem("conversation", "expected a conversation (an object, a constant ID or a parameter)");
        return;
    }
    if (!a.overrideOptions || !conversation) return;
    // Hidden options count too, because the choice that End looks up is an index into all options.
    // With 3 options and 2 endings, the last option would have no ending to follow.
    if (a.endings.size() == conversation->options.size()) return;
    check.Problem("endings", "expected one ending per option of '" + conversation->GetName() + "' (" +
                                 std::to_string(conversation->options.size()) + "), got " +
                                 std::to_string(a.endings.size()));
}

void Toggle(const ActionDialogOption& a, Checker& check) {
    EnumRange(check, "switchType", static_cast<int>(a.switchType), 3,
              "a switch 0 (On), 1 (Off), 2 (OnForever) or 3 (OffForever)");
    // Returning here gives a negative number one problem, not a second one about a missing ID.
    if (a.optionNumber < 0) {
        check.Problem("optionNumber", "expected 0 or more, got " + std::to_string(a.optionNumber));
        return;
    }
    // The same offset as in the action's Run: optionNumber 2 asks for ID 3.
    OptionExists(check, "optionNumber", a.linkedConversation.Get(), a.optionNumber + 1);
}

void Rename(const ActionDialogOptionRename& a, Checker& check) {
    OptionExists(check, "optionID", a.linkedConversation.Get(), a.optionID);
}

}  // namespace Kelv::ConversationRules
