// The game makers' commands: types, schema and check --json.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Kelvarium(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = Program::Run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Types, OneTypeShowsFieldsDefaultsAndCallableMethods) {
    const Outcome r = Kelvarium({"types", "InputNumber"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("### InputNumber"));
    EXPECT_THAT(r.out, HasSubstr("| `_answer` | list of int |"));
    EXPECT_THAT(r.out, HasSubstr("`Tap(int)`"));
    // Only the type asked for.
    EXPECT_THAT(r.out, Not(HasSubstr("### TapSequence")));
}

TEST(Types, EveryRegisteredKindIsListedAndUnknownNamesFail) {
    const Outcome all = Kelvarium({"types"});
    ASSERT_EQ(all.status, 0);
    for (const char* heading : {"## Component types", "## Asset kinds", "## Record types", "### ActionVarSet",
                                "### ActionListAsset", "### References"}) {
        EXPECT_THAT(all.out, HasSubstr(heading));
    }
    const Outcome unknown = Kelvarium({"types", "NoSuchType"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.err, HasSubstr("no type, record or enum named 'NoSuchType'"));
}

TEST(Schema, WritesTheThreeFilesOrPrintsOne) {
    const Outcome scene = Kelvarium({"schema", "scene"});
    ASSERT_EQ(scene.status, 0) << scene.err;
    EXPECT_THAT(scene.out, HasSubstr(R"("$id": "urn:kelvarium:schema:scene")"));
    EXPECT_THAT(scene.out, HasSubstr(R"("component.InputNumber")"));
    // A described enum is offered by name and by number.
    EXPECT_THAT(scene.out, HasSubstr(R"("Visible",)"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"schema"}, {"schema", "nope"}, {"schema", "scene", "--out", "/tmp/x"}}) {
        EXPECT_EQ(Kelvarium(args).status, 2) << args.size();
    }
}

}  // namespace
}  // namespace app
