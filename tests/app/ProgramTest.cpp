/*
 * Runs the program in-process through Kelvarium and checks the exit status and the text of both
 * output streams. The statuses seen here are 0 for success, 1 for a game with problems or a failed
 * replay, and 2 for bad arguments or a malformed script. Tests that write files do so in a Scratch
 * folder, which also holds the data folder of their runs, so no test reads what another stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/RunProgram.h"
#include "engine/Platform.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::kSource;
using test::Kelvarium;
// kSource is an inline variable defined earlier in this unit, so it is initialised before these
// two constants use it.
const std::string kDemo = (kSource / "games/demo").string();
const std::string kFirstReplay = (kSource / "tests/e2e/study_keypad.replay").string();

// Owns a fresh temporary folder and deletes it with all its contents when the test leaves its
// scope, also after a failed ASSERT.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "kelv-app-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern then holds the real path.
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, as a destructor
        // must not.
        fs::remove_all(dir, ec);
    }
    fs::path operator/(const std::string& name) const { return dir / name; }
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST(Program, UsageErrorsExit2WithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"check"},
        {"check", kDemo, kDemo},
        {"play", "--frames", "0"},
        {"play", "--frames"},
        {"play", "--nope"},
        {"play", "--language", "klingon"},
        {"check", kDemo, "--language", "fr"},
        {"check", kDemo, "--frames", "3"},
        {"replay", kDemo},
        {"replay", kDemo, "/no/such/script.replay"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        test::RunResult r = Kelvarium(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Needed for the next check: with empty text, find gives npos and size() - 1 wraps round
        // to the same value, so the two would compare equal.
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, which means exactly one line. For "bad\n"
        // both sides are 3.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(Program, HelpForEveryCommand) {
    for (const char* command : {"play", "check", "replay"}) {
        test::RunResult r = Kelvarium({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find(std::string("usage: kelvarium ") + command), std::string::npos) << r.out;
    }
    EXPECT_NE(Kelvarium({"replay", "--help"}).out.find("expect active PATH true|false"), std::string::npos);
    EXPECT_EQ(Kelvarium({"--help"}).status, 0);
}

TEST(Program, CheckTheDemoIsClean) {
    test::RunResult r = Kelvarium({"check", kDemo});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("no problems"), std::string::npos);
}

// A broken copy of the demo: each problem is listed with its file and JSON path, exit 1.
TEST(Program, CheckABrokenCopyNamesFileAndPath) {
    Scratch scratch;
    fs::copy(kSource / "games/demo", scratch / "demo", fs::copy_options::recursive);
    // The base folder is copied next to the demo, to keep the layout the two have under games.
    fs::copy(kSource / "games/base", scratch / "base", fs::copy_options::recursive);
    const fs::path scene = scratch / "demo/scenes/Study.scene.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string json = text.str();
    const std::string good = "\"fontSize\": 56";
    // Without a match, replace would get npos as its position and throw; the ASSERT gives a
    // readable failure instead.
    ASSERT_NE(json.find(good), std::string::npos);
    // Only the first match is changed, from a number to a string, so the check has one problem to
    // report.
    json.replace(json.find(good), good.size(), "\"fontSize\": \"big\"");
    std::ofstream(scene) << json;

    test::RunResult r = Kelvarium({"check", (scratch / "demo").string()});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The searches for the JSON path and the field start at this position, so they must come after
    // the file name in the report.
    const std::size_t at = r.out.find("scenes/Study.scene.json:");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": $.objects[", at), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(Text).fontSize: ", at), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 problem"), std::string::npos) << r.out;

    // A game with problems is not started either.
    test::RunResult play =
        Kelvarium({"play", (scratch / "demo").string(), "--headless", "--data-dir", (scratch / "data").string()});
    EXPECT_EQ(play.status, 1);
    // Here the problem goes to the error stream, while check lists it on the normal output.
    EXPECT_NE(play.err.find("fontSize"), std::string::npos) << play.err;
}

TEST(Program, PlayRunsTheDemoHeadless) {
    Scratch scratch;
    test::RunResult r = Kelvarium({"play", kDemo, "--frames", "5", "--headless", "--data-dir", (scratch / "data").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(scratch / "data"));
}

TEST(Program, LanguageOptionSetsTheSystemLanguageForTheRun) {
    Scratch scratch;
    test::RunResult r = Kelvarium({"play", kDemo, "--frames", "1", "--headless", "--language", "ja_JP", "--data-dir",
                          (scratch / "data").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(engine::SystemLanguage(), "Japanese");
    // The language outlives the run, as the line above relies on, so it is reset for the tests
    // that follow in this process.
    engine::SetSystemLanguage("");
}

TEST(Program, ReplayPassesAndIsDeterministic) {
    Scratch scratch;
    // Separate data folders: a second run in the same folder reads the options the first stored.
    test::RunResult first = Kelvarium({"replay", kDemo, kFirstReplay, "--data-dir", (scratch / "data1").string()});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    test::RunResult second = Kelvarium({"replay", kDemo, kFirstReplay, "--data-dir", (scratch / "data2").string()});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    // Two runs that both did nothing would also match; this line of the story shows that the
    // replay got as far as opening the safe.
    EXPECT_NE(first.out.find("The safe swings open."), std::string::npos) << first.out;
}

TEST(Program, ReplayFailureNamesTheLine) {
    Scratch scratch;
    const std::string script = scratch.Write("wrong.replay",
                                             "tap Canvas/Room/SafeClosed\n"
                                             "tap Canvas/KeypadCloseup/Key4\n"
                                             "expect text Canvas/KeypadCloseup/Display 0005\n"
                                             "tap Canvas/KeypadCloseup/Key1\n");
    test::RunResult r = Kelvarium({"replay", kDemo, script, "--data-dir", (scratch / "data").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(script + ":3: expect text Canvas/KeypadCloseup/Display 0005: found \"0004\"\n"),
              std::string::npos)
        << r.err;
}

TEST(Program, MalformedReplayRunsNothing) {
    Scratch scratch;
    const std::string script = scratch.Write("bad.replay", "tap Canvas/Room/SafeClosed\nframes many\n\nwait 3\n");
    test::RunResult r = Kelvarium({"replay", kDemo, script, "--data-dir", (scratch / "data").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(script + ":2: frames: expected an integer, got 'many'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(script + ":4: unknown command 'wait'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(scratch / "data"));
}

}  // namespace
}  // namespace app
