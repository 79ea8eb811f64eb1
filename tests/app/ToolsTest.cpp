// The game makers' commands: types, schema and check --json.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/RunProgram.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

using test::kSource;
using test::Kelvarium;

// A copy of the demo and its base folder in a fresh folder, edited in place.
class DemoCopy {
public:
    // Copies the base folder in beside the demo, keeping the two as siblings just as they are
    // under games/, so that relative paths between them still hold. Tests may then edit files
    // freely, because the source tree is only read.
    DemoCopy() {
        std::string pattern = (fs::temp_directory_path() / "kelv-tools-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's of `pattern` in place, so `pattern` has
        // to be a writable string and is the folder's real path only after the call.
        if (::mkdtemp(pattern.data())) root = pattern;
        fs::copy(kSource / "games/demo", root / "demo", fs::copy_options::recursive);
        fs::copy(kSource / "games/base", root / "base", fs::copy_options::recursive);
    }
    ~DemoCopy() {
        // With an error code, remove_all reports a failure instead of throwing it. An exception
        // leaving a destructor would end the whole test program, while a leftover folder is
        // harmless.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Replaces the first `from` in the file; false when the file does not hold it.
    bool Edit(const std::string& file, const std::string& from, const std::string& to) const {
        const fs::path path = Game() / file;
        std::stringstream text;
        // The unnamed input stream closes at the end of this statement, well before the same path
        // is opened for writing below.
        text << std::ifstream(path).rdbuf();
        std::string json = text.str();
        const std::size_t at = json.find(from);
        if (at == std::string::npos) return false;
        // Only the first match changes, so `from` has to be long enough that its first occurrence
        // is the intended one. That is why rows quote a neighbouring field such as "constantID":
        // 202 along with the value they edit.
        json.replace(at, from.size(), to);
        // This unnamed stream is flushed and closed at the end of the statement, so a command run
        // after Edit reads the complete new text.
        std::ofstream(path, std::ios::trunc) << json;
        return true;
    }
    fs::path Game() const { return root / "demo"; }

private:
    fs::path root;
};

// Mistakes of meaning in otherwise well-formed data: each row is one edit of the demo and the
// report it must give (file, JSON path with object names, what was expected).
TEST(Check, EveryMistakeOfMeaningIsReportedWhereItIs) {
    struct Row {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // empty: the edit is fine
    };
    // The expected text is matched as a part of the output, so a row quotes just the end of a path
    // where that is enough. The mistake may surface away from the edit: cutting _nums to three
    // values makes the untouched four values of _answer too long. The same ID 999 is worded
    // differently by place: a scene file is checked against "this scene", an asset under resources
    // against "the game". Writing "Visible" for 0 is fine, since an enum value may be given by
    // name.
    const Row rows[] = {
        {"game.json", R"("Study", "Hall")", R"("Study", "Foyer")",
         R"((ActionScene).sceneName: no scene "Hall" in the build list)"},
        {"scenes/Hall.scene.json", R"("constantID": 202, "visState": 0)", R"("constantID": 202, "visState": 5)",
         "(ActionVisible).visState: expected one of Visible (0), Invisible (1), got int 5"},
        {"scenes/Hall.scene.json", R"("constantID": 202, "visState": 0)", R"("constantID": 202, "visState": "Visible")",
         ""},
        {"resources/OpenSafe.json", R"("listSource": 1,)", R"("listSource": 7,)",
         ".listSource: expected one of InScene (0), AssetFile (1), got int 7"},
        {"resources/OpenSafe.json", R"("variableID": 0, "boolValue": 1)", R"("variableID": 99, "boolValue": 1)",
         "OpenSafe.json:4:44: $.actions[0](ActionVarSet).variableID: no global variable has the ID 99"},
        {"scenes/Hall.scene.json", R"("constantID": 201,)", R"("constantID": 999,)",
         "(ActionVisible).constantID: no object of this scene has the constant ID 999"},
        {"resources/OpenSafe.json", R"("constantID": 101,)", R"("constantID": 999,)",
         "(ActionVisible).constantID: no object of the game has the constant ID 999"},
        {"scenes/Study.scene.json", R"("_maxCount": 5,)", R"("_maxCount": -1,)",
         "(TilesCloseup).components[1](TapSequence)._maxCount: expected at least 1 (the taps the pad remembers), got "
         "-1"},
        {"scenes/Study.scene.json", R"("method": "Tap", "arg": 1})", R"("method": "Tap", "arg": 12})",
         "(Button).onClick[0].arg: expected a digit 0..9, got 12"},
        {"scenes/Study.scene.json", R"("_nums": [0, 0, 0, 0],)", R"("_nums": [0, 0, 0],)",
         "(InputNumber)._answer: expected at most 3 values, the length of _nums; got 4"},
        {"scenes/Study.scene.json", R"("constantID": 191},)", R"("constantID": 190},)",
         "(ReadNote).components[0](ConstantID).constantID: constant ID 190 is also the ID of 'OnStart'"},
        {"scenes/Gallery.scene.json", R"("xLock": 2, "minX": -7.2)", R"("xLock": 2, "minX": 9)",
         "(DragCamera).components[2](GameCamera2DDrag).minX: expected at most maxX (7.2), got 9"},
        {"scenes/Gallery.scene.json", R"("depth": 0.7,)", R"("depth": 0.7, "limitX": true, "minX": 2, "maxX": 1,)",
         "(Sky).components[1](Parallax2D).minX: expected at most maxX (1), got 2"},
        {"resources/OpenDrawer.json", R"("constantID": 104, "newVector")", R"("constantID": 999, "newVector")",
         "(ActionTransform).constantID: no object of the game has the constant ID 999"},
        {"resources/TieMagnetToString.json", R"("invAction": 1, "invID": 2})", R"("invAction": 1, "invID": 77})",
         "$.actions[0](ActionInventorySet).invID: no inventory item has the ID 77"},
        {"resources/ClockStrikes.json", R"("menuToChange": "Journal")", R"("menuToChange": "Jurnal")",
         "(ActionMenuState).menuToChange: expected the title of a menu of the menu manager, got 'Jurnal'"},
        {"scenes/Study.scene.json", R"("name": "Tile1")", R"("name": "Tile0")",
         R"(the path "Canvas/TilesCloseup/Tile0" is ambiguous: 2 sibling objects are named "Tile0")"},
    };
    for (const Row& row : rows) {
        // A fresh copy for each row keeps the edits from adding up, so a report can come only from
        // the row's own change.
        DemoCopy demo;
        // When the demo's data changes and a row's text is no longer found, the test stops here
        // with the file and the text, rather than checking an unedited game.
        ASSERT_TRUE(demo.Edit(row.file, row.from, row.to)) << row.file << " has no " << row.from;
        // The build list now names "Foyer", so the scene file is renamed to match. What remains
        // wrong is the action that still asks for "Hall", which is the mistake this row is about.
        if (std::string(row.file) == "game.json")
            fs::rename(demo.Game() / "scenes/Hall.scene.json", demo.Game() / "scenes/Foyer.scene.json");
        const test::RunResult r = Kelvarium({"check", demo.Game().string()});
        // A row without an expected report must pass with status 0. It has to leave the loop
        // early, because an empty text is part of every output and the checks below would ask for
        // status 1.
        if (*row.expected == '\0') {
            EXPECT_EQ(r.status, 0) << row.to << "\n" << r.out;
            continue;
        }
        EXPECT_EQ(r.status, 1) << row.to;
        EXPECT_THAT(r.out, HasSubstr(row.expected)) << row.to;
    }
}

TEST(Check, JsonLinesCarryFileLineColumnPathAndMessage) {
    DemoCopy demo;
    ASSERT_TRUE(demo.Edit("resources/OpenSafe.json", R"("variableID": 0, "boolValue": 1)",
                          R"("variableID": 99, "boolValue": 1)"));
    const test::RunResult r = Kelvarium({"check", demo.Game().string(), "--json"});
    EXPECT_EQ(r.status, 1);
    // The report gives the path in normal form with forward slashes, so the expected path is
    // brought into that form before the two are compared.
    const std::string file = (demo.Game() / "resources/OpenSafe.json").lexically_normal().generic_string();
    // The whole output is compared, so a second report or a stray line fails the test too. The
    // last piece needs the longer R"x( delimiter because the message itself holds a bracket
    // followed by a quote, which would end a plain raw string.
    EXPECT_EQ(r.out,
              R"({"file": ")" + file +
                  R"(", "line": 4, "column": 44, "path": "$.actions[0](ActionVarSet).variableID", )"
                  R"x("message": "no global variable has the ID 99 (expected an ID of the VariablesManager's vars)"})x"
                  "\n");
}

TEST(Types, OneTypeShowsFieldsDefaultsAndCallableMethods) {
    const test::RunResult r = Kelvarium({"types", "InputNumber"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("### InputNumber"));
    EXPECT_THAT(r.out, HasSubstr("| `_answer` | list of int |"));
    EXPECT_THAT(r.out, HasSubstr("`Tap(int)`"));
    // Only the type asked for.
    EXPECT_THAT(r.out, Not(HasSubstr("### TapSequence")));
}

TEST(Types, EveryRegisteredKindIsListedAndUnknownNamesFail) {
    const test::RunResult all = Kelvarium({"types"});
    ASSERT_EQ(all.status, 0);
    // A sample rather than the full list: three section headings and three single entries.
    for (const char* heading : {"## Component types", "## Asset kinds", "## Record types", "### ActionVarSet",
                                "### ActionListAsset", "### References"}) {
        EXPECT_THAT(all.out, HasSubstr(heading));
    }
    // A well-formed command with an unknown name ends with status 1 and writes its message to the
    // error stream. The schema command below answers an unknown name with status 2 instead.
    const test::RunResult unknown = Kelvarium({"types", "NoSuchType"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.err, HasSubstr("no type, record or enum named 'NoSuchType'"));
}

TEST(Schema, WritesTheThreeFilesOrPrintsOne) {
    const test::RunResult scene = Kelvarium({"schema", "scene"});
    ASSERT_EQ(scene.status, 0) << scene.err;
    EXPECT_THAT(scene.out, HasSubstr(R"("$id": "urn:kelvarium:schema:scene")"));
    EXPECT_THAT(scene.out, HasSubstr(R"("component.InputNumber")"));
    // A described enum is offered by name and by number.
    EXPECT_THAT(scene.out, HasSubstr(R"("Visible",)"));
    // Three calls that are refused: no schema named and no --out, an unknown schema, and a schema
    // name together with --out. The first entry spells out its type because the type of the list
    // cannot be deduced from the bare braces of the others.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"schema"}, {"schema", "nope"}, {"schema", "scene", "--out", "/tmp/x"}}) {
        // The argument count in the failure message tells the calls apart: 1, 2 or 4.
        EXPECT_EQ(Kelvarium(args).status, 2) << args.size();
    }
}

}  // namespace
}  // namespace app
