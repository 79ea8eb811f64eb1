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
        std::string pattern = (fs::temp_directory_path() / "kelv-checks-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir = pattern;
        fs::copy(kSource / "games/demo", dir / "demo", fs::copy_options::recursive);
        fs::copy(kSource / "games/base", dir / "base", fs::copy_options::recursive);
    }
    ~BrokenDemo() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Replaces the first `from` in the demo's file by `to`; false when it is not there.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(dir / "demo" / file);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        std::ofstream(dir / "demo" / file) << text;
        return true;
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / "demo" / file) << text; }
    std::string Problems() {
        app::RegisterProgramTypes();
        engine::loader::GameFolder game(dir / "demo");
        std::string out;
        for (const engine::loader::Problem& p : game.Check()) out += p.ToString() + "\n";
        return out;
    }
    fs::path dir;
};

TEST(OptionsChecks, MistakesInLanguageAndOptionDataAreReportedWithTheirPath) {
    struct Row {
        const char* file;
        const char* from;  // empty: write `to` as the whole file
        const char* to;
        const char* expected;
    };
    const Row rows[] = {
        {"resources/SpeechManager.json", "\"translationText\": [\"Le coffre veut quatre chiffres.\"]",
         "\"translationText\": []",
         "$.lines[0].translationText: expected one translation per language after the first (1), got 0"},
        {"resources/SpeechManager.json", "{\"lineID\": 1,", "{\"lineID\": 0,",
         "$.lines[1].lineID: expected a line ID of its own, 0 is also the ID of lines[0]"},
        {"resources/SpeechManager.json", "\"languageIsRightToLeft\": [false, false]",
         "\"languageIsRightToLeft\": [false]", "$.languageIsRightToLeft: expected one flag per language (2), got 1"},
        {"scenes/Study.scene.json", "\"lineID\": 0}", "\"lineID\": 99}",
         "lineID: expected the ID of a line of the speech settings, got 99"},
        {"resources/SettingsManager.json", "",
         "{\"kind\": \"SettingsManager\", \"defaultMusicVolume\": 1.5, \"defaultLanguage\": 2}",
         "$.defaultMusicVolume: expected a volume from 0 to 1, got 1.5"},
        {"resources/SettingsManager.json", "", "{\"kind\": \"SettingsManager\", \"defaultLanguage\": 2}",
         "$.defaultLanguage: expected a language 0..1 of the speech settings, got 2"},
        {"resources/SettingsManager.json", "",
         "{\"kind\": \"SettingsManager\", \"volumeControl\": 1, \"musicMixerGroup\": \"Radio\"}",
         "$.musicMixerGroup: expected the name of a group of an audio mixer, got 'Radio'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        BrokenDemo demo;
        if (*row.from) {
            ASSERT_TRUE(demo.Replace(row.file, row.from, row.to));
        } else {
            demo.Write(row.file, row.to);
        }
        const std::string problems = demo.Problems();
        EXPECT_NE(problems.find(row.expected), std::string::npos) << problems;
    }
}

TEST(OptionsChecks, TheDemoIsClean) {
    BrokenDemo demo;
    EXPECT_EQ(demo.Problems(), "");
}

}  // namespace
