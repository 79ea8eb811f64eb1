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

// A copy of the demo and its base folder, with one change made to one file.
class BrokenDemo {
public:
    BrokenDemo() {
        std::string pattern = (fs::temp_directory_path() / "kelv-elements-XXXXXX").string();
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

TEST(ElementChecks, MistakesInElementAndConversationDataAreReportedWithTheirPath) {
    struct Row {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const char* menus = "resources/MenuManager.json";
    const char* study = "scenes/Study.scene.json";
    const Row rows[] = {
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        BrokenDemo demo;
        ASSERT_TRUE(demo.Replace(row.file, row.from, row.to));
        const std::string problems = demo.Problems();
        EXPECT_NE(problems.find(row.expected), std::string::npos) << problems;
    }
}

}  // namespace
