// What `kelvarium check` reports about sound data: values out of range, track IDs the settings
// lack, line-ID lists that do not match, snapshots of another mixer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"

namespace {

using testing::HasSubstr;

// Wraps one component in a scene with a single object. The AudioSource comes first, so the
// component under test has index 1, which the expected paths rely on.
std::string Scene(const std::string& component) {
    return R"({"objects": [{"name": "Thing", "components": [{"type": "AudioSource"}, )" + component + R"(]}]})";
}

// A problem's path without the object and type names the report adds after each index.
std::string Indexes(const std::string& path) {
    // Copies only what lies outside round brackets. The opening bracket raises the depth before
    // the test and the closing one lowers it after, so both are dropped along with their content:
    // "objects[0](Thing).x" becomes "objects[0].x".
    std::string out;
    int depth = 0;
    for (char c : path) {
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')') --depth;
    }
    return out;
}

// A cutscene holding one action, which therefore has index 0 in the reported paths.
std::string List(const std::string& action) { return R"({"type": "Cutscene", "actions": [)" + action + "]}"; }

TEST(SoundDataTest, CheckReportsMistakesWithTheirPath) {
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    // The demo game supplies the settings that track IDs are checked against; the rows below
    // depend on its having music track 1 but neither music track 7 nor ambience track 3.
    engine::loader::GameFolder game(KELV_SOURCE_DIR "/games/demo");
    const std::string action = "$.objects[0].components[1].actions[0].";
    struct Case {
        std::string component;
        std::string path;  // "" for clean data
        const char* message;
    };
    // Rows with a path expect exactly one problem there. Inside the raw strings \n stays two
    // characters, which JSON then reads as a line break, so three lines of speech need two IDs and
    // two lines need one. Track 99 passes with musicAction 1 although 7 fails by default, so the
    // ID is checked only for some actions. The snapshot action needs a snapshot by default, but a
    // mixer once numSnapshots is 2.
    const Case cases[] = {
        {R"({"type": "Sound", "soundType": 5})", "$.objects[0].components[1].soundType", "expected a sound type"},
        {List(R"({"type": "ActionSound", "soundAction": 9})"), action + "soundAction", "expected an action 0 (Play)"},
        {List(R"({"type": "ActionSound", "fadeTime": -1})"), action + "fadeTime", "0 or more seconds"},
        {List(R"({"type": "ActionMusic", "trackID": 7})"), action + "trackID", "one of the settings' musicStorages"},
        {List(R"({"type": "ActionAmbience", "trackID": 3, "musicAction": 2})"), action + "trackID", "ambienceStorages"},
        {List(R"({"type": "ActionSpeech", "messageText": "One\nTwo\nThree", "multiLineIDs": [4]})"),
         action + "multiLineIDs", "one line ID per line after the first (2), got 1"},
        {List(R"({"type": "ActionSpeechStop", "speechMenuLimit": 3})"), action + "speechMenuLimit", "expected a limit"},
        {List(R"({"type": "ActionMixerSnapshot"})"), action + "snapshot", "expected a mixer snapshot"},
        {List(R"({"type": "ActionMixerSnapshot", "numSnapshots": 2})"), action + "audioMixer", "expected the mixer"},
        {List(R"({"type": "ActionMusic", "trackID": 1, "musicAction": 2, "fadeTime": 1})"), "", ""},
        {List(R"({"type": "ActionMusic", "trackID": 99, "musicAction": 1})"), "", ""},
        {List(R"({"type": "ActionSpeech", "messageText": "One\nTwo", "multiLineIDs": [4]})"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto problems = game.CheckSceneText(Scene(c.component));
        if (c.path.empty()) {
            EXPECT_TRUE(problems.empty()) << engine::loader::FormatProblems(problems);
            continue;
        }
        // Stops the test on a wrong count, since the lines below read the first problem.
        ASSERT_EQ(problems.size(), 1u) << engine::loader::FormatProblems(problems);
        EXPECT_EQ(Indexes(problems[0].path), c.path);
        EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    }
}

}  // namespace
