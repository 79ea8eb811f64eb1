#pragma once
// ButtonDialog: one option of a conversation, stored with it. It says what the option shows,
// whether it is offered (on, not hidden by an item it needs), whether its on/off state is locked
// against switching by ID, what it runs when chosen, and what follows: the same conversation
// again, another one, or the end.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Ref.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace Kelv {

class ActionListAsset;
class Conversation;
class DialogueOption;

enum class ConversationAction : int { ReturnToConversation = 0, Stop = 1, RunOtherConversation = 2 };
BOOST_DESCRIBE_ENUM(ConversationAction, ReturnToConversation, Stop, RunOtherConversation)

struct ButtonDialog {
    std::string label = "(Not set)";
    int lineID = -1;
    engine::Texture* icon = nullptr;
    bool isOn = true;
    bool isLocked = false;
    ConversationAction conversationAction = ConversationAction::ReturnToConversation;
    engine::Ref<Conversation> newConversation;
    int ID = 0;
    bool hasBeenChosen = false;
    bool linkToInventory = false;
    int linkedInventoryID = 0;
    engine::Ref<DialogueOption> dialogueOption;
    ActionListAsset* assetFile = nullptr;
    engine::Ref<engine::GameObject> customScriptObject;
    std::string customScriptFunction;

    ButtonDialog() = default;
    // A new option with the first ID not yet used (see FirstFreeID).
    explicit ButtonDialog(const std::vector<int>& idArray);
    ButtonDialog(int _ID, std::string _label, bool _isOn);

    // Starts at 1 and steps past each entry equal to the current ID, in the array's order: unique
    // for ascending IDs, which is how conversations keep them.
    static int FirstFreeID(const std::vector<int>& idArray);

    // On, and (when linked to an item) the item is carried.
    bool CanShow() const;

    BOOST_DESCRIBE_CLASS(ButtonDialog, (),
                         (label, lineID, icon, isOn, isLocked, conversationAction, newConversation, ID, hasBeenChosen,
                          linkToInventory, linkedInventoryID, dialogueOption, assetFile, customScriptObject,
                          customScriptFunction),
                         (), ())
};

}  // namespace Kelv
