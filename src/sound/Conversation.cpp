/*
 * Takes a set of dialogue options from display to response. Interact hands the conversation to the
 * player input and may start a countdown. A choice, or RunDefault when the countdown fires, goes
 * through RunOption by slot, which finds an index and, after a delay unless responses are custom
 * scripts, calls RunOption by reference to start the response. The player input holds the shared
 * state: activeConversation while options show, pendingOptionConversation between choice and
 * response. IsActive reads both, and the remaining methods look options up by slot or ID and edit
 * them.
 */
#include "sound/Conversation.h"

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/DialogueOption.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "menus/MenuElementServices.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "sound/ConversationActions.h"
#include "sound/Dialog.h"

namespace Kelv {

namespace {

void SetGameState(GameState state) {
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->gameState(state);
}

void SetCorrectGameState() {
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->SetCorrectGameState();
}

}  // namespace

void Conversation::Awake() {
    // Only the first option's ID is tested, yet the whole list is renumbered: IDs 0, 7, 0 become
    // 1, 2, 3. Testing for an empty list first keeps front() valid.
    if (options.empty() || options.front().ID != 0) return;
    for (std::size_t i = 0; i < options.size(); ++i) options[i].ID = static_cast<int>(i) + 1;
}

void Conversation::OnDisable() {
    CancelInvoke(kDefaultOptionKey);
    ClearPendingMark();
}

void Conversation::OnDestroy() { ClearPendingMark(); }

// Clears the mark only if it is this conversation's own, because the player input has a single
// mark that another conversation may hold by now.
void Conversation::ClearPendingMark() {
    PlayerInput* input = ViriZeredoz::playerInput();
    if (input && input->pendingOptionConversation == this) input->pendingOptionConversation = nullptr;
}

// ---- showing ----

void Conversation::Interact(ActionConversation* actionConversation) {
    if (ActionListManager* manager = ViriZeredoz::actionListManager())
        manager->SetConversationPoint(actionConversation);
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnStartConversation(this);
    // A countdown left from an earlier showing must not fire into this one.
    CancelInvoke(kDefaultOptionKey);

    const int count = GetCount();
    if (PlayerInput* input = ViriZeredoz::playerInput()) {
        // With exactly one option able to show, autoPlay runs it directly: the conversation is not
        // made active, there is no delay or pending mark, and the countdown below is not started.
        if (autoPlay && count == 1) {
            if (ButtonDialog* only = GetOption(0)) RunOption(*only);
            return;
        }
        if (count > 0) {
            input->activeConversation = this;
            SetGameState(GameState::DialogOptions);
            // Lists already on screen (not only those that turn on with the options) show them.
            MenuElementServices::RefreshDialogueOptions();
        } else {
            input->EndConversation();
        }
    }
    if (isTimed) {
        // GetTimeRemaining measures from this moment, so it is set together with the delayed call.
        startTime = engine::Time::time();
        Invoke(kDefaultOptionKey, timer, [this] { RunDefault(); });
    }
}

// ---- choosing ----

void Conversation::RunOption(int slot, bool force) {
    CancelInvoke(kDefaultOptionKey);
    // The index, not a reference, is handed to the delayed routine, since the options vector can
    // change during the wait and leave a reference dangling. Custom scripts skip both the delay
    // and the pending mark.
    const int index = ConvertSlotToOption(slot, force);
    if (index < 0) return;
    if (PlayerInput* input = ViriZeredoz::playerInput()) input->EndConversation();
    if (interactionSource == InteractionSource::CustomScript) {
        RunOption(options[static_cast<std::size_t>(index)]);
        return;
    }
    StartRoutine(RunOptionAfterDelay(index));
}

engine::Routine Conversation::RunOptionAfterDelay(int index) {
    PlayerInput* input = ViriZeredoz::playerInput();
    // The options are already off screen, so this mark is what keeps IsActive true through the
    // delay. Without it a waiting start action would take the gap for the end of the conversation.
    if (input) input->pendingOptionConversation = this;
    const Dialog* dialog = ViriZeredoz::dialog();
    co_await engine::WaitSeconds{dialog ? dialog->conversationDelay : 0.0f};
    // The options may have been edited meanwhile; an index gone stale runs nothing.
    if (index < static_cast<int>(options.size())) RunOption(options[static_cast<std::size_t>(index)]);
    // The mark goes only after the response has been started; clearing it earlier would open a gap
    // in IsActive. The input is fetched again because it may have changed during the wait, and
    // another conversation's mark is left alone.
    input = ViriZeredoz::playerInput();
    if (input && input->pendingOptionConversation == this) input->pendingOptionConversation = nullptr;
}

void Conversation::RunOption(ButtonDialog& option) {
    SetCorrectGameState();
    option.hasBeenChosen = true;
    // Copied now, because the response may edit the options and invalidate the reference before
    // the closing event reports the ID.
    const int optionID = option.ID;

    // The caller may pass an option from outside this list, so its address is checked against the
    // vector's storage before an index is taken from it. The third element gives a lastOption of
    // 2.
    const bool ownOption = &option >= options.data() && &option < options.data() + options.size();
    if (ownOption) {
        lastOption = static_cast<int>(&option - options.data());
        ActionListManager* manager = ViriZeredoz::actionListManager();
        // When the manager takes the choice over, the option's own response is not run. lastOption
        // stays set so that ActionConversation can pick the matching ending on its next run;
        // otherwise it is reset to -1 below and no choice is left behind.
        if (manager && manager->OverrideConversation()) {
            if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnClickConversation(this, optionID);
            return;
        }
    }
    lastOption = -1;

    // Stop leaves this null, so the list started below is given no conversation to show
    // afterwards.
    Conversation* continuation = nullptr;
    if (option.conversationAction == ConversationAction::ReturnToConversation) continuation = this;
    if (option.conversationAction == ConversationAction::RunOtherConversation)
        continuation = option.newConversation.Get();

    if (interactionSource == InteractionSource::CustomScript) {
        engine::GameObject* receiver = option.customScriptObject.Get();
        if (receiver && !option.customScriptFunction.empty())
            receiver->SendMessage(option.customScriptFunction, std::nullopt,
                                  engine::SendMessageOptions::DontRequireReceiver);
    } else if (interactionSource == InteractionSource::AssetFile && option.assetFile) {
        DodEduz::RunActionListAsset(option.assetFile, continuation);
    } else if (interactionSource == InteractionSource::InScene && option.dialogueOption) {
        DialogueOption* list = option.dialogueOption.Get();
        list->conversation = continuation;
        list->Interact();
    } else {
        // With no response to run, the continuation is shown at once, or else the game returns to
        // its normal state.
        KelvDebug::Log("No Interaction object found!", this);
        if (continuation) {
            continuation->Interact();
        } else {
            SetGameState(GameState::Normal);
        }
    }
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnClickConversation(this, optionID);
}

void Conversation::RunDefault() {
    PlayerInput* input = ViriZeredoz::playerInput();
    // The countdown may fire when the player input is no longer in a conversation; nothing is run
    // then.
    if (!input || !input->IsInConversation(false)) return;
    // The index counts hidden options too: 2 runs options[2] even if that one cannot show. A value
    // outside the list, such as -1, ends the conversation instead.
    if (defaultOption >= 0 && defaultOption < static_cast<int>(options.size())) {
        RunOption(defaultOption, true);
    } else {
        TurnOff();
    }
}

void Conversation::TurnOff() {
    PlayerInput* input = ViriZeredoz::playerInput();
    // Acts only while this conversation is the active one, so it cannot close the options of
    // another.
    if (!input || input->activeConversation != this) return;
    CancelInvoke(kDefaultOptionKey);
    input->EndConversation();
    if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->OnEndConversation();
    SetCorrectGameState();
}

// ---- queries ----

bool Conversation::IsResponseRunning(const ButtonDialog& option) const {
    switch (interactionSource) {
        case InteractionSource::InScene: {
            ActionListManager* manager = ViriZeredoz::actionListManager();
            return manager && option.dialogueOption && manager->IsListRunning(option.dialogueOption.Get());
        }
        case InteractionSource::AssetFile: {
            ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager();
            return assets && option.assetFile && assets->IsListRunning(option.assetFile);
        }
        // A by-name call leaves no list to ask about, so it never counts as running.
        case InteractionSource::CustomScript: return false;
    }
    return false;
}

bool Conversation::IsActive(bool includeResponses) const {
    if (PlayerInput* input = ViriZeredoz::playerInput()) {
        if (input->activeConversation == this || input->pendingOptionConversation == this) return true;
    }
    if (!includeResponses) return false;
    // Every option is asked, not just the last one chosen, so any option's list that is still
    // running keeps the conversation active.
    for (const ButtonDialog& option : options) {
        if (IsResponseRunning(option)) return true;
    }
    return false;
}

int Conversation::GetCount() const {
    int count = 0;
    for (const ButtonDialog& option : options) {
        if (option.CanShow()) ++count;
    }
    return count;
}

int Conversation::ConvertSlotToOption(int slot, bool force) const {
    if (slot < 0) return -1;
    if (force) return slot < static_cast<int>(options.size()) ? slot : -1;
    // Hidden options are stepped over: if the first of three is hidden, slot 0 is index 1, slot 1
    // is index 2 and slot 2 gives -1. With force, slot 1 would be index 1.
    int shown = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i].CanShow()) continue;
        if (shown == slot) return static_cast<int>(i);
        ++shown;
    }
    return -1;
}

