// What `kelvarium check` reports about the props' data: lists that must agree, values a piece
// cannot take, references a prop cannot work without.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"
#include "game/props/PropsTypes.h"
#include "game/puzzles/PuzzlesTypes.h"

namespace {

using testing::HasSubstr;

// Wraps one component in a scene where it is always objects[0](Prop).components[0], which the
// expected paths rely on. A and B are there to be referred to: A has no components, B has a
// RectTransform.
std::string Scene(const std::string& component) {
    return R"({"objects": [{"name": "Prop", "components": [)" + component + R"(]},
                {"name": "A"}, {"name": "B", "components": [{"type": "RectTransform"}]}]})";
}

// Each faulty component breaks a single rule, so the check must return one problem, at the right
// path and with the right words.
TEST(PropsDataTest, CheckReportsMistakesWithTheirPath) {
    // The checker finds component types by name, so the types used in the cases have to be
    // registered before a scene is checked.
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    RegisterPuzzlesTypes();
    RegisterPropsTypes();
    engine::loader::GameFolder game(KELV_SOURCE_DIR "/games/demo");

    struct Case {
        const char* component;
        const char* path;  // "" for a clean component
        const char* message;
    };
    // Some limits are derived from other fields. With maxCount 2 a value can be 0, 1 or 2, so
    // SantaController needs three angles and two are refused; with maxCount 1 an answer of 2 lies
    // outside 0..1. The clean last row has three answers for five _nums, so those two lists may
    // differ in length there.
    const Case cases[] = {
        {R"({"type": "ChairSwitch", "maxCount": 2, "_nums": [0, 0], "_x": [null]})",
         "$.objects[0](Prop).components[0](ChairSwitch)._x", "expected one entry per entry of _nums (2), got 1"},
        {R"({"type": "RabitController", "maxCount": 1, "_nums": [0], "_answer": [2], "_rabits": [null]})",
         "$.objects[0](Prop).components[0](RabitController)._answer[0]", "expected a value 0..1"},
        {R"({"type": "SantaController", "maxCount": 2, "_nums": [0], "_arrows": [null], "_angles": [0, 90]})",
         "$.objects[0](Prop).components[0](SantaController)._angles", "one angle per value 0..maxCount (3), got 2"},
        {R"({"type": "MoguraController", "_nums": [0, 0, 0], "_moguras": [null, null, null], "_keyObj": {"object": "B"}})",
         "$.objects[0](Prop).components[0](MoguraController)._moguras", "at least 5 moles"},
        {R"({"type": "SpriteSwap", "_nums": [1, 2], "_sprites": ["sprites/key.png"]})",
         "$.objects[0](Prop).components[0](SpriteSwap)._sprites", "per entry of _nums (2), got 1"},
        {R"({"type": "RotateAnimation", "EaseType": 40})", "$.objects[0](Prop).components[0](RotateAnimation).EaseType",
         "easing curve 0..31"},
        {R"({"type": "TyouMove", "_duration": 0})", "$.objects[0](Prop).components[0](TyouMove)._duration",
         "above 0 seconds"},
        {R"({"type": "SwipeGesture", "direction": 7})", "$.objects[0](Prop).components[0](SwipeGesture).direction",
         "expected a direction"},
        {R"({"type": "MoguraController", "_nums": [0, 0, 0, 0, 0], "_answer": [1, 0, 1],
             "_moguras": [{"object": "A"}, {"object": "A"}, {"object": "A"}, {"object": "A"}, {"object": "B"}],
             "_keyObj": {"object": "B"}, "_getItem": {"asset": "KeySound"}})",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto problems = game.CheckSceneText(Scene(c.component));
        // Looks at the first character because comparing two const char* with == would compare
        // addresses, not text.
        if (*c.path == '\0') {
            EXPECT_TRUE(problems.empty()) << engine::loader::FormatProblems(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << engine::loader::FormatProblems(problems);
        EXPECT_EQ(problems[0].path, c.path);
        // Only part of the message is matched, so wording around it can change without touching
        // the table.
        EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    }
}

}  // namespace
