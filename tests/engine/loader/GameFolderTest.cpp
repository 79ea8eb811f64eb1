/*
 * Builds a small game folder in the temporary directory, then checks the problems GameFolder
 * reports for it and the engine objects it makes from it. The fixture writes a good folder before
 * a test starts; tests about mistakes replace a file, or put a link in its place, and search the
 * problem text. The others install the game into an Engine, load the Hall scene, run one step and
 * walk through its objects. The JSON constants refer to each other by name, so renaming an object,
 * layer, template or asset in one affects the others.
 */
#include "engine/loader/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LoaderTestTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/media/Font.h"
#include "engine/media/Text.h"
#include "engine/media/Texture.h"

namespace {

namespace fs = std::filesystem;
using engine::loader::GameFolder;
using engine::loader::Problem;
using loadertest::Keypad;
using testing::HasSubstr;

// A picture header is all the loader reads of a PNG.
std::string Png(int width, int height) {
    // The lengths are given explicitly because the pieces contain zero bytes, and a string built
    // from a plain literal would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {width, height}) {
        // The size is written highest byte first: a width of 4 becomes the bytes 0, 0, 0, 4.
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    }
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

// Layer 31 is the highest number allowed and so tests the upper limit, while Hotspot is the layer
// Panel asks for by name. The first scene has to be in the scenes list.
const char* const kGameJson =
    R"({"name": "Test Room", "storeId": "com.example.test", "screen": {"width": 720, "height": 1280},
  "scenes": ["Hall"], "firstScene": "Hall", "layers": {"8": "Hotspot", "31": "Far"}})";

// A keypad that refers into a copy of the template, a template placed twice with overrides and a
// cutscene whose steps (one slot empty) refer into the second copy.
const char* const kHall = R"({"objects": [
  {"name": "Panel", "tag": "Puzzle", "layer": "Hotspot", "position": [1, 2, 3], "components": [
    {"type": "Keypad", "_answer": [4, 1, 7, 2], "_display": {"object": "Panel/Screen", "component": "Text"},
     "_door": {"object": "SafeA/Door"}, "_twin": {"object": "SafeA", "component": "Keypad"},
     "_offset": [0.5, 0, -1], "_tint": "#FF000080", "_mood": 2, "_script": {"asset": "Intro"},
     "_icon": {"sprite": "sprites/icon.png", "rect": [0, 0, 2, 2], "pivot": [0, 1]},
     "_onSolved": [{"object": "SafeA", "component": "Keypad", "method": "Press", "arg": 3}]}],
   "children": [{"name": "Screen", "components": [{"type": "Text", "text": "----", "font": "fonts/Base.ttf"}]}]},
  {"template": "Safe", "name": "SafeA", "position": [5, 0, 0],
   "components": [{"type": "Keypad", "_answer": [9, 9], "_mood": "Angry"}], "children": [{"name": "Label"}]},
  {"template": "Safe", "name": "SafeB", "active": false},
  {"name": "Director", "components": [{"type": "Cutscene", "steps": [
    {"type": "SayStep", "line": "hi", "wait": 0.5}, null, {"type": "ToggleStep", "target": {"object": "SafeB/Door"}, "on": false}]}]}
]})";

// Its references point inside itself: the keypad's door and the keypad itself.
const char* const kSafe = R"({"kind": "Template", "object": {"name": "Safe", "tag": "Safe",
  "components": [{"type": "Keypad", "_answer": [1, 2, 3], "_door": {"object": "Safe/Door"},
                  "_twin": {"object": "Safe", "component": "Keypad"}}],
  "children": [{"name": "Door", "position": [0, 1, 0]}]}})";

// The empty slot in the middle must keep its place, so that the last step stays at index 2. That
// step names a template, because an asset cannot point at objects of a scene.
const char* const kIntro = R"({"kind": "Script", "steps": [
  {"type": "SayStep", "line": "Welcome", "wait": 1}, null, {"type": "ToggleStep", "target": {"template": "Safe"}}]})";

class GameFolderTest : public testing::Test {
protected:
    void SetUp() override {
        loadertest::RegisterLoaderTestTypes();
        // The test name and process id keep tests that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("kelv-loader-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        WriteGoodFolder();
    }
    void TearDown() override { fs::remove_all(root); }

