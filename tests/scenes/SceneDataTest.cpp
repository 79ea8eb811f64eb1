// What `kelvarium check` reports about scene attributes and the actions that read them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"

namespace {

using testing::HasSubstr;

// Builds small scene texts around one SceneSettings and one Cutscene, then passes them to the game
// folder's checker and compares the problems found. The two arguments are JSON fragments placed
// inside the attribute and action arrays, so an empty string gives an empty array. The order of
// the components matters, because the expected paths name them by index.
std::string Scene(const std::string& attributes, const std::string& action) {
    return R"({"objects": [{"name": "GameEngine", "components": [{"type": "SceneSettings", "attributes": [)" +
           attributes + R"(]}, {"type": "Cutscene", "actions": [)" + action + "]}]}]}";
}

TEST(SceneDataTest, CheckReportsAttributeMistakesWithTheirPath) {
    // Both sets of types are registered before the checker is given scenes that use them.
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    engine::loader::GameFolder game(KELV_SOURCE_DIR "/games/demo");
    const std::string settings = "$.objects[0](GameEngine).components[0](SceneSettings).";
    const std::string lit = R"({"id": 1, "type": 0, "val": 1})";
    const std::string check = R"({"type": "ActionSceneCheckAttribute", "attributeID": )";
    struct Case {
        std::string scene;
        std::string path;  // "" for clean data
        const char* message;
    };
    // Among the faulty rows, a value of 2 fails with two popUps because only 0 and 1 can select
    // one. An attributeID of 1 finds its attribute, and -1 is accepted as no choice made.
    const Case cases[] = {
        {Scene(lit + ", " + R"({"id": 1, "type": 1})", ""), settings + "attributes[1].id", "is used twice"},
        {Scene(R"({"id": -2})", ""), settings + "attributes[0].id", "expected an attribute ID of 0 or more"},
        {Scene(R"({"id": 2, "type": 4, "val": 2, "popUps": ["Off", "On"]})", ""), settings + "attributes[0].val",
         "one of the 2 popUps, got 2"},
        {Scene(lit, check + "5}"), "$.objects[0](GameEngine).components[1](Cutscene).actions[0](ActionSceneCheckAttribute).attributeID", "no scene attribute has the ID 5"},
        {Scene(lit, check + "1}"), "", ""},
        {Scene(lit, check + "-1}"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto problems = game.CheckSceneText(c.scene);
        if (c.path.empty()) {
            EXPECT_TRUE(problems.empty()) << engine::loader::FormatProblems(problems);
            continue;
        }
        // Exactly one problem is required, so a mistake may not set off further reports. The
        // assertion also protects the access to the first element.
        ASSERT_EQ(problems.size(), 1u) << engine::loader::FormatProblems(problems);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    }
}

}  // namespace