ButtonDialog* Conversation::GetOption(int slot) {
    const int index = ConvertSlotToOption(slot, false);
    // The pointer leads into the vector, so it holds only until options are added or removed.
    return index < 0 ? nullptr : &options[static_cast<std::size_t>(index)];
}

std::string Conversation::GetOptionName(int slot) const {
    const int index = ConvertSlotToOption(slot, false);
    if (index < 0) return {};
    const ButtonDialog& option = options[static_cast<std::size_t>(index)];
    const int language = Options::GetLanguage();
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    // A language of 0 or less, or having no translations at hand, gives the label as stored.
    if (language <= 0 || !languages) return option.label;
    return languages->GetTranslation(option.label, option.lineID, language);
}

engine::Texture* Conversation::GetOptionIcon(int slot) const {
    const int index = ConvertSlotToOption(slot, false);
    return index < 0 ? nullptr : options[static_cast<std::size_t>(index)].icon;
}

bool Conversation::OptionHasBeenChosen(int slot) const {
    const int index = ConvertSlotToOption(slot, false);
    return index >= 0 && options[static_cast<std::size_t>(index)].hasBeenChosen;
}

ButtonDialog* Conversation::GetOptionWithID(int id) {
    for (ButtonDialog& option : options) {
        if (option.ID == id) return &option;
    }
    return nullptr;
}