    // Removes everything before writing, so that files or links added by an earlier case are gone
    // too. Tests that go through a table call it again for each case.
    void WriteGoodFolder() {
        fs::remove_all(root);
        Write("games/room/game.json", kGameJson);
        Write("games/room/scenes/Hall.scene.json", kHall);
        Write("games/room/resources/Safe.json", kSafe);
        Write("games/room/resources/Intro.json", kIntro);
        Write("games/room/sprites/icon.png", Png(4, 4));
        // The base folder: a font the game names, and a resource the game replaces.
        Write("games/base/fonts/Base.ttf", std::string("\0\1\0\0font", 8));
        // The game has its own Intro, which must win. This one has an unknown kind, so reading it
        // as a resource of the game would show up as a problem in the good folder.
        Write("games/base/resources/Intro.json", R"({"kind": "NotUsedBecauseReplaced"})");
    }

    // Replaces the whole file and makes its parent folders when needed. Binary mode and the
    // string's own length keep zero bytes intact. The stream is a temporary, so the file is closed
    // at the end of the statement, before the loader reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path GameDir() const { return root / "games/room"; }
    // Every problem, one per line.
    std::string CheckText() const { return engine::loader::FormatProblems(GameFolder(GameDir()).Check()); }

    fs::path root;
};

// Makes a scene on one line whose single object is Panel with a Keypad, so the problem paths start
// with $.objects[0](Panel).components[0](Keypad). The given fields follow a comma and therefore
// must not be empty. The other objects of Hall are missing here, so references can only reach
// Panel itself.
std::string PanelScene(const std::string& keypadFields) {
    return R"({"objects": [{"name": "Panel", "components": [{"type": "Keypad", )" + keypadFields + "}]}]}";
}

