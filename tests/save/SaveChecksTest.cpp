// What `kelvarium check` says about save actions and arrow prompts in a game's data.

#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

// Puts one mistake at a time into the demo's data. The rows with an empty second string bring a
// whole asset of their own. The others name a piece of the existing file and a replacement that
// repeats this piece with the faulty object beside it. The last string is the text the report has
// to hold: the path to the field, then what was expected there.
TEST(SaveChecks, MistakesInSaveActionsAndArrowPromptsAreReportedWithTheirPath) {
    // Ends with the opening of the Drawer object, which is the piece the rows replace. The prompt
    // object therefore lands before Drawer in the same list, and the fields that follow in the
    // scene file still belong to Drawer.
    const char* prompt = R"({"name": "Prompt", "components": [{"type": "ArrowPrompt", %s}]}, {"name": "Drawer", )";
    // Puts the fields where the two characters %s stand. The marker has to stay in the template,
    // because without it find returns npos and replace throws std::out_of_range.
    const auto promptWith = [prompt](const std::string& fields) {
        std::string text = prompt;
        text.replace(text.find("%s"), 2, fields);
        return text;
    };
    // Holds two mistakes at once, no present arrow and a scale of 0. Two rows use it, each
    // expecting one of the two messages, so the check may not stop at the first.
    const std::string noArrow = promptWith(R"("scaleFactor": 0)");
    // The left arrow is present, which satisfies the rule about having an arrow, so what remains
    // to report is its missing action list.
    const std::string noList = promptWith(R"("source": 1, "leftArrow": {"isPresent": true})");
    // The c_str() pointers below point into noArrow and noList, which are named locals so that
    // they live until the rows have been checked.
    const DemoMistake rows[] = {
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionSaveHandle", "saveHandling": 3,
            "selectSaveType": 1, "customLabel": true, "varID": 0}]})",
         "$.actions[0](ActionSaveHandle).varID: expected a global String variable, variable 0 is of another type"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionSaveHandle", "selectSaveType": 2,
            "slotVarID": 77}]})",
         "$.actions[0](ActionSaveHandle).slotVarID: expected the ID of a global Integer variable, got 77"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionSaveHandle", "menuName": "Saves"}]})",
         "$.actions[0](ActionSaveHandle).elementName: expected the menu and its list element both named (or neither)"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionSaveHandle", "doSelectiveLoad": true,
            "selectiveLoad": {"loadInventory": false}}]})",
         "$.actions[0](ActionSaveHandle).selectiveLoad: every load restores all parts of a save"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionManageSaves", "manageSaveType": 1,
            "varID": 5}]})",
         "$.actions[0](ActionManageSaves).varID: expected a global String variable, variable 5 is of another type"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionSaveCheck", "saveCheck": 5,
            "profileVarID": 12}]})",
         "$.actions[0](ActionSaveCheck).profileVarID: expected the ID of a global String variable, got 12"},
        {"resources/SaveRow.json", "",
         R"({"kind": "ActionListAsset", "actions": [{"type": "ActionManageSaves", "menuName": "Pause",
            "elementName": "Resume"}]})",
         "$.actions[0](ActionManageSaves).elementName: expected the title of a MenuSavesList of menu 'Pause', got "
         "'Resume'"},
        {"resources/MenuManager.json", R"("elements": [)",
         R"("elements": [{"type": "MenuSavesList", "ID": 9, "title": "Slots", "maxSlots": 0, "autoHandle": false},)",
         "(MenuSavesList).maxSlots: expected at least 1 slot, got 0"},
        {"resources/MenuManager.json", R"("elements": [)",
         R"("elements": [{"type": "MenuSavesList", "ID": 9, "title": "Slots", "maxSlots": 0, "autoHandle": false},)",
         "(MenuSavesList).actionListOnSave: expected the list a tap runs"},
        {"resources/MenuManager.json", R"("elements": [)",
         R"("elements": [{"type": "MenuProfilesList", "ID": 9, "title": "Who", "fixedOption": true, "optionToShow": 50},)",
         "(MenuProfilesList).optionToShow: expected an ID from 0 to 49, got 50"},
        {"scenes/Study.scene.json", R"({"name": "Drawer", )", noArrow.c_str(),
         "upArrow.isPresent: expected at least one present arrow"},
        {"scenes/Study.scene.json", R"({"name": "Drawer", )", noArrow.c_str(), "scaleFactor: expected a number above 0"},
        {"scenes/Study.scene.json", R"({"name": "Drawer", )", noList.c_str(),
         "leftArrow.linkedActionList: expected the action-list asset this arrow runs"},
    };
    ExpectEachReported(rows);
}

}  // namespace
}  // namespace Kelv::test
