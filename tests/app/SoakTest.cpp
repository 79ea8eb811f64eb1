/*
 * Checks the soak, which plays a game with seeded random taps and looks for faults. Most tests
 * write a tiny game with OneButtonGame, whose button starts a list of the test's choosing, so each
 * game has one known fault or none. They then call RunOne for a single seed or RunAll for a series
 * with a printed report. The last test goes through Program::Run with the real demo.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "app/RunProgram.h"
#include "app/Soak.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using test::kSource;

// A one-room game whose only thing to tap is a full-screen button running `actions` (JSON).
class OneButtonGame {
public:
    // Writes the game's files at once. The actions text is pasted into the scene unchanged, so it
    // must be a complete JSON array.
    explicit OneButtonGame(const std::string& actions) {
        std::string pattern = (fs::temp_directory_path() / "kelv-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        Write("game.json", R"({"name": "T", "scenes": ["Room"], "firstScene": "Room"})");
        // The button covers the whole canvas and its image has alpha 0, so it is invisible. Its
        // click calls Interact on the Cutscene of the same object.
        Write("scenes/Room.scene.json", R"({"objects": [
          {"template": "GameEngine"},
          {"name": "_Cameras", "children": [{"name": "MainCamera", "tag": "MainCamera",
            "components": [{"type": "Camera"}, {"type": "MainCamera"}]}]},
          {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Everything", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [1, 1, 1, 0]},
              {"type": "Button", "onClick": [{"object": "Canvas/Everything", "component": "Cutscene", "method": "Interact"}]},
              {"type": "Cutscene", "actionListType": 0, "actions": )" +
                                            actions + R"(}
            ]}
          ]}
        ]})");
    }
    ~OneButtonGame() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    SoakOptions Options(int taps) const {
        // The base folder comes from the source tree, as the temporary game has none of its own.
        return {.gameDir = dir, .baseDir = kSource / "games/base", .runs = 1, .taps = taps, .seed = 7};
    }

    fs::path dir;

private:
    void Write(const std::string& name, const std::string& text) const {
        // An ofstream does not create folders, so scenes has to exist before the room is written.
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
};

class SoakTest : public ::testing::Test {
protected:
    // The tests that use Soak directly do not pass through Program::Run, so the types are
    // registered here before each test.
    void SetUp() override { RegisterProgramTypes(); }
};

// Each fault the soak looks for, shown by a game that has it; the clean game passes.
TEST_F(SoakTest, FindsTheFaultOfEachGame) {
    struct Case {
        const char* name;
        const char* actions;
        const char* fault;  // empty: the run is clean
    };
    // A pause of 1 second ends and lets the run go on; one of 1000 seconds keeps the game in its
    // Cutscene state until the soak gives up.
    const Case cases[] = {
        {"clean", R"([{"type": "ActionPause", "timeToPause": 1}])", ""},
        {"stuck", R"([{"type": "ActionPause", "timeToPause": 1000}])", "the game state stayed Cutscene for"},
        {"error", R"([{"type": "ActionComment", "commentText": "boom", "kelvLogType": 3}])",
         "the game logged an error: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneButtonGame game(c.actions);
        const SoakResult r = Soak(game.Options(400)).RunOne(7);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(r.fault, "");
            // A clean run uses up all its taps, and the counts below show that it also saved and
            // loaded on the way.
            EXPECT_EQ(r.steps, 400);
            EXPECT_GT(r.saves, 0);
            EXPECT_GT(r.loads, 0);
        } else {
            // rfind from position 0 can match only at the start, so this tests for a prefix. The
            // fault text goes on after it.
            EXPECT_EQ(r.fault.rfind(c.fault, 0), 0u) << r.fault;
            EXPECT_FALSE(r.lastSteps.empty());
        }
    }
}

// A failing run names its seed and how to play it again; that seed plays the same run.
TEST_F(SoakTest, AFailingRunPrintsItsSeedAndReplaysExactly) {
    OneButtonGame game(R"([{"type": "ActionPause", "timeToPause": 1000}])");
    SoakOptions options = game.Options(200);
    // Options starts at seed 7 and each run takes the next seed, so the second run has seed 8.
    // Both runs get stuck, which gives 0 of 2 clean and the result 1.
    options.runs = 2;
    std::ostringstream out, err;
    EXPECT_EQ(Soak(options).RunAll(out, err), 1);
    EXPECT_NE(out.str().find("run 2/2 seed 8: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("0 of 2 runs clean"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("play it again with: --seed 8 --runs 1"), std::string::npos) << err.str();

    const SoakResult first = Soak(options).RunOne(8);
    const SoakResult again = Soak(options).RunOne(8);
    EXPECT_EQ(again.fault, first.fault);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.lastSteps, first.lastSteps);
    // Another seed must give other steps; otherwise the equal runs above would prove nothing about
    // the seed.
    EXPECT_NE(Soak(options).RunOne(9).lastSteps, first.lastSteps);
}

// The demo soaks clean through the program, and usage errors exit 2.
TEST_F(SoakTest, TheProgramSoaksTheDemo) {
    std::ostringstream out, err;
    const std::string demo = (kSource / "games/demo").string();
    EXPECT_EQ(Program::Run({"soak", demo, "--runs", "2", "--taps", "150", "--seed", "3"}, out, err), 0)
        << out.str() << err.str();
    EXPECT_NE(out.str().find("2 of 2 runs clean"), std::string::npos) << out.str();
    // The first element spells out its type because the loop deduces the element type from it; the
    // plain braces after it are converted to that type.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"soak"}, {"soak", demo, "--runs", "0"}, {"soak", demo, "--seed", "x"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(Program::Run(bad, o, e), 2) << e.str();
    }
}

}  // namespace
}  // namespace app
