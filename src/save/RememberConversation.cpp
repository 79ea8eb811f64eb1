/*
 * Copies the options' values into one list per kind of value and back again by position. An option
 * is therefore known by its index, not by an ID. EachEntry pairs a list with the options for all
 * five kinds, while the last option is a single value of its own.
 */
#include "save/RememberConversation.h"

#include <optional>
#include <vector>

#include "sound/Conversation.h"

namespace Kelv {

namespace {

// Applies entry i of a list that could be read to option i, for as many as both have.
template <class T, class Apply>
void EachEntry(std::vector<ButtonDialog>& options, const std::optional<std::vector<T>>& list, Apply apply) {
    // An unreadable list arrives without a value and changes no option. The bounds below cover
    // lists of another length: with 4 options and 3 entries, the fourth option keeps its value.
    if (!list) return;
    for (std::size_t i = 0; i < options.size() && i < list->size(); ++i) apply(options[i], (*list)[i]);
}

}  // namespace

Conversation* RememberConversation::_Conversation() const {
    // The cache is mutable so that this const getter can fill it, and an empty reference is looked
    // up anew.
    if (!cached) cached = GetComponent<Conversation>();
    return cached.Get();
}

std::string RememberConversation::SaveData() {
    ConversationData record = NewRecord<ConversationData>();
    const Conversation* conversation = _Conversation();
    if (!conversation) return SaveRecord(record);
    // Each option adds one entry to all five lists, which keeps their indexes in step with the
    // options.
    std::vector<bool> states, locks, chosens;
    std::vector<std::string> labels;
    std::vector<int> lineIDs;
    for (const ButtonDialog& option : conversation->options) {
        states.push_back(option.isOn);
        locks.push_back(option.isLocked);
        chosens.push_back(option.hasBeenChosen);
        labels.push_back(option.label);
        lineIDs.push_back(option.lineID);
    }
    record._optionStates = ArrayToString(states);
    record._optionLocks = ArrayToString(locks);
    record._optionChosens = ArrayToString(chosens);
    record.lastOption = conversation->lastOption;
    record._optionLabels = ArrayToString(labels);
    record._optionLineIDs = ArrayToString(lineIDs);
    return SaveRecord(record);
}

void RememberConversation::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<ConversationData>(stringData);
    Conversation* conversation = _Conversation();
    if (!record || !conversation) return;
    std::vector<ButtonDialog>& options = conversation->options;
    // Each list is parsed and applied on its own, so an unreadable one does not hold back the
    // others.
    EachEntry(options, StringToBoolArray(record->_optionStates), [](ButtonDialog& o, bool v) { o.isOn = v; });
    EachEntry(options, StringToBoolArray(record->_optionLocks), [](ButtonDialog& o, bool v) { o.isLocked = v; });
    EachEntry(options, StringToBoolArray(record->_optionChosens),
              [](ButtonDialog& o, bool v) { o.hasBeenChosen = v; });
    EachEntry(options, StringToStringArray(record->_optionLabels),
              [](ButtonDialog& o, const std::string& v) { o.label = v; });
    EachEntry(options, StringToIntArray(record->_optionLineIDs), [](ButtonDialog& o, int v) { o.lineID = v; });
    conversation->lastOption = record->lastOption;
}

}  // namespace Kelv
