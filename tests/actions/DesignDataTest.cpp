// Action lists written as design data: actions as typed records, skip targets by index, linked
// assets and scene lists by reference.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestActions.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "core/CoreTypes.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Creates the missing parent folders first, because opening an ofstream does not create
// directories. The stream is a temporary that closes at the end of its statement, so the text is
// on disk before the function returns and a world may load it at once. An existing file is
// replaced.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class DesignData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkTypes();
        RegisterTestActions();
        // The trace is shared by the tests in this program, so it is emptied before each one;
        // otherwise tags from an earlier test would show up in the exact comparison below.
        Trace().clear();
        // The test's own name is part of the folder, so the tests of this fixture never write into
        // each other's files. Clearing the folder before use removes whatever an earlier run with
        // the same seed and name left there.
        folder = fs::temp_directory_path() /
                 ("kelv-actions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Both tests share this game file, which names the scene "Room"; each test then has to
        // write scenes/Room.scene.json itself before it builds a world.
        Write(folder / "game.json", R"({"name": "T", "scenes": ["Room"], "firstScene": "Room"})");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(DesignData, AnAssetsActionsAreTypedRecordsWithTheirFieldsAndSkipTargetsByIndex) {
    Write(folder / "resources/Next.json",
          R"({"kind": "ActionListAsset", "actions": [{"type": "ActionCount", "tag": "next"}]})");
    // Enum fields are plain numbers here and are checked by name further down: parameterType 6 is
    // Integer and resultActionTrue 2 is Skip. The skip target 2 is a position in "actions",
    // counted from 0, so it points at the null entry. The null must keep its slot, or "last" would
    // move from 3 to 2 and authored targets would shift.
    Write(folder / "resources/Opening.json", R"({
      "kind": "ActionListAsset",
      "isSkippable": false,
      "canRunMultipleInstances": true,
      "parameters": [{"label": "Count", "ID": 2, "parameterType": 6, "intValue": 3}],
      "actions": [
        {"type": "ActionCheckTest", "condition": true, "resultActionTrue": 2, "skipActionTrue": 2},
        {"type": "ActionCount", "tag": "skipped"},
        null,
        {"type": "ActionCount", "tag": "last", "endAction": 3, "linkedAsset": {"asset": "Next"}}
      ]
    })");
    Write(folder / "scenes/Room.scene.json", R"({"objects": [{"name": "Empty"}]})");
    // Only the assets are examined, so the first scene stays unopened.
    engine::HeadlessWorld world(
        {.gameDir = folder, .baseDir = fs::path(KELV_SOURCE_DIR) / "games/base", .openFirstScene = false});
    ASSERT_TRUE(world.ok()) << world.ProblemText();

    ActionListAsset* asset = engine::Resources::Load<ActionListAsset>("Opening");
    ASSERT_NE(asset, nullptr);
    EXPECT_FALSE(asset->isSkippable);
    EXPECT_TRUE(asset->canRunMultipleInstances);
    ASSERT_EQ(asset->parameters.size(), 1u);
    EXPECT_EQ(asset->parameters[0].parameterType, ParameterType::Integer);
    EXPECT_EQ(asset->parameters[0].intValue, 3);
    ASSERT_EQ(asset->actions.size(), 4u);
    auto* check = dynamic_cast<ActionCheckTest*>(asset->actions[0].get());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->condition);
    EXPECT_EQ(check->resultActionTrue, ResultAction::Skip);
    EXPECT_EQ(check->skipActionTrue, 2);
    EXPECT_EQ(asset->actions[2], nullptr);
    auto* last = dynamic_cast<ActionCount*>(asset->actions[3].get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->tag, "last");
    // Loading "Next" again gives the same object that the link holds, so linked assets can be
    // compared by pointer.
    EXPECT_EQ(last->linkedAsset, engine::Resources::Load<ActionListAsset>("Next"));
    // Copies keep the class of every action.
    EXPECT_NE(dynamic_cast<ActionCheckTest*>(check->Clone().get()), nullptr);
}

TEST_F(DesignData, ASceneListRunsFromAButtonCallAndHandsOverToTheSceneListItLinks) {
    const fs::path base = fs::path(KELV_SOURCE_DIR) / "games/base";
    // "First" refers to "Second" by object name and component type. Its third action ends with
    // endAction 3 and names a linked cutscene, which makes the run go on in the other list.
    Write(folder / "scenes/Room.scene.json", R"({"objects": [
      {"template": "GameEngine"},
      {"name": "_Cameras", "children": [{"name": "MainCamera", "tag": "MainCamera",
        "components": [{"type": "Camera"}, {"type": "MainCamera"}]}]},
      {"name": "Second", "components": [{"type": "Cutscene", "actions": [{"type": "ActionCount", "tag": "second"}]}]},
      {"name": "First", "components": [{"type": "Cutscene", "actions": [
        {"type": "ActionCount", "tag": "first"},
        {"type": "ActionCount", "tag": "skipped", "isEnabled": false},
        {"type": "ActionCount", "tag": "hand-over", "endAction": 3,
         "linkedCutscene": {"object": "Second", "component": "Cutscene"}}
      ]}]}
    ]})");
    engine::HeadlessWorld world({.gameDir = folder, .baseDir = base});
    ASSERT_TRUE(world.ok()) << world.ProblemText();
    world.driver().Step();

    engine::GameObject* first = world.driver().FindObject("First");
    ASSERT_NE(first, nullptr);
    // The list is started through the type registry by method name, as a button's stored call
    // would do it. No step follows, so the trace below also shows that both lists ran to their
    // last count within this one call.
    ASSERT_TRUE(engine::TypeRegistry::Call(*first->GetComponent<Cutscene>(), "Interact"));
    // "skipped" is missing because its action is disabled, while the actions on either side of it
    // still run in order.
    EXPECT_EQ(Trace(), (Strings{"first", "hand-over", "second"}));
}

}  // namespace
}  // namespace Kelv::test