// Replaces or adds one file per case and looks for a piece of the expected message. Further
// problems in the same text do not fail a case, so a row shows that its mistake is found, not that
// it is the only one reported.
TEST_F(GameFolderTest, EveryBrokenFolderNamesFilePathAndExpectation) {
    struct Case {
        const char* file;
        std::string text;
        std::string expected;
    };
    // Lines and columns count from 1 and point at the value at fault. In the first row the stray
    // brace is the 14th character. In the second, the value "Nope" starts at column 52, while its
    // key starts at 44. For a bad layer number the place is that of the layer's name, column 60,
    // although the path ends in the number. A missing field is reported at the object that lacks
    // it, so a game.json without scenes gives 1:1.
    const Case cases[] = {
        {"scenes/Hall.scene.json", R"({"objects": [}")", "scenes/Hall.scene.json: invalid JSON: line 1, column 14"},
        {"scenes/Hall.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Hall.scene.json:1:52: $.objects[0](A).components[0](Nope).type: unknown component type \"Nope\""},
        {"scenes/Hall.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "$.objects[0](A).components[0](Transform).type: the Transform is written as the object's position"},
        {"scenes/Hall.scene.json", PanelScene(R"("_answr": [1])"),
         "$.objects[0](Panel).components[0](Keypad)._answr: unknown field"},
        {"scenes/Hall.scene.json", PanelScene(R"("_answer": [1, "x"])"),
         "$.objects[0](Panel).components[0](Keypad)._answer[1]: expected int, got string \"x\""},
        {"scenes/Hall.scene.json", PanelScene(R"("_mood": "Sad")"),
         "._mood: expected one of Calm (0), Angry (2), got string \"Sad\""},
        {"scenes/Hall.scene.json", PanelScene(R"("_mood": 1)"),
         "._mood: expected one of Calm (0), Angry (2), got int 1"},
        {"scenes/Hall.scene.json", PanelScene(R"("_offset": [1, 2])"), "._offset: expected [x, y, z], got array"},
        {"scenes/Hall.scene.json", PanelScene(R"("_tint": "#12")"), "._tint: expected a colour [r, g, b, a] or"},
        {"scenes/Hall.scene.json", PanelScene(R"("_door": {"object": "Panel/Nowhere"})"),
         "._door.object: no object \"Panel/Nowhere\" in this scene"},
        {"scenes/Hall.scene.json", PanelScene(R"("_display": {"object": "Panel", "component": "Text"})"),
         "._display.component: object \"Panel\" has no Text component"},
        {"scenes/Hall.scene.json", PanelScene(R"("_twin": {"object": "Panel", "component": "Nope"})"),
         "._twin.component: unknown component type \"Nope\""},
        {"scenes/Hall.scene.json", PanelScene(R"("_script": {"asset": "Missing"})"),
         "._script.asset: no asset named \"Missing\""},
        {"scenes/Hall.scene.json", PanelScene(R"("_script": {"asset": "Safe"})"),
         "._script: expected an asset of kind Script, 'Safe' is a Template"},
        {"scenes/Hall.scene.json", PanelScene(R"("_icon": "sprites/nope.png")"),
         "._icon: missing file \"sprites/nope.png\""},
        {"scenes/Hall.scene.json", PanelScene(R"("_icon": "../../outside.png")"),
         "._icon: expected a file path inside the game folder"},
        {"scenes/Hall.scene.json", PanelScene(R"("_icon": {"sprite": "sprites/icon.png", "rect": [2, 2, 4, 4]})"),
         "._icon: " + (GameDir() / "sprites/icon.png").generic_string() + ": "},
        {"scenes/Hall.scene.json",
         PanelScene(R"("_onSolved": [{"object": "Panel", "component": "Keypad", "method": "Smash"}])"),
         "._onSolved[0].component: Keypad has no method \"Smash\" that data can call"},
        {"scenes/Hall.scene.json", PanelScene(R"("_onSolved": [{"object": "Gone", "method": "Press"}])"),
         "._onSolved[0].object: no object \"Gone\" in this scene"},
        // Rules of meaning registered with the types, on components, on records in scenes and
        // assets, and on the calls a component receives.
        {"scenes/Hall.scene.json", PanelScene(R"("_answer": [4, 12])"),
         "$.objects[0](Panel).components[0](Keypad)._answer[1]: expected a digit 0..9, got 12"},
        {"scenes/Hall.scene.json",
         PanelScene(R"("_onSolved": [{"object": "Panel", "component": "Keypad", "method": "Press", "arg": 10}])"),
         "(Keypad)._onSolved[0].arg: expected a digit"},
        {"scenes/Hall.scene.json",
         R"({"objects": [{"name": "D", "components": [{"type": "Cutscene", "steps": [{"type": "SayStep"}]}]}]})",
         "Hall.scene.json:1:74: $.objects[0](D).components[0](Cutscene).steps[0](SayStep).line: expected a line to "
         "say"},
        {"resources/Intro.json", R"({"kind": "Script", "steps": [null, {"type": "SayStep", "line": ""}]})",
         "Intro.json:1:64: $.steps[1](SayStep).line: expected a line to say"},
        {"scenes/Hall.scene.json", R"({"objects": [{"template": "Nope"}]})",
         "$.objects[0](Nope).template: no template named \"Nope\""},
        {"scenes/Hall.scene.json", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
         "$.objects[0](A).layer: unknown layer \"Nowhere\""},
        {"scenes/Hall.scene.json", R"({"objects": [{"name": "A", "colour": 1}]})",
         "$.objects[0](A).colour: unknown field"},
        // Deep in a long file: object names on the way, and the line and column of the value.
        {"scenes/Hall.scene.json",
         "{\"objects\": [\n  {\"name\": \"Canvas\", \"children\": [\n    {\"name\": \"Pad\", \"components\": "
         "[{\"type\": \"Keypad\",\n"
         "      \"_answer\": [1, \"x\"]}]}]}]}",
         "Hall.scene.json:4:22: $.objects[0](Canvas).children[0](Pad).components[0](Keypad)._answer[1]: expected int"},
        {"scenes/Hall.scene.json",
         R"({"objects": [{"name": "Door"}, {"name": "Door"}, {"name": "P", "components": [{"type": "Keypad", "_door": {"object": "Door"}}]}]})",
         "._door.object: the path \"Door\" is ambiguous: 2 sibling objects are named \"Door\""},
        {"resources/Intro.json", R"({"kind": "Script", "steps": [{"type": "DanceStep"}]})",
         "resources/Intro.json:1:39: $.steps[0](DanceStep).type: unknown Step type \"DanceStep\""},
        {"resources/Intro.json",
         R"({"kind": "Script", "steps": [{"type": "ToggleStep", "target": {"object": "Door"}}]})",
         "$.steps[0](ToggleStep).target.object: an asset cannot refer to scene objects"},
        {"resources/Intro.json", R"({"kind": "Potion"})",
         "resources/Intro.json:1:10: $.kind: unknown asset kind \"Potion\""},
        {"resources/Safe.json",
         R"({"kind": "Template", "object": {"name": "Safe", "components": [{"type": "Keypad", "_door": {"object": "Door"}}]}})",
         "resources/Safe.json:1:103: $.object.components[0](Keypad)._door.object: no object \"Door\" in this template"},
        {"resources/more/Safe.json", kSafe, "resources/more/Safe.json: duplicate resource name \"Safe\" (also "},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall", "Attic"]})",
         "game.json:1:42: $.scenes[1]: no scene file scenes/Attic.scene.json"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall"], "firstScene": "Cellar"})",
         "game.json:1:57: $.firstScene: \"Cellar\" is not in the build list"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall"], "layers": {"40": "Far"}})",
         "game.json:1:60: $.layers.40: expected a layer number 0..31"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall"], "layers": {"32": "Far"}})",
         "game.json:1:60: $.layers.32: expected a layer number 0..31"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall"], "layers": {"-1": "Far"}})",
         "game.json:1:60: $.layers.-1: expected a layer number 0..31"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall"], "layers": {"9": ""}})",
         "game.json:1:59: $.layers.9: expected a layer name"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall", "Hall"]})",
         "game.json:1:42: $.scenes[1]: scene \"Hall\" is in the build list twice"},
        {"game.json", R"({"name": "Test Room", "scenes": []})", "game.json:1:33: $.scenes: the build list is empty"},
        {"game.json", R"({"name": "Test Room", "scenes": ["Hall", "../Hall"]})",
         "game.json:1:42: $.scenes[1]: expected a scene name, got \"../Hall\""},
        {"game.json", R"({"name": "Test Room", "scenes": "Hall"})",
         "game.json:1:33: $.scenes: expected a list of scene names"},
        {"game.json", R"({"name": "Test Room"})", "game.json:1:1: $: missing \"scenes\" (the build list)"},
        {"game.json", R"({"name": "T", "scenes": ["Hall"], "inputs": {"buttons": {"Back": {"keys": ["esc"]}}}})",
         "game.json:1:76: $.inputs.buttons.Back.keys[0]: unknown key \"esc\""},
        {"game.json", R"({"name": "T", "scenes": ["Hall"], "inputs": {"buttons": {"Use": {"mouse": 4}}}})",
         "$.inputs.buttons.Use.mouse: expected a mouse button 0 (left), 1 (right) or 2 (middle)"},
        {"game.json", R"({"name": "T", "scenes": ["Hall"], "inputs": {"buttons": {"Use": {}}}})",
         "$.inputs.buttons.Use: the button has no keys and no mouse button"},
        {"game.json", R"({"name": "T", "scenes": ["Hall"], "inputs": {"buttons": {"X": {"keys": ["x"]}},
           "axes": {"X": {"positive": ["d"]}}}})",
         "$.inputs.axes.X: input \"X\" is defined twice"},
        {"game.json",
         R"({"name": "T", "scenes": ["Hall"], "inputs": {"axes": {"H": {"positive": ["d"], "gravity": -1}}}})",
         "$.inputs.axes.H.gravity: expected a number of at least 0"},
        {"game.json", R"({"name": "T", "scenes": ["Hall"], "inputs": {"keys": []}})", "$.inputs.keys: unknown field"},
    };
    // The good folder must have no problems at all. Otherwise a message found below might come
    // from the fixture and not from the case.
    ASSERT_EQ(CheckText(), "");
    for (const Case& c : cases) {
        // Starts again from the good folder, since the last case may have spoiled another file or
        // added one, as the duplicate resources/more/Safe.json does.
        WriteGoodFolder();
        Write("games/room/" + std::string(c.file), c.text);
        const std::string problems = CheckText();
        EXPECT_THAT(problems, HasSubstr(c.expected)) << "case: " << c.file << " " << c.text;
        EXPECT_THAT(problems, HasSubstr(GameDir().generic_string() + "/")) << "problems name their files";
    }
}

