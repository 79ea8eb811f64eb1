#pragma once
// Conversation: a scene component that offers the player a set of dialogue options
// (ButtonDialog). While its options are shown it is the player input's active conversation and
// the game state is DialogOptions. Choosing an option runs its response (a scene list, an asset
// list or a by-name call) and then shows this conversation again, another one, or ends.
//
// - Slots count only the options that can show; `force` and defaultOption index all options.
//   A slot or index naming no option does nothing (never an out-of-range read).
// - Choosing by slot takes the options off screen at once and marks the conversation pending
//   for the dialogue's conversationDelay; the response runs after it. The mark is cleared when
//   the component is disabled or destroyed, so a waiting "Start conversation" always ends.
// - The timer is a delayed call on scaled game time (pausing stops it), cancelled by Interact,
//   RunOption and TurnOff.
// - A conversation whose first option has ID 0 (older data) numbers its options 1, 2, 3 ...
//   when it wakes.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "input/Hotspot.h"
#include "menus/ButtonDialog.h"

namespace engine {
class Texture;
}

namespace Kelv {

class ActionConversation;

class Conversation : public engine::Component {
public:
    InteractionSource interactionSource = InteractionSource::InScene;
    std::vector<ButtonDialog> options;
    int lastOption = -1;
    bool autoPlay = false;
    bool isTimed = false;
    float timer = 5;
    int defaultOption = 0;
    float startTime = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Interact() { Interact(nullptr); }
    void TurnOn() { Interact(nullptr); }
    void Interact(ActionConversation* actionConversation);
    void RunOption(int slot, bool force);
    void RunOption(ButtonDialog& option);
    void RunDefault();
    void TurnOff();

    bool IsActive(bool includeResponses) const;
    int GetCount() const;
    int ConvertSlotToOption(int slot, bool force) const;
    // By slot among the options that can show; null, "", null and false past them.
    ButtonDialog* GetOption(int slot);
    std::string GetOptionName(int slot) const;
    engine::Texture* GetOptionIcon(int slot) const;
    bool OptionHasBeenChosen(int slot) const;
    ButtonDialog* GetOptionWithID(int id);

    void TurnOptionOn(int id);
    void TurnOptionOff(int id);
    void SetOptionState(int id, bool flag, bool isLocked);
    void RenameOption(int id, const std::string& newLabel, int newLineID);
    // The fraction of the timer left; 0 for a timer of 0 or less.
    float GetTimeRemaining() const;
    std::vector<int> GetIDArray() const;

    BOOST_DESCRIBE_CLASS(Conversation, (),
                         (interactionSource, options, lastOption, autoPlay, isTimed, timer, defaultOption, startTime),
                         (), ())

private:
    static constexpr const char* kDefaultOptionKey = "RunDefault";

    engine::Routine RunOptionAfterDelay(int index);
    void SwitchOption(int id, bool flag);
    void ClearPendingMark();
    bool IsResponseRunning(const ButtonDialog& option) const;
};

}  // namespace Kelv
