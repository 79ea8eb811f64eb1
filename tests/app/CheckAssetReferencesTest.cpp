// A check builds the game's assets, so rules see which asset a field names, and it notes which
// fields name scene objects: an arrow prompt that names its lists passes, whether they are assets
// or lists in the scene, and one that lacks a list is reported.

#include <gtest/gtest.h>

#include <string>

#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

TEST(CheckAssetReferences, RulesSeeTheAssetsThatFieldsName) {
    const std::string rightList = R"("linkedActionList": {"asset": "StudyViewNext"}, )";
    struct Row {
        const char* from;
        const char* to;
        bool reported;
    };
    const Row rows[] = {
        {"", "", false},
        {rightList.c_str(), "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        BrokenDemo demo;
        if (*row.from) {
            ASSERT_TRUE(demo.Replace("scenes/Study.scene.json", row.from, row.to));
        }
        const std::string problems = demo.Problems();
        const bool reported =
            problems.find("rightArrow.linkedActionList: expected the action-list asset this arrow runs") != std::string::npos;
        EXPECT_EQ(reported, row.reported) << problems;
        if (!row.reported) {
            EXPECT_EQ(problems, "");
        }
    }
}

TEST(CheckAssetReferences, RulesSeeTheSceneListsThatFieldsName) {
    const std::string prompt = R"({"type": "ArrowPrompt", "source": 1,)";
    const std::string inScene = R"({"type": "ArrowPrompt", "source": 0,)";
    const std::string leftList = R"("linkedActionList": {"asset": "StudyViewPrevious"})";
    const std::string rightList = R"("linkedActionList": {"asset": "StudyViewNext"})";
    const std::string sceneList = R"("linkedCutscene": {"object": "Speech/OnStart", "component": "Cutscene"})";
    struct Row {
        const char* label;
        bool rightNamed;
    };
    for (const Row row : {Row{"both arrows name a scene list", true}, Row{"the right arrow names none", false}}) {
        SCOPED_TRACE(row.label);
        BrokenDemo demo;
        ASSERT_TRUE(demo.Replace("scenes/Study.scene.json", prompt, inScene));
        ASSERT_TRUE(demo.Replace("scenes/Study.scene.json", leftList, sceneList));
        ASSERT_TRUE(demo.Replace("scenes/Study.scene.json", rightList + ", ", row.rightNamed ? sceneList + ", " : ""));
        const std::string problems = demo.Problems();
        EXPECT_EQ(problems.find("leftArrow.linkedCutscene"), std::string::npos) << problems;
        const bool reported =
            problems.find("rightArrow.linkedCutscene: expected the scene list this arrow runs") != std::string::npos;
        EXPECT_EQ(reported, !row.rightNamed) << problems;
    }
}

}  // namespace
}  // namespace Kelv::test