// Links inside the game folder that lead out of it are refused, whatever they stand for; a link
// that stays inside is fine.
TEST_F(GameFolderTest, LinksThatLeadOutOfTheGameFolderAreRefused) {
    struct Case {
        const char* link;    // inside games/room
        const char* target;  // under root
        std::string expected;
    };
    // Covers a linked picture, a linked folder with the picture inside, a linked resource and a
    // linked scene. In the folder case icon.png is itself an ordinary file, so checking just the
    // last part of the path would miss that it lies outside.
    const Case cases[] = {
        {"sprites/icon.png", "outside/icon.png", "._icon: expected a file path inside the game folder"},
        {"sprites", "outside", "._icon: expected a file path inside the game folder"},
        {"resources/Safe.json", "outside/Safe.json", "resources/Safe.json: expected a file inside the game folder"},
        {"scenes/Hall.scene.json", "outside/Hall.scene.json",
         "scenes/Hall.scene.json: expected a file inside the game folder"},
    };
    for (const Case& c : cases) {
        WriteGoodFolder();
        // The outside files are good copies, so their location is the one thing wrong with them.
        Write("outside/icon.png", Png(4, 4));
        Write("outside/Safe.json", kSafe);
        Write("outside/Hall.scene.json", kHall);
        // A link cannot be created where something already exists. remove_all is needed because
        // one of the entries is a folder that has a file in it.
        fs::remove_all(GameDir() / c.link);
        fs::create_symlink(root / c.target, GameDir() / c.link);
        EXPECT_THAT(CheckText(), HasSubstr(c.expected)) << c.link;
    }
    WriteGoodFolder();
    // The counterpart: the picture is again reached through a link, but the link ends inside the
    // game folder, so no problem may be reported.
    Write("games/room/art/real.png", Png(4, 4));
    fs::remove(GameDir() / "sprites/icon.png");
    fs::create_symlink(GameDir() / "art/real.png", GameDir() / "sprites/icon.png");
    EXPECT_EQ(CheckText(), "");
}

