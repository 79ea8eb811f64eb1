#pragma once
// The mistakes in conversation data that `kelvarium check` can see without running: option IDs
// used twice, enum values out of range, a timer that cannot run, "run another conversation"
// without one, a start action without a conversation or with a different number of endings
// than options it takes over, and option actions naming an option the conversation lacks.

namespace engine::loader {
class Checker;
}

namespace Kelv {

class Conversation;
class ActionConversation;
class ActionDialogOption;
class ActionDialogOptionRename;

namespace ConversationRules {

void Conversation(const Kelv::Conversation& c, engine::loader::Checker& check);
void Start(const ActionConversation& a, engine::loader::Checker& check);
void Toggle(const ActionDialogOption& a, engine::loader::Checker& check);
void Rename(const ActionDialogOptionRename& a, engine::loader::Checker& check);

}  // namespace ConversationRules
}  // namespace Kelv
