/*
 * Lets action lists drive conversations: one action shows a conversation and turns its outcome
 * into an ending, two others edit a single option, and all three are registered with the rules
 * that check their data. AssignValues has to come before Run, since it fills in the runtime
 * reference that Run and End work on. The start action's Run, Skip and End also share the
 * conversation's lastOption and the manager's ignoreNextConversationSkip.
 */
#include "sound/ConversationActions.h"

#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "sound/Conversation.h"
#include "sound/ConversationRules.h"

namespace Kelv {

namespace {

bool GameplayAllowedDuringConversations() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Without a settings manager the answer is false, so a start action with willWait does wait.
    return settings && settings->allowGameplayDuringConversations;
}

}  // namespace

// ---- Start conversation ----

ActionConversation::ActionConversation() {
    category = ActionCategory::Dialogue;
    title = "Start conversation";
    description = "Enters Conversation mode, and displays the available dialogue options in a specified conversation.";
    numSockets = 0;
}

void ActionConversation::AssignValues(ParameterList* parameters) {
    runtimeConversation = AssignFile<Conversation>(parameters, parameterID, constantID, conversation.Get());
}

float ActionConversation::Run() {
    Conversation* target = runtimeConversation.Get();
    if (!target) return 0;
    // Later passes of a waiting run: defaultPauseTime keeps the wait going and 0 ends it. Asking
    // with true counts the responses as well, so the wait outlasts the options themselves.
    if (isRunning) {
        if (target->IsActive(true)) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    if (overrideOptions) {
        ActionListManager* manager = ViriZeredoz::actionListManager();
        if (target->lastOption >= 0) {
            // Run again after a choice: the ending follows it, and the skip that resumed the list
            // must not show the options once more.
            if (manager) manager->ignoreNextConversationSkip = true;
            return 0;
        }
        // On the first pass lastOption is -1, so the options are shown and End then stops the
        // list. Passing this action gives the manager its conversation point.
        if (manager) manager->ignoreNextConversationSkip = false;
        target->Interact(this);
        return 0;
    }
    target->Interact();
    if (willWait && !GameplayAllowedDuringConversations()) {
        isRunning = true;
        return defaultPauseTime;
    }
    return 0;
}

void ActionConversation::Skip() {
    ActionListManager* manager = ViriZeredoz::actionListManager();
    // The flag is good for one skip; clearing it lets the next skip run the action as usual.
    if (manager && manager->ignoreNextConversationSkip) {
        manager->ignoreNextConversationSkip = false;
        return;
    }
    Run();
}

ActionEnd ActionConversation::End(const std::vector<Action*>& actions) {
    Conversation* target = runtimeConversation.Get();
    if (!target) return GenerateStopActionEnd();
    // The choice is read and reset together, because a value left behind would make the next Run
    // take the action as already answered. With 3 endings, choice 2 follows ending 2, while choice
    // 3 would stop the list.
    const int chosen = target->lastOption;
    target->lastOption = -1;
    if (overrideOptions) {
        if (chosen >= 0 && chosen < static_cast<int>(endings.size())) return ProcessResult(chosen, actions);
        return GenerateStopActionEnd();
    }
    // The same conditions under which Run waits, so ending 0 belongs to the waiting case alone.
    if (!GameplayAllowedDuringConversations() && willWait && !endings.empty()) return ProcessResult(0, actions);
    return GenerateStopActionEnd();
}

// ---- Toggle option ----

ActionDialogOption::ActionDialogOption() {
    category = ActionCategory::Dialogue;
    title = "Toggle option";
    description = "Sets the display of a dialogue option. Can hide, show, and lock options.";
}

void ActionDialogOption::AssignValues(ParameterList* /*parameters*/) {
    runtimeLinkedConversation = AssignFile<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOption::Run() {
    Conversation* target = runtimeLinkedConversation.Get();
    if (!target) return 0;
    // OnForever sets both flag and lock, OffForever only the lock, On only the flag, and Off
    // neither.
    const bool flag = switchType == SwitchType::On || switchType == SwitchType::OnForever;
    const bool lock = switchType == SwitchType::OnForever || switchType == SwitchType::OffForever;
    target->SetOptionState(optionNumber + 1, flag, lock);
    return 0;
}

// ---- Rename option ----

ActionDialogOptionRename::ActionDialogOptionRename() {
    category = ActionCategory::Dialogue;
    title = "Rename option";
    description = "Renames the label of a dialogue option.";
}

void ActionDialogOptionRename::AssignValues(ParameterList* /*parameters*/) {
    runtimeLinkedConversation = AssignFile<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOptionRename::Run() {
    // optionID is matched as it stands, without the offset of 1 that the toggle action adds.
    if (Conversation* target = runtimeLinkedConversation.Get()) target->RenameOption(optionID, newLabel, lineID);
    return 0;
}

// ---- registration ----

void RegisterConversationActions() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAction<ActionConversation>("ActionConversation").Summary("Start conversation: shows a conversation's options and waits for a choice.").Rule(&ConversationRules::Start);
    RegisterAction<ActionDialogOption>("ActionDialogOption").Summary("Toggle option: turns conversation options on or off, or locks them.").Rule(&ConversationRules::Toggle);
    RegisterAction<ActionDialogOptionRename>("ActionDialogOptionRename").Summary("Rename option: changes the label of a conversation option.").Rule(&ConversationRules::Rename);
}

}  // namespace Kelv