TEST_F(GameFolderTest, CheckReportsEveryProblemAndInstallRefusesTheGame) {
    // Three separate mistakes in one component: a string where a list belongs, an unknown object
    // and an unknown asset. Exactly three problems show that checking goes on after the first one
    // and that a mistake is not reported twice.
    Write("games/room/scenes/Hall.scene.json",
          PanelScene(R"("_answer": "x", "_door": {"object": "Nowhere"}, "_script": {"asset": "Missing"})"));
    engine::Engine eng;
    // The number of assets is compared with its value before the install, so the test does not
    // depend on what was there already.
    const std::size_t assets = engine::Resources::Count();
    GameFolder game(GameDir());
    std::vector<Problem> problems = game.Install(eng);
    EXPECT_EQ(problems.size(), 3u) << engine::loader::FormatProblems(problems);
    // An empty build list and an unchanged asset count show that a game with problems is refused
    // as a whole, with no half-installed parts left behind.
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 0) << "nothing was installed";
    EXPECT_EQ(engine::Resources::Count(), assets);
}

TEST_F(GameFolderTest, InstalledSceneHasItsObjectsComponentsAndReferences) {
    engine::Engine eng;
    GameFolder game(GameDir());
    // Checking first changes nothing in the Engine.
    const std::size_t assets = engine::Resources::Count();
    // Check has to read the whole game to find its problems, yet it must leave no assets and no
    // objects behind.
    ASSERT_THAT(game.Check(), testing::IsEmpty());
    EXPECT_EQ(engine::Resources::Count(), assets);
    EXPECT_EQ(engine::detail::ObjectCount(), 0u);

    // The same GameFolder is installed after being checked, so the earlier check must not get in
    // the way, for example by making names look like duplicates.
    ASSERT_THAT(game.Install(eng), testing::IsEmpty());
    EXPECT_EQ(game.Info().name, "Test Room");
    EXPECT_EQ(engine::Layers::NameToLayer("Hotspot"), 8);
    EXPECT_EQ(engine::Layers::NameToLayer("Far"), 31) << "the last layer is a layer";
    // The scene is loaded by the name taken from game.json, and one step runs before its objects
    // are looked at.
    ASSERT_TRUE(engine::SceneManager::LoadScene(game.Info().firstScene));
    eng.Step(0.02f);

    engine::Scene& hall = engine::SceneManager::GetActiveScene();
    ASSERT_EQ(hall.name(), "Hall");
    std::vector<engine::GameObject*> roots = hall.GetRootGameObjects();
    // The four top-level entries of kHall come out in the order of the file, and the lines below
    // rely on that when they pick objects by index.
    ASSERT_EQ(roots.size(), 4u);
    engine::GameObject& panel = *roots[0];
    engine::GameObject& safeA = *roots[1];
    engine::GameObject& safeB = *roots[2];
    EXPECT_EQ(panel.GetName(), "Panel");
    EXPECT_EQ(safeA.GetName(), "SafeA");
    EXPECT_EQ(safeB.GetName(), "SafeB");
    EXPECT_EQ(roots[3]->GetName(), "Director");
    EXPECT_EQ(panel.tag(), "Puzzle");
    // The scene file says Hotspot, and game.json gives that name the number 8.
    EXPECT_EQ(panel.layer(), 8);
    EXPECT_EQ(panel.transform().localPosition(), engine::Vector3(1, 2, 3));

    engine::Transform* screen = panel.transform().Find("Screen");
    ASSERT_NE(screen, nullptr);
    auto* text = screen->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "----");
    ASSERT_NE(text->font, nullptr);
    EXPECT_EQ(text->font->GetName(), "Base") << "found in the base folder";

    auto* keypad = panel.GetComponent<Keypad>();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->_answer, (std::vector<int>{4, 1, 7, 2}));
    // The reference must be the very component found by walking the tree, not an equal copy of it.
    EXPECT_EQ(keypad->_display.Get(), text);
    // Panel comes before SafeA in the file, and Door is not written in the scene at all but comes
    // from the template. The reference can therefore be resolved only after the later objects have
    // been placed.
    EXPECT_EQ(keypad->_door.Get(), &safeA.transform().Find("Door")->gameObject());
    EXPECT_EQ(keypad->_twin.Get(), safeA.GetComponent<Keypad>());
    EXPECT_EQ(keypad->_offset, engine::Vector3(0.5f, 0, -1));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(keypad->_tint, engine::Color(1, 0, 0, 128 / 255.0f));
    // Given as the number 2 here, while SafeA names the same value as text; both spellings must
    // give Angry. The numbers 0 and 2 are valid, and 1 is refused in the table of broken folders.
    EXPECT_EQ(keypad->_mood, loadertest::Mood::Angry);
    // The field holds the same Script that Resources returns, so the asset is shared.
    EXPECT_EQ(keypad->_script, engine::Resources::Load<loadertest::Script>("Intro"));
    ASSERT_NE(keypad->_icon, nullptr);
    EXPECT_TRUE(engine::ExactlyEqual(keypad->_icon->rect(), engine::Rect(0, 0, 2, 2)));
    EXPECT_EQ(keypad->_icon->pivot(), engine::Vector2(0, 1));
    // The texture is 4 wide, as its header says, although the sprite uses a part of only 2 x 2.
    EXPECT_EQ(keypad->_icon->texture()->width(), 4);
    // Invoke returns 1 for the one call listed in the scene. That call reaches SafeA's keypad,
    // where Press receives the argument 3.
    EXPECT_EQ(keypad->_onSolved.Invoke(), 1);
    EXPECT_EQ(safeA.GetComponent<Keypad>()->pressed, 3);
    EXPECT_EQ(safeA.GetComponent<Keypad>()->_mood, loadertest::Mood::Angry) << "an enum by its name";
}

