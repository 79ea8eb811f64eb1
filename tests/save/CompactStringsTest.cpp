// The hand-built save strings: escaping, value lists, variables, inventories, custom tokens.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GVar.h"
#include "core/GVarList.h"
#include "engine/Engine.h"
#include "save/ConstantID.h"
#include "save/SaveSystem.h"
#include "save/SaveText.h"

namespace Kelv {
namespace {

// Escaping keeps the separators out of stored text, so a reader can split on | and : first and
// turn the escape words back afterwards. The saved form and the loaded form sit in separate
// columns because the loaded text differs from the input when the input already holds an escape
// word.
TEST(SaveTextTest, EscapesPipesThenColonsAndIsNotInjective) {
    struct Case {
        std::string text, saved, loaded;
    } cases[] = {
        {"a|b:c", "a*PIPE*b*COLON*c", "a|b:c"},
        {"", "", ""},
        {"::", "*COLON**COLON*", "::"},
        // Escapes are not themselves escaped: a text already holding one comes back changed.
        {"x*PIPE*y", "x*PIPE*y", "x|y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveText::PrepareStringForSaving(c.text), c.saved) << c.text;
        EXPECT_EQ(SaveText::PrepareStringForLoading(SaveText::PrepareStringForSaving(c.text)), c.loaded) << c.text;
    }
}

TEST(ListStringTest, WritesNumbersInvariantlyAndReadsBadPiecesAsZero) {
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{}), "");
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{3, -1, 17}), "3|-1|17");
    // Floats are written with at most seven significant digits, so 12345678 becomes 1.234568E+07
    // and would read back as 12345680.
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<float>{1.0f, 0.25f, 12345678.0f}), "1|0.25|1.234568E+07");
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<bool>{true, false}), "True|False");
    // Each element is escaped before joining, so the one bare | left in the result is the boundary
    // between the two items.
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<std::string>{"a|b", "c:d"}), "a*PIPE*b|c*COLON*d");

    // An empty string gives no list at all rather than an empty one, so an empty vector written as
    // "" does not come back as an empty vector.
    EXPECT_EQ(ConstantID::StringToIntArray(""), std::nullopt);
    // A trailing | opens one more, empty piece. Bad and empty pieces are kept as 0 instead of
    // being dropped, so the remaining numbers hold their positions.
    EXPECT_EQ(ConstantID::StringToIntArray("3|x|-4|"), (std::vector<int>{3, 0, -4, 0}));
    // A single number from a decimal-comma device still reads.
    EXPECT_EQ(ConstantID::StringToFloatArray("0.5|1,25|?"), (std::vector<float>{0.5f, 1.25f, 0.0f}));
    EXPECT_EQ(ConstantID::StringToBoolArray("True|False|1"), (std::vector<bool>{true, false, true}));
    // The split comes before the unescaping. In the other order "a*PIPE*b|" would fall into three
    // pieces instead of "a|b" and "".
    EXPECT_EQ(ConstantID::StringToStringArray("a*PIPE*b|"), (std::vector<std::string>{"a|b", ""}));
}

// GoogleTest builds a new fixture for each test, so each one runs with its own engine.
class VariableStringTest : public ::testing::Test {
protected:
    engine::Engine engine;

    static GVar Var(int id, VariableType type) { return GVar(id, type); }
};

TEST_F(VariableStringTest, WritesEveryTypeAndOnlyTheLinkAsked) {
    GVarList vars;
    vars.Add(Var(3, VariableType::Boolean)).val = 1;
    vars.Add(Var(4, VariableType::Integer)).val = -2;
    GVar& text = vars.Add(Var(7, VariableType::String));
    text.textVal = "a|b";
    // A string variable takes a third part, its line ID, after the escaped text; -1 is the value
    // of one that was never given an ID.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Global), "3:1|4:-2|7:a*PIPE*b:-1");

    GVar& linked = vars.Add(Var(9, VariableType::Float));
    linked.link = VarLink::OptionsData;
    linked.floatVal = 0.5f;
    // With the flag set, just the options-linked variable is written; the global call below with
    // the flag off leaves that same variable out.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, true, VariableLocation::Global), "9:0.5");
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Global), "3:1|4:-2|7:a*PIPE*b:-1");
    // The options link counts for global variables. For local ones variable 9 is written along
    // with the others, although its link is set.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Local), "3:1|4:-2|7:a*PIPE*b:-1|9:0.5");
    EXPECT_EQ(SaveSystem::CreateVariablesData(GVarList(), false, VariableLocation::Local), "");

    GVarList vectors;
    vectors.Add(Var(1, VariableType::Vector3)).vector3Val = engine::Vector3(1.5f, -2, 0.25f);
    // "." always, whatever the device: the "," only separates the parts.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vectors, false, VariableLocation::Component), "1:1.5,-2,0.25");
}

