// Mistakes in inventory data are reported by check with their file, JSON path and what was
// expected: one row per mistake, each a single change to a copy of the demo.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "engine/loader/GameFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KELV_SOURCE_DIR;

std::string ReadFile(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// A copy of the demo and its base folder with one text replaced in one file.
class BrokenDemo {
public:
    BrokenDemo() {
        std::string pattern = (fs::temp_directory_path() / "kelv-inventory-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir = pattern;
        fs::copy(kSource / "games/demo", dir / "demo", fs::copy_options::recursive);
        fs::copy(kSource / "games/base", dir / "base", fs::copy_options::recursive);
    }
    ~BrokenDemo() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(dir / "demo" / file);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        std::ofstream(dir / "demo" / file) << text;
        return true;
    }
    std::string Problems() {
        app::RegisterProgramTypes();
        engine::loader::GameFolder game(dir / "demo");
        std::string out;
        for (const engine::loader::Problem& p : game.Check()) out += p.ToString() + "\n";
        return out;
    }
    fs::path dir;
};

TEST(InventoryChecks, MistakesInItemsRecipesContainersAndActionsNameTheirPlace) {
    struct Row {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Row rows[] = {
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
        {"resources/TakeKey.json", "{\"type\": \"ActionInventorySet\", \"invID\": 1}",
         "{\"type\": \"ActionInventorySet\", \"invID\": 11}", "invID: no inventory item has the ID 11"},
        {"scenes/Study.scene.json", "{\"linkedID\": 2, \"count\": 1, \"id\": 0}",
         "{\"linkedID\": 12, \"count\": 1, \"id\": 0}", "items[0].linkedID: no inventory item has the ID 12"},
        {"scenes/Study.scene.json", "\"invButtons\": [{\"invID\": 4,", "\"invButtons\": [{\"invID\": 40,",
         "invButtons[0].invID: no inventory item has the ID 40"},
        {"scenes/Study.scene.json", "\"containerAction\": 2, \"constantID\": 170",
         "\"containerAction\": 2, \"constantID\": 171", "constantID: no object of this scene has the constant ID 171"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        BrokenDemo demo;
        ASSERT_TRUE(demo.Replace(row.file, row.from, row.to));
        const std::string problems = demo.Problems();
        EXPECT_NE(problems.find(row.expected), std::string::npos) << problems;
        EXPECT_NE(problems.find(row.file), std::string::npos) << problems;
    }
}

}  // namespace