TEST_F(GameFolderTest, PlacedTemplateTakesOverridesAndPointsIntoItsCopy) {
    engine::Engine eng;
    GameFolder game(GameDir());
    ASSERT_THAT(game.Install(eng), testing::IsEmpty());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Hall"));
    eng.Step(0.02f);
    std::vector<engine::GameObject*> roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 4u);
    engine::GameObject& safeA = *roots[1];
    engine::GameObject& safeB = *roots[2];
    // The template is fetched after the scene has been built from it, so the checks on the
    // original further down would notice a change made by placing the copies.
    engine::Template* safe = engine::Resources::Load<engine::Template>("Safe");
    ASSERT_NE(safe, nullptr);
    engine::GameObject& original = *safe->root();

    // A placed copy must not count as a template itself. It keeps the tag it got from the
    // template, while name and position come from the scene.
    EXPECT_FALSE(safeA.IsTemplate());
    EXPECT_EQ(safeA.tag(), "Safe");
    EXPECT_EQ(safeA.transform().localPosition(), engine::Vector3(5, 0, 0));
    EXPECT_TRUE(safeA.activeSelf());
    EXPECT_FALSE(safeB.activeSelf());
    ASSERT_EQ(safeA.transform().childCount(), 2u) << "the template's child, then the scene's";
    EXPECT_EQ(safeA.transform().GetChild(0)->gameObject().GetName(), "Door");
    EXPECT_EQ(safeA.transform().GetChild(1)->gameObject().GetName(), "Label");
    EXPECT_EQ(safeA.GetComponents<Keypad>().size(), 1u) << "an override changes the copy's keypad";
    // An overriding list replaces the old one as a whole: [9, 9] takes the place of [1, 2, 3],
    // with no third digit left over. SafeB gives no components, so it keeps the template's answer.
    EXPECT_EQ(safeA.GetComponent<Keypad>()->_answer, (std::vector<int>{9, 9}));
    EXPECT_EQ(safeB.GetComponent<Keypad>()->_answer, (std::vector<int>{1, 2, 3}));

    // The template writes these references as Safe/Door and Safe, but the copies have other names.
    // The references have to move along with the copy; if they did not, both keypads would work
    // the door of the template.
    for (engine::GameObject* copy : {&safeA, &safeB}) {
        auto* k = copy->GetComponent<Keypad>();
        EXPECT_EQ(k->_door.Get(), &copy->transform().Find("Door")->gameObject()) << copy->GetName();
        EXPECT_EQ(k->_twin.Get(), k) << copy->GetName();
    }
    // The template must still point at its own door and keep its own answer, or copies placed
    // later would inherit SafeA's values.
    auto* kept = original.GetComponent<Keypad>();
    EXPECT_EQ(kept->_door.Get(), &original.transform().Find("Door")->gameObject()) << "the template is unchanged";
    EXPECT_EQ(kept->_answer, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameFolderTest, PolymorphicListsKeepNullSlotsAndResolveTheirReferences) {
    engine::Engine eng;
    GameFolder game(GameDir());
    ASSERT_THAT(game.Install(eng), testing::IsEmpty());

    auto* intro = engine::Resources::Load<loadertest::Script>("Intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->steps.size(), 3u);
    // The list holds pointers to a common base, so the cast shows that the type named in the JSON
    // decided which class was made. It gives null for a wrong type, which the assertion catches
    // before the fields are read.
    auto* say = dynamic_cast<loadertest::SayStep*>(intro->steps[0].get());
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->line, "Welcome");
    EXPECT_EQ(say->wait, 1.0f);
    // A step that belongs to an asset is marked as such; the steps of the scene's cutscene below
    // must not be.
    EXPECT_TRUE(say->inAsset);
    EXPECT_EQ(intro->steps[1], nullptr);
    auto* toggle = dynamic_cast<loadertest::ToggleStep*>(intro->steps[2].get());
    ASSERT_NE(toggle, nullptr);
    // Naming a template gives the root of the template itself, not of a copy placed in a scene.
    EXPECT_EQ(toggle->target.Get(), engine::Resources::Load<engine::Template>("Safe")->root());

    ASSERT_TRUE(engine::SceneManager::LoadScene("Hall"));
    eng.Step(0.02f);
    std::vector<engine::GameObject*> roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    // Director is the fourth top-level object. With at, a shorter list throws instead of being
    // read past its end.
    auto* cutscene = roots.at(3)->GetComponent<loadertest::Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->steps.size(), 3u);
    EXPECT_FALSE(cutscene->steps[0]->inAsset);
    // The empty slot is kept in a component's list as well, so the toggle step is still found at
    // index 2.
    EXPECT_EQ(cutscene->steps[1], nullptr);
    auto* off = dynamic_cast<loadertest::ToggleStep*>(cutscene->steps[2].get());
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->on);
    // SafeB is placed inactive, and its door must be found all the same. The target is SafeB's own
    // door, not the one of SafeA or of the template.
    EXPECT_EQ(off->target.Get(), &roots[2]->transform().Find("Door")->gameObject());
}

// A clash stays in the process-wide tables, so it is registered in a child process.
TEST_F(GameFolderTest, ATypeNameRegisteredTwiceIsAProblem) {
    // The name Keypad is already taken by the fixture's types, so registering Cutscene under it
    // causes the clash. A failed expectation in the child would not reach this process, so the
    // child reports through its exit code: 0 when the message was found, 1 when it was not.
    EXPECT_EXIT(
        {
            engine::loader::RegisterComponent<loadertest::Cutscene>("Keypad");
            std::string problems = engine::loader::FormatProblems(GameFolder(GameDir()).Check());
            bool found = problems.find("component type \"Keypad\" is registered twice") != std::string::npos;
            std::exit(found ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