TEST_F(VariableStringTest, ReadingSkipsWhatItCannotUseAndNeverThrows) {
    GVarList vars;
    // The starting values are not zero, so a bad number read as 0 can be told from a skipped
    // piece: variable 1 drops from 5 to 0, while 6 stays at 8.
    vars.Add(Var(1, VariableType::Integer)).val = 5;
    vars.Add(Var(2, VariableType::Float)).floatVal = 9;
    vars.Add(Var(3, VariableType::String)).textVal = "old";
    vars.Add(Var(4, VariableType::Vector3)).vector3Val = engine::Vector3(1, 1, 1);
    vars.Add(Var(5, VariableType::Vector3)).vector3Val = engine::Vector3(1, 1, 1);
    vars.Add(Var(6, VariableType::Integer)).val = 8;

    SaveSystem::UnloadVariablesData("1:x|2:2,5|3:a*PIPE*b|4:1,2,3,4|5:0.5,1,2|x:3|99:1|6|:|7:1:2", vars, false);
    EXPECT_EQ(vars.Find(1)->val, 0);                // a bad number reads as 0
    EXPECT_FLOAT_EQ(vars.Find(2)->floatVal, 2.5f);  // a decimal-comma float still loads
    EXPECT_EQ(vars.Find(3)->textVal, "a|b");
    // The piece "3:a*PIPE*b" has no third part, and the line ID is still -1 after the load.
    EXPECT_EQ(vars.Find(3)->textValLineID, -1);
    EXPECT_EQ(vars.Find(4)->vector3Val, engine::Vector3(0, 0, 0));  // four parts: the zero vector
    EXPECT_EQ(vars.Find(5)->vector3Val, engine::Vector3(0.5f, 1, 2));
    EXPECT_EQ(vars.Find(6)->val, 8);  // "6" alone lacks its value

    GVarList untouched;
    untouched.Add(Var(1, VariableType::Integer)).val = 4;
    // Empty data means nothing to apply, not a reset to zero.
    SaveSystem::UnloadVariablesData("", untouched, false);
    EXPECT_EQ(untouched.Find(1)->val, 4);
}

TEST_F(VariableStringTest, FromOptionsLeavesUnlinkedVariablesAlone) {
    GVarList vars;
    vars.Add(Var(1, VariableType::Integer)).val = 4;
    GVar& linked = vars.Add(Var(2, VariableType::Integer));
    linked.link = VarLink::OptionsData;
    // The text carries a value for both variables, but with the options flag set just the linked
    // one takes its 7.
    SaveSystem::UnloadVariablesData("1:7|2:7", vars, true);
    EXPECT_EQ(vars.Find(1)->val, 4);
    EXPECT_EQ(vars.Find(2)->val, 7);
}

TEST(InventoryAndTokenStringTest, RoundTripAndSkipBrokenPieces) {
    EXPECT_EQ(SaveSystem::CreateInventoryData({{12, 1}, {15, 3}}), "12:1|15:3");
    EXPECT_EQ(SaveSystem::CreateInventoryData({}), "");
    // "15" has no count and is dropped. "x:3" has both parts, so it stays, with its unreadable ID
    // as 0; whoever uses the result can meet an entry with ID 0.
    EXPECT_EQ(SaveSystem::ParseInventoryData("12:1|15|x:3"), (std::vector<std::pair<int, int>>{{12, 1}, {0, 3}}));
    EXPECT_TRUE(SaveSystem::ParseInventoryData("").empty());

    const std::vector<std::pair<int, std::string>> tokens{{1, "a:b"}, {2, "c|d"}};
    EXPECT_EQ(SaveSystem::CreateCustomTokenData(tokens), "1:a*COLON*b|2:c*PIPE*d");
    EXPECT_EQ(SaveSystem::ParseCustomTokenData(SaveSystem::CreateCustomTokenData(tokens)), tokens);
}

}  // namespace
}  // namespace Kelv
