/*
 * Replay scripts are tested in two stages: script text is parsed into a ReplayScript whose calls
 * hold their arguments, or into a list of errors with line numbers, and RunReplayScript then plays
 * the calls through a HeadlessWorld's driver. A run returns 0 or 1 and writes what failed to a
 * stream. Parsing needs no world, while the run tests build one first and create the objects and
 * log lines that the commands look at. Commands come from a registry shared by parser and tests,
 * so a command registered in a test can be parsed right after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/headless/ReplayScript.h"

namespace engine {
namespace {

// One malformed line and a part of the error it must give. The message is searched for as a
// substring, so a row may leave out the tail, such as the usage text or an upper limit.
struct BadLine {
    const char* line;
    const char* message;  // expected after "t.replay:2: "
};

// Every malformed line is reported with its own line number; the good first line shows that
// parsing does not stop at the first valid command.
TEST(ReplayParse, MalformedLinesNameTheirLine) {
    // The rows cover unknown names, argument counts, number formats, ranges and quoting. "step 0"
    // and "step 2" lie on either side of the accepted range, above 0 and up to 1. A decimal comma
    // and "nan" must be refused as text that is not a number.
    const BadLine cases[] = {
        {"frobnicate 3", "unknown command 'frobnicate'"},
        {"expect colour Door red", "unknown command 'expect colour'"},
        {"frames", "frames: wrong number of arguments (0 arguments given); usage: frames N"},
        {"frames 2 3", "frames: wrong number of arguments (2 arguments given)"},
        {"frames x", "frames: expected an integer, got 'x'"},
        {"frames 1.5", "frames: expected an integer, got '1.5'"},
        {"frames -1", "frames: N must be 0 to"},
        {"step 0", "step: SECONDS must be above 0"},
        {"step 2", "step: SECONDS must be above 0 and at most 1, got 2"},
        {"seconds 1,5", "seconds: expected a number, got '1,5'"},
        {"seconds nan", "seconds: expected a number, got 'nan'"},
        {"tap", "tap: wrong number of arguments"},
        {"tap -5 10", "tap: X and Y must not be negative"},
        {"expect log", "expect log: wrong number of arguments (0 arguments given); usage: expect log TEXT"},
        {"expect active Door maybe", "expect active: expected true or false, got 'maybe'"},
        {"expect active Door", "expect active: wrong number of arguments"},
        {"expect text Display \"41", "unterminated quote"},
        {"expect text \"A\"B 4", "a blank must follow a closing quote"},
        {"quit now", "quit: wrong number of arguments"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        ReplayScript script;
        std::vector<std::string> errors;
        EXPECT_FALSE(
            ParseReplayScript(std::string("frames 1\n") + c.line + "\nframes 1\n", "t.replay", script, errors));
        ASSERT_EQ(errors.size(), 1u);
        // rfind with start position 0 can match at index 0 alone, so this is a prefix test that
        // does not scan the whole string.
        EXPECT_EQ(errors[0].rfind("t.replay:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST(ReplayParse, ReportsEveryBadLineInOrder) {
    ReplayScript script;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseReplayScript("frames x\n# fine\n\nbogus\nframes 3\nstep -1", "s", script, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("s:1: ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("s:4: ", 0), 0u);
    EXPECT_EQ(errors[2].rfind("s:6: ", 0), 0u);
}

// A line that must parse into exactly one call, with the texts expected for its arguments, quotes
// and escapes already resolved.
struct GoodLine {
    const char* line;
    std::vector<std::string> args;
};

TEST(ReplayParse, WordsQuotesAndComments) {
    // A '#' opens a comment after a blank, but not inside a word ("Item#3") or inside quotes. The
    // last argument takes the rest of the line, so "Canvas/Enter Button" needs no quotes, while a
    // path with a blank that is followed by another argument does. Outer blanks are dropped unless
    // quoted, and "expect text" without a text gets an empty second argument.
    const GoodLine cases[] = {
        {"tap Canvas/Key4   # the four", {"Canvas/Key4"}},
        {"tap 100 250.5", {"100", "250.5"}},
        {"tap Canvas/Enter Button", {"Canvas/Enter Button"}},
        {"expect log Item#3 taken", {"Item#3 taken"}},
        {"expect log \"  padded # kept \"", {"  padded # kept "}},
        {"expect text Canvas/Display \"\"", {"Canvas/Display", ""}},
        {"expect text Canvas/Display", {"Canvas/Display", ""}},
        {"expect text \"Room/Big Box\" it says \"hi\"", {"Room/Big Box", "it says \"hi\""}},
        {"expect text A \"say \\\"x\\\"\"", {"A", "say \"x\""}},
        {"\t expect   active  Door  false  ", {"Door", "false"}},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        ReplayScript script;
        std::vector<std::string> errors;
        // The streamed part is evaluated when the assertion fails, so errors[0] is not touched
        // while the list is empty.
        ASSERT_TRUE(ParseReplayScript(c.line, "t", script, errors)) << errors[0];
        ASSERT_EQ(script.calls.size(), 1u);
        std::vector<std::string> got;
        for (const ReplayValue& v : script.calls[0].args) got.push_back(v.text);
        EXPECT_EQ(got, c.args);
    }
}

TEST(ReplayParse, TapChoosesItsForm) {
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseReplayScript("tap 10 20\ntap Door\ntap 10", "t", script, errors));
    ASSERT_EQ(script.calls.size(), 3u);
    // form is the index of the argument list that matched: 0 for two numbers, 1 for a path.
    EXPECT_EQ(script.calls[0].form, 0u);
    EXPECT_EQ(script.calls[1].form, 1u);
    EXPECT_EQ(script.calls[2].form, 1u);  // one number is a path (an object may be named "10")
}

TEST(ReplayRegistry, AddedCommandParsesAndRuns) {
    int seen = 0;
    ReplayCommand command;
    command.name = "set  counter";  // blanks are normalised
    // A single form of two arguments. Because the second is an Int, the parser fills its integer
    // field, which run reads below instead of converting the text itself.
    command.forms = {{ReplayArg::Word, ReplayArg::Int}};
    command.usage = "set counter NAME N";
    command.run = [&seen](ReplayContext&, const ReplayCall& call) {
        seen = static_cast<int>(call.args[1].integer);
        return ReplayOutcome::Ok();
    };
    std::string error;
    ASSERT_TRUE(RegisterReplayCommand(command, &error)) << error;
    // A name can be taken once: registering the same command again fails and fills the error.
    EXPECT_FALSE(RegisterReplayCommand(command, &error));
    EXPECT_NE(error.find("already registered"), std::string::npos);

    ReplayCommand broken;
    broken.name = "broken";
    // An Int after a Text breaks the rule that Text comes last, so the command is refused at
    // registration and not later, when a script uses it.
    broken.forms = {{ReplayArg::Text, ReplayArg::Int}};
    broken.run = command.run;
    EXPECT_FALSE(RegisterReplayCommand(broken, &error));
    EXPECT_NE(error.find("must come last"), std::string::npos);

    ReplayScript script;
    std::vector<std::string> errors;
    // The script writes the name with one blank although it was registered with two, so this
    // parses through the normalised name.
    ASSERT_TRUE(ParseReplayScript("set counter taps 7", "t", script, errors));
    HeadlessWorld world;
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, world.driver(), out), 0);
    EXPECT_EQ(seen, 7);
}

// A failed expectation stops the run, exits 1 and names the script line with what was found.
TEST(ReplayRun, FailedExpectationNamesItsLine) {
    HeadlessWorld world;
    GameObject::Create("Door")->SetActive(false);
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseReplayScript("frames 2\n\nexpect active Door false\nexpect active Door true\nframes 50",
                                  "door.replay", script, errors));
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, world.driver(), out), 1);
    EXPECT_EQ(out.str(), "door.replay:4: expect active Door true: found false\n");
    EXPECT_EQ(world.driver().framesRun(), 2);  // nothing after the failure ran
}

TEST(ReplayRun, ExpectationMessages) {
    struct Case {
        const char* line;
        const char* output;
    };
    // An empty output stands for a run that succeeds. The screen is 720 wide, so x runs from 0 to
    // below 720 and 720 is the first column outside. "quit" ends the run with success, which is
    // why the expectation after it is not checked.
    const Case cases[] = {
        {"expect active Nowhere true", "t:1: expect active Nowhere true: found no object at 'Nowhere'\n"},
        {"expect text Door 4", "t:1: expect text Door 4: found no Text at 'Door' or in its children\n"},
        {"expect log opened",
         "t:1: expect log opened: found no line contains \"opened\" among 1 lines (last: \"knock\")\n"},
        {"tap 720 10", "t:1: tap 720 10: found a point outside the 720x1280 screen\n"},
        {"tap Nowhere", "t:1: tap Nowhere: found no object at 'Nowhere'\n"},
        {"expect log knock", ""},
        {"quit\nexpect log never", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh world, so the log holds just "knock" and the message can name an
        // exact count of 1 line.
        HeadlessWorld world;
        GameObject::Create("Door");
        Log::Info("knock");
        ReplayScript script;
        std::vector<std::string> errors;
        ASSERT_TRUE(ParseReplayScript(c.line, "t", script, errors));
        std::ostringstream out;
        // The first character of output is the terminating zero when the string is empty, which
        // gives exit code 0, and otherwise 1.
        EXPECT_EQ(RunReplayScript(script, world.driver(), out), *c.output ? 1 : 0);
        EXPECT_EQ(out.str(), c.output);
    }
}

// A failed "expect log" after a huge log line (a whole save file) stays short.
TEST(ReplayRun, AFailedLogExpectationShowsOnlyTheStartOfAHugeLine) {
    HeadlessWorld world;
    // One log line of 1,048,576 characters. The report must stay under 400 and still quote the
    // text that was looked for.
    Log::Info(std::string(1 << 20, 'x'));
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseReplayScript("expect log opened", "t", script, errors));
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, world.driver(), out), 1);
    EXPECT_LT(out.str().size(), 400u) << out.str().substr(0, 400);
    EXPECT_NE(out.str().find("\"opened\""), std::string::npos) << out.str().substr(0, 400);
}

TEST(ReplayRun, SecondsAndStepCountFrames) {
    HeadlessWorld world;
    ReplayScript script;
    std::vector<std::string> errors;
    // At the default step one second is 60 frames. With a step of 0.1, 0.25 seconds is 2.5 steps
    // and is rounded up to 3 frames, and "frames 0" adds none.
    ASSERT_TRUE(ParseReplayScript("seconds 1\nstep 0.1\nseconds 0.25\nframes 0", "t", script, errors));
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, world.driver(), out), 0);
    EXPECT_EQ(world.driver().framesRun(), 60 + 3);
}

TEST(ReplayRun, RestartGoesOnWithTheNewRunsDriver) {
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseReplayScript("frames 3\nrestart\nframes 2\nexpect log fresh", "t", script, errors));
    {
        auto world = std::make_unique<HeadlessWorld>();
        int restarts = 0;
        // Returns the driver that the rest of the script runs on. The driver passed to
        // RunReplayScript dies with the old world, so the runner has to switch to the returned
        // one.
        auto restart = [&](std::string&) -> TestDriver* {
            ++restarts;
            world.reset();  // the old run ends first
            // make_unique builds the new world before the assignment drops the old pointer, so
            // without the reset above two worlds would exist at once.
            world = std::make_unique<HeadlessWorld>();
            Log::Info("fresh");
            return &world->driver();
        };
        std::ostringstream out;
        EXPECT_EQ(RunReplayScript(script, world->driver(), out, restart), 0) << out.str();
        EXPECT_EQ(restarts, 1);
        // The new driver counts from 0: the 3 frames before the restart went with the old world.
        EXPECT_EQ(world->driver().framesRun(), 2);
    }
    // A runner that cannot start the program again fails at the restart's line.
    HeadlessWorld plain;
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, plain.driver(), out), 1);
    EXPECT_EQ(out.str(), "t:2: restart: found this runner cannot start the program again\n");
    EXPECT_EQ(plain.driver().framesRun(), 3);
}

TEST(ReplayRun, FramesAfterTheGameQuitFail) {
    HeadlessWorld world;
    world.driver().OnPhase(FramePhase::Update, [&] { world.engine().RequestQuit(); });
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseReplayScript("frames 1\nframes 1", "t", script, errors));
    std::ostringstream out;
    EXPECT_EQ(RunReplayScript(script, world.driver(), out), 1);
    EXPECT_EQ(out.str(), "t:2: frames 1: found the game has quit (frame 1)\n");
}

}  // namespace
}  // namespace engine
