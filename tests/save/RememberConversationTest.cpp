// The conversation's saver: option flags, labels, line IDs and the last option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestWorld.h"
#include "save/RememberConversation.h"
#include "save/Serializer.h"
#include "sound/Conversation.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// Sets up a conversation with two options and its saver on one object. The object is off while
// components and fields are added and is switched on last, so creation callbacks run on the
// finished set-up.
class RememberConversationTest : public ::testing::Test {
protected:
    RememberConversationTest() {
        w.Open("Study");
        GameObject* object = GameObject::Create("Talk");
        object->SetActive(false);
        conversation = object->AddComponent<Conversation>();
        conversation->options = {ButtonDialog(1, "Hello", true), ButtonDialog(2, "Bye", true)};
        remember = object->AddComponent<RememberConversation>();
        remember->constantID = 77;
        object->SetActive(true);
    }
    SaveWorld w;
    Conversation* conversation = nullptr;
    RememberConversation* remember = nullptr;
};

TEST_F(RememberConversationTest, OptionsRoundTripInOrder) {
    ButtonDialog& bye = conversation->options[1];
    bye.isOn = false;
    bye.isLocked = true;
    bye.hasBeenChosen = true;
    bye.label = "Bye | for now";  // the list separator inside a label survives
    bye.lineID = 12;
    conversation->lastOption = 1;
    const std::string saved = remember->SaveData();
    const auto record = Serializer::LoadScriptData<ConversationData>(saved);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->objectID, 77);
    // One entry per option, in option order, joined by |. In the line ID list the first option,
    // which has none, writes -1, so that the 12 stays in second place.
    EXPECT_EQ(record->_optionStates, "True|False");
    EXPECT_EQ(record->_optionLineIDs, "-1|12");

    // Puts fresh options and lastOption back, so the values checked below can come from the load
    // alone.
    conversation->options = {ButtonDialog(1, "Hello", true), ButtonDialog(2, "Bye", true)};
    conversation->lastOption = -1;
    remember->LoadData(saved);
    const ButtonDialog& loaded = conversation->options[1];
    EXPECT_FALSE(loaded.isOn);
    EXPECT_TRUE(loaded.isLocked);
    EXPECT_TRUE(loaded.hasBeenChosen);
    EXPECT_EQ(loaded.label, "Bye | for now");
    EXPECT_EQ(loaded.lineID, 12);
    EXPECT_EQ(conversation->lastOption, 1);
    EXPECT_TRUE(conversation->options[0].isOn);
}

// The lists are matched to the options by position, each up to the shorter of the two lengths.
// Loading does not add or remove options: three labels for two options set "Hi" and "Ciao" and
// leave the count at 2.
TEST_F(RememberConversationTest, ListsOfAnotherLengthSetOnlyTheOptionsTheyReach) {
    ConversationData record;
    record.objectID = 77;
    record._optionStates = "False";                   // shorter: the second option keeps its state
    record._optionLabels = "Hi|Ciao|Extra";           // longer: the extra entry is ignored
    record._optionLineIDs = "";                       // empty: nothing to set
    record.lastOption = 0;
    remember->LoadData(Serializer::SaveScriptData(record));
    ASSERT_EQ(conversation->options.size(), 2u);
    EXPECT_FALSE(conversation->options[0].isOn);
    EXPECT_TRUE(conversation->options[1].isOn);
    EXPECT_EQ(conversation->options[1].label, "Ciao");
    EXPECT_EQ(conversation->options[0].lineID, -1);
    EXPECT_EQ(conversation->lastOption, 0);

    record.savePrevented = true;
    // Differs from the 0 loaded above, so a load that went ahead in spite of savePrevented would
    // show.
    record.lastOption = 1;
    remember->LoadData(Serializer::SaveScriptData(record));
    EXPECT_EQ(conversation->lastOption, 0);  // a record that prevents loading changes nothing
}

// Saving without a Conversation still gives a readable record, with the ID filled in and the
// option lists left empty.
TEST_F(RememberConversationTest, WithoutAConversationOnlyTheBaseFieldsAreSaved) {
    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<RememberConversation>();
    // Written when the component is already live, and still found in the record: SaveData takes
    // the ID at the time of saving.
    alone->constantID = 5;
    const auto record = Serializer::LoadScriptData<ConversationData>(alone->SaveData());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->objectID, 5);
    EXPECT_TRUE(record->_optionStates.empty());
    alone->LoadData(remember->SaveData());  // nothing to apply it to: no crash, nothing happens
    EXPECT_EQ(alone->_Conversation(), nullptr);
}

}  // namespace
}  // namespace Kelv::test
