// What `kelvarium check` reports about "Animate" actions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"

namespace {

using testing::HasSubstr;

// Each row is put into a scene with a single action and run through CheckSceneText. A row with an
// empty field must give no problem, and any other row exactly one, at that field.
TEST(AnimationChecks, EveryEngineIsKnownAndMistakesNameTheirField) {
    // Both registrations come before the checks, which need to know the types named in the scene
    // text.
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    engine::loader::GameFolder game(KELV_SOURCE_DIR "/games/demo");
    // The scene built below holds one object, one component and one action, so each index is 0 and
    // a row only has to append its field name.
    const std::string at = "$.objects[0](Lists).components[0](Cutscene).actions[0](ActionAnim).";
    struct Case {
        std::string fields;
        std::string field;  // "" for clean data
        const char* message;
    };
    const Case cases[] = {
        {R"("clip2D": "Open")", "", ""},  // Legacy, the default
        {R"("animationEngine": 1, "clip2D": "Open", "wrapMode2D": 2)", "", ""},
        {R"("animationEngine": 4, "clip2D": "Open")", "", ""},
        {R"("animationEngine": 3, "methodAnimator": 2, "shapeKey": 1)", "", ""},
        {R"("animationEngine": 5, "customClassName": "AnimEngine_Mine")", "customClassName",
         "no animation engine \"AnimEngine_Mine\""},
        {R"("animationEngine": 0)", "clip2D", "expected the name of the state to play"},
        {R"("animationEngine": 2, "method": 2, "clip2D": "Open")", "method",
         "blend shapes are not available for 2D animation"},
        {R"("animationEngine": 0, "method": 2, "shapeKey": -1)", "shapeKey", "expected the ID of a blend-shape key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The fields are spliced in as raw JSON after the type, so a row must have no trailing
        // comma.
        const std::string scene = R"({"objects": [{"name": "Lists", "components": [{"type": "Cutscene", "actions": [)"
                                  R"({"type": "ActionAnim", )" + c.fields + "}]}]}]}";
        const auto problems = game.CheckSceneText(scene);
        if (c.field.empty()) {
            EXPECT_TRUE(problems.empty()) << engine::loader::FormatProblems(problems);
            continue;
        }
        // The lines below read problems[0], so any other count ends the whole test here, including
        // the rows that follow.
        ASSERT_EQ(problems.size(), 1u) << engine::loader::FormatProblems(problems);
        EXPECT_EQ(problems[0].path, at + c.field);
        EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    }
}

}  // namespace
