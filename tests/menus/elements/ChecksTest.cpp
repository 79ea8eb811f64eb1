/*
 * Lists single mistakes in the demo game's data, each paired with the message it must produce, and
 * leaves the editing and comparing to ExpectEachReported.
 */
#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace {

using Kelv::test::BrokenDemo;
using Kelv::test::DemoMistake;
using Kelv::test::ExpectEachReported;

TEST(ElementChecks, MistakesInElementAndConversationDataAreReportedWithTheirPath) {
    const char* menus = "resources/MenuManager.json";
    const char* study = "scenes/Study.scene.json";
    // A row holds the file, the text to find in it, the text put in its place and the message
    // expected. Positions in a path count from 0 while the option IDs here start at 1: giving the
    // option with ID 2 the ID 1 is reported at options[1], the second option.
    const DemoMistake rows[] = {
        {menus, "\"sliderType\": \"Music\",", "\"sliderType\": \"Music\", \"minValue\": 1,",
         "(MenuSlider).maxValue: expected a value other than minValue (1)"},
        {menus, "\"toggleType\": \"Subtitles\"", "\"toggleType\": \"Variable\", \"varID\": 99",
         "(MenuToggle).varID: expected the ID of a global variable, got 99"},
        {menus, "\"cycleType\": \"Language\"", "\"cycleType\": \"Variable\", \"varID\": 0",
         "(MenuCycle).optionsArray: expected at least one choice"},
        {menus, "\"maxSlots\": 3", "\"maxSlots\": 0", "(MenuDialogList).maxSlots: expected at least 1 slot, got 0"},
        {menus, "\"title\": \"Pages\",", "\"title\": \"Pages\", \"journalType\": 1,",
         "(MenuJournal).otherJournalTitle: expected the title of the journal this one shows"},
        {study, "{\"ID\": 2, \"label\": \"What does", "{\"ID\": 1, \"label\": \"What does",
         "options[1].ID: expected an ID no other option of this conversation has, got 1"},
        {study, "\"conversationAction\": 1,", "\"conversationAction\": 2,",
         "options[2].newConversation: expected the conversation to run after this option"},
    };
    ExpectEachReported(rows);
}

}  // namespace