// ---- editing ----

void Conversation::TurnOptionOn(int id) { SwitchOption(id, true); }
void Conversation::TurnOptionOff(int id) { SwitchOption(id, false); }

void Conversation::SwitchOption(int id, bool flag) {
    ButtonDialog* option = GetOptionWithID(id);
    if (!option) return;
    if (option->isLocked) {
        KelvDebug::Log(GetName() + "'s option '" + option->label + "' cannot be turned " + (flag ? "on" : "off") +
                           " as it is locked.",
                       this);
        return;
    }
    option->isOn = flag;
}

void Conversation::SetOptionState(int id, bool flag, bool isLocked) {
    for (ButtonDialog& option : options) {
        // A locked option is passed over, so a lock set here cannot be undone by this method. The
        // menus are refreshed below even when nothing matched.
        if (option.ID != id || option.isLocked) continue;
        option.isOn = flag;
        option.isLocked = isLocked;
        break;
    }
    MenuElementServices::RefreshDialogueOptions();
}

void Conversation::RenameOption(int id, const std::string& newLabel, int newLineID) {
    ButtonDialog* option = GetOptionWithID(id);
    if (!option) return;
    option->label = newLabel;
    option->lineID = newLineID;
}

float Conversation::GetTimeRemaining() const {
    if (timer <= 0) return 0;
    // With startTime 10, timer 5 and the clock at 12 this gives (10 + 5 - 12) / 5 = 0.6. The test
    // above keeps the divisor from being 0.
    return (startTime + timer - engine::Time::time()) / timer;
}

std::vector<int> Conversation::GetIDArray() const {
    std::vector<int> ids;
    ids.reserve(options.size());
    for (const ButtonDialog& option : options) ids.push_back(option.ID);
    return ids;
}

}  // namespace Kelv
