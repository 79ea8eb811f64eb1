// A check builds the game's assets, so rules see which asset a field names: an arrow prompt that
// names its lists passes, one that lacks a list is reported.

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

}  // namespace
}  // namespace Kelv::test
