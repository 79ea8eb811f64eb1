// Mistakes in menu data are reported by check with their file, JSON path and what was expected:
// one row per mistake, each a single change to a copy of the demo.

#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

TEST(MenuChecks, MistakesInMenusAndMenuActionsNameTheirPlace) {
    struct Row {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const char* manager = "resources/MenuManager.json";
    // The text to replace has to match the demo's JSON exactly, spacing included. The NewGame rows
    // put a new action in front of ActionEndGame and repeat its opening text, so the file stays
    // valid JSON and the mistake sits at actions[0].
    const Row rows[] = {
        {manager, "\"switchMenuTitle\": \"Pause\"", "\"switchMenuTitle\": \"Paws\"",
         "$.menus[0].elements[0](MenuButton).switchMenuTitle: expected the title of a menu of the menu "
         "manager, got 'Paws'"},
        {manager, "\"appearType\": \"OnInputKey\"", "\"appearType\": 33", "$.menus[1].appearType"},
        {manager, "\"id\": 2,", "\"id\": 1,",
         "$.menus[2].id: expected a menu ID unique in the menu manager, got 1 twice"},
        {manager, "\"titleMenu\": \"Title\"", "\"titleMenu\": \"Titel\"",
         "$.titleMenu: expected the title of a menu of the menu manager, got 'Titel'"},
        {manager, "\"graphic\": {\"texture\": \"sprites/safe_closed.png\"}",
         "\"graphic\": {\"texture\": \"sprites/safe_closed.png\", \"isAnimated\": true, \"numCols\": 0}",
         "$.menus[8].elements[1](MenuGraphic).graphic.numCols: expected at least 1 column, got 0"},
        {manager, "\"toggleKey\": \"Back\",", "",
         "$.menus[1].toggleKey: expected the named input that toggles this OnInputKey menu"},
        {"resources/NewGame.json", "{\"type\": \"ActionEndGame\"",
         "{\"type\": \"ActionMenuState\", \"menuToChange\": \"Pause\", \"changeType\": \"HideMenuElement\", "
         "\"elementToChange\": \"Resum\"},\n    {\"type\": \"ActionEndGame\"",
         "$.actions[0](ActionMenuState).elementToChange: expected the title of an element of menu 'Pause', got "
         "'Resum'"},
        {"resources/NewGame.json", "{\"type\": \"ActionEndGame\"",
         "{\"type\": \"ActionMenuState\", \"menuToChange\": \"HUD\"},\n    {\"type\": \"ActionEndGame\"",
         "$.actions[0](ActionMenuState).changeType: expected a menu that is turned on by hand"},
        {"resources/NewGame.json", "{\"type\": \"ActionEndGame\"",
         "{\"type\": \"ActionMenuSlotCheck\", \"menuToCheck\": \"Inventory\"},\n    {\"type\": \"ActionEndGame\"",
         "$.actions[0](ActionMenuSlotCheck).menuToCheck: expected the title of a menu of the menu manager, got "
         "'Inventory'"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh copy, so one row's mistake can't show up in the problems of the
        // next.
        BrokenDemo demo;
        // If the demo changes and the text is no longer found, the test stops here and prints it.
        // Otherwise the row would go on to search the problems of unchanged data.
        ASSERT_TRUE(demo.Replace(row.file, row.from, row.to)) << row.from;
        const std::string problems = demo.Problems();
        // The expected text only has to occur somewhere in the output. A row may therefore give
        // just the path, as the appearType row does, and a change that causes further problems
        // still passes.
        EXPECT_NE(problems.find(row.expected), std::string::npos) << row.expected << "\n--- got:\n" << problems;
    }
}

}  // namespace
}  // namespace Kelv::test
