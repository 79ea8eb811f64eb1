// Mistakes in inventory data are reported by check with their file, JSON path and what was
// expected: one row per mistake, each a single change to a copy of the demo.

#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace {

using Kelv::test::BrokenDemo;
using Kelv::test::DemoMistake;
using Kelv::test::ExpectEachReported;

TEST(InventoryChecks, MistakesInItemsRecipesContainersAndActionsNameTheirPlace) {
    // A row holds the file, the text to find, its replacement and the expected report. The text to
    // find is quoted from the demo with its line breaks and indentation, so reformatting the demo
    // there means updating the row. The expected report may start at the full path or at a later
    // part of it. In the first row the String's ID 3 becomes 2, which an earlier item has, and the
    // later item at index 2 is the one named. Both recipe rows give the result ID 9, which no item
    // has; the first also has the unknown ingredient 8 and expects that one, so a bad result must
    // not hide it.
    const DemoMistake rows[] = {
        {"resources/InventoryManager.json", "\"label\": \"String\",\n      \"id\": 3",
         "\"label\": \"String\",\n      \"id\": 2",
         "$.items[2].id: the item ID 2 is used twice (expected an ID unique among the items)"},
        {"resources/InventoryManager.json", "\"combineID\": [3]", "\"combineID\": [7]",
         "$.items[1].combineID[0]: no inventory item has the ID 7 (expected an ID of the InventoryManager's items)"},
        {"resources/InventoryManager.json", "\"combineActionList\": [{\"asset\": \"TieMagnetToString\"}]",
         "\"combineActionList\": []", "$.items[1].combineActionList: has 0 entries (expected one per combineID, 1)"},
        {"resources/InventoryManager.json", "\"unhandledCombine\"",
         "\"recipes\": [{\"resultID\": 9, \"ingredients\": [{\"itemID\": 2}, {\"itemID\": 8}]}],\n  "
         "\"unhandledCombine\"",
         "$.recipes[0].ingredients[1].itemID: no inventory item has the ID 8"},
        {"resources/InventoryManager.json", "\"unhandledCombine\"",
         "\"recipes\": [{\"resultID\": 9, \"ingredients\": [{\"itemID\": 2}]}],\n  \"unhandledCombine\"",
         "$.recipes[0].resultID: no inventory item has the ID 9"},
        {"resources/MenuManager.json", "\"elements\": [", "\"elements\": [{\"type\": \"MenuCrafting\", \"maxSlots\": 0}, ",
         "maxSlots: expected at least 1 grid slot, got 0"},
        {"resources/TakeKey.json", "{\"type\": \"ActionInventorySet\", \"invID\": 1}",
         "{\"type\": \"ActionInventorySet\", \"invID\": 11}", "invID: no inventory item has the ID 11"},
        {"scenes/Study.scene.json", "{\"linkedID\": 2, \"count\": 1, \"id\": 0}",
         "{\"linkedID\": 12, \"count\": 1, \"id\": 0}", "items[0].linkedID: no inventory item has the ID 12"},
        {"scenes/Study.scene.json", "\"invButtons\": [{\"invID\": 4,", "\"invButtons\": [{\"invID\": 40,",
         "invButtons[0].invID: no inventory item has the ID 40"},
        {"scenes/Study.scene.json", "\"containerAction\": 2, \"constantID\": 170",
         "\"containerAction\": 2, \"constantID\": 171", "constantID: no object of this scene has the constant ID 171"},
    };
    // The array goes in whole, so a new row is tested without any count to adjust.
    ExpectEachReported(rows);
}

}  // namespace
