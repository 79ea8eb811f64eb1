// Remembered transforms: place, parent and scene presence through room data and save games, and
// copies spawned at run time coming back under their own IDs.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestWorld.h"
#include "actions/AddRemoveActions.h"
#include "core/GVar.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/FileFormatHandler_Xml.h"
#include "save/LevelStorage.h"
#include "save/RememberTransform.h"
#include "save/RememberVariables.h"
#include "scenes/SceneChanger.h"
#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

// Serves as the template's constant ID, as its linked template ID and as the ID the spawning
// action is given. Copies count down from -1, so they cannot collide with it.
constexpr int kCandleTemplate = 7;

RememberTransform* Remembered(GameObject& object, int id) {
    auto* remember = object.AddComponent<RememberTransform>();
    remember->constantID = id;
    return remember;
}

// The Study holds a vase whose presence is saved (ID 3), a shelf (ID 4) and a lamp that saves
// its parent (ID 5) standing on the shelf.
void Populate(std::string_view name, engine::Scene& scene, GameObject&) {
    // Scenes with another name, such as the Hall, get none of these objects. That makes a visit
    // there a real departure: on return the Study's objects are built again in the state given
    // below, and the saved records have to change them.
    if (name != "Study") return;
    GameObject* vase = GameObject::Create("Vase", &scene);
    Remembered(*vase, 3)->saveScenePresence = true;
    GameObject* shelf = GameObject::Create("Shelf", &scene);
    shelf->AddComponent<ConstantID>()->constantID = 4;
    GameObject* lamp = GameObject::Create("Lamp", &scene);
    Remembered(*lamp, 5)->saveParent = true;
    lamp->transform().SetParent(&shelf->transform());
}

// A candle template meant to exist in several copies, with a remembered variable.
GameObject* MakeCandleTemplate() {
    // A template is not part of the scene. Candles() finds nothing until a copy has been spawned,
    // which the tests use to tell copies from their source.
    GameObject* root = engine::Resources::CreateTemplate("Candle")->root();
    RememberTransform* remember = Remembered(*root, kCandleTemplate);
    remember->saveScenePresence = true;
    // Must equal the template's own constant ID, because a missing copy is brought back by looking
    // up the template under this number. The last test in this file covers the check that reports
    // a mismatch.
    remember->linkedTemplateID = kCandleTemplate;
    root->AddComponent<Variables>()->vars.Add(GVar(0, VariableType::Integer));
    // Carries the same ID as the transform component, so that spawning gives both the same new
    // number and the variable's string finds its way back to the right copy.
    root->AddComponent<RememberVariables>()->constantID = kCandleTemplate;
    return root;
}

// Runs the action by hand, outside any list. The result is null when no copy was made, so a caller
// that uses it should check it first.
GameObject* Spawn(GameObject& original, Vector3 offset) {
    ActionInstantiate add;
    add.gameObject = &original;
    add.constantID = kCandleTemplate;
    add.positionRelativeTo = PositionRelativeTo::EnteredValue;
    add.relativeVector = offset;
    // Has to come before Run, which works with the values settled here. There are no list
    // parameters, hence the null.
    add.AssignValues(nullptr);
    add.Run();
    return add.lastCopy.Get();
}

std::vector<GameObject*> Candles() {
    std::vector<GameObject*> out;
    for (RememberTransform* r : engine::FindObjectsOfType<RememberTransform>()) {
        // Copies are recognised by the template's exact name, so a suffix added when spawning
        // would make this list empty. The tests index the result and rely on -1 coming before -2.
        if (r->gameObject().GetName() == "Candle") out.push_back(&r->gameObject());
    }
    return out;
}

// Neither helper checks for null: the object must have the component, and for CountOf also a
// variable with ID 0.
int IDOf(const GameObject& object) { return object.GetComponent<RememberTransform>()->constantID; }
int CountOf(const GameObject& object) { return object.GetComponent<Variables>()->vars.Find(0)->val; }

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class RememberTransformSaveTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        // The world goes first, so nothing in it still uses the data folder when the folder is
        // removed.
        w.reset();
        fs::remove_all(dataDir);
    }
    // A new run with the same data folder.
    void Start() {
        // The old world must be gone before the new one is built. Assignment alone would not do,
        // since make_unique constructs the new world before the old one is released, and two would
        // exist at once.
        w.reset();
        w = std::make_unique<SaveWorld>(SaveWorldOptions{.dataDir = dataDir, .populate = Populate});
        // The template is made before the scene opens and again in each run, because a load can
        // bring back a candle only if its template is there to copy.
        candle = MakeCandleTemplate();
        if (std::string(GetParam()) == "Json") {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Json>());
        } else if (std::string(GetParam()) == "XML") {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Xml>());
        } else {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Binary>());
        }
        w->Open("Study");
    }
    // The format is part of the folder's name, so the three variants of the test do not share save
    // files.
    fs::path dataDir = fs::temp_directory_path() / ("kelv-transform-" + std::string(GetParam()));
    std::unique_ptr<SaveWorld> w;
    GameObject* candle = nullptr;
};

TEST_P(RememberTransformSaveTest, SpawnedCopiesComeBackAfterARestartAndRemovedObjectsStayRemoved) {
    // Clears what an interrupted earlier run may have left; a stale save 1 could otherwise be
    // mistaken for this one.
    fs::remove_all(dataDir);
    Start();
    GameObject* first = Spawn(*candle, {1, 0, 0});
    GameObject* second = Spawn(*candle, {2, 0, 0});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(IDOf(*first), -1);
    EXPECT_EQ(IDOf(*second), -2);
    // The new number goes to the copy's other Remember component as well. If that one kept 7, the
    // two copies would share one variable record.
    EXPECT_EQ(second->GetComponent<RememberVariables>()->constantID, -2);
    EXPECT_TRUE(engine::Log::Contains("Spawned new instance of Candle, given new ID: -2"));
    // The place differs from the spawn offset {1, 0, 0}, and turn and scale from the template's.
    // Finding these values after the restart shows that they were read from the save and not
    // produced by spawning again.
    first->transform().SetPosition({1, 2, 3});
    first->transform().SetEulerAngles({0, 0, 30});
    first->transform().SetLocalScale({2, 2, 2});
    second->GetComponent<Variables>()->vars.Find(0)->SetValue(5);
    ViriZeredoz::sceneChanger()->ScheduleForDeletion(GameObject::Find("Vase"));
    // The vase was only scheduled for deletion. A frame passes before saving so that the scene is
    // recorded without it.
    w->driver().Step();
    ViriZeredoz::saveSystem()->SaveGame(1);

    Start();
    // The fresh scene is the opposite of the saved one: the vase is there and the candles are not.
    // The load therefore has to remove the one and create the others.
    ASSERT_TRUE(GameObject::Find("Vase"));
    EXPECT_TRUE(Candles().empty());
    ViriZeredoz::saveSystem()->LoadGame(1);
    w->driver().Run(3);
    const std::vector<GameObject*> back = Candles();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(IDOf(*back[0]), -1);
    ExpectNear(back[0]->transform().position(), {1, 2, 3});
    EXPECT_NEAR(back[0]->transform().eulerAngles().z, 30, 1e-3f);
    ExpectNear(back[0]->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(IDOf(*back[1]), -2);
    EXPECT_EQ(CountOf(*back[1]), 5);  // the copy's other Remember components got their strings
    EXPECT_FALSE(GameObject::Find("Vase"));
    // The lamp does not save its presence, so loading leaves it in the scene.
    ASSERT_TRUE(GameObject::Find("Lamp"));

    // New copies never take a number the restored ones carry.
    GameObject* third = Spawn(*candle, {});
    // The restored copies hold -1 and -2, so the next free number is -3. Counting afresh from -1
    // in the new run would give two candles the same ID.
    ASSERT_TRUE(third);
    EXPECT_EQ(IDOf(*third), -3);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RememberTransformSaveTest, ::testing::Values("Binary", "Json", "XML"));

class RememberTransformTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the world already exists when the template is
    // made. Opening the scene comes last, as in the fixture above.
    RememberTransformTest() {
        candle = MakeCandleTemplate();
        w.Open("Study");
    }
    void Visit(const char* scene) {
        ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo(ChooseSceneBy::Name, scene, -1), true);
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, and its
        // own expectations then fail as well.
        ASSERT_TRUE(w.RunUntilIn(scene));
    }
    SaveWorld w{SaveWorldOptions{.populate = Populate}};
    GameObject* candle = nullptr;
};

TEST_F(RememberTransformTest, ARevisitedRoomKeepsCopiesParentsAndPlaces) {
    Spawn(*candle, {4, 0, 0});
    GameObject* lamp = GameObject::Find("Lamp");
    // Populate puts the lamp back on the shelf whenever the Study is built, so "no parent" has to
    // be remembered as firmly as a parent is.
    lamp->transform().SetParent(nullptr);
    lamp->transform().SetPosition({0, 5, 0});
    Visit("Hall");
    Visit("Study");
    ASSERT_EQ(Candles().size(), 1u);
    ExpectNear(Candles()[0]->transform().position(), {4, 0, 0});
    EXPECT_EQ(IDOf(*Candles()[0]), -1);
    // The room was rebuilt, so the earlier pointer is no longer valid and the lamp must be looked
    // up again. The same holds after the second visit.
    lamp = GameObject::Find("Lamp");
    EXPECT_TRUE(lamp->transform().isRoot());
    ExpectNear(lamp->transform().position(), {0, 5, 0});

    // Back on the shelf, which has an ID, and then under a parent without one.
    lamp->transform().SetParent(&GameObject::Find("Shelf")->transform());
    Visit("Hall");
    Visit("Study");
    lamp = GameObject::Find("Lamp");
    ASSERT_TRUE(lamp->transform().parent());
    EXPECT_EQ(lamp->transform().parent()->gameObject().GetName(), "Shelf");
    GameObject* box = GameObject::Create("Box");
    lamp->transform().SetParent(&box->transform());
    engine::Log::Clear();
    // Asks the component for its record directly, without a room change. The box has no constant
    // ID, so the record falls back to parent ID 0 and a warning tells the designer why.
    const TransformData saved = lamp->GetComponent<RememberTransform>()->SaveTransformData();
    EXPECT_EQ(saved.parentID, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Could not save Lamp's parent since it has no Constant ID"));
}

TEST_F(RememberTransformTest, RecordsThatCannotApplyAreSkippedWithoutHarm) {
    GameObject* lamp = GameObject::Find("Lamp");
    GameObject* vase = GameObject::Find("Vase");
    const Vector3 lampAt = lamp->transform().position();
    const auto record = [](int id) {
        // A scale of 1 is filled in because several of these records are applied to the lamp,
        // which a scale of 0 would flatten.
        TransformData r;
        r.objectID = id;
        r.ScaleX = r.ScaleY = r.ScaleZ = 1;
        return r;
    };
    struct Row {
        const char* what;
        TransformData data;
        const char* log;  // expected in the log, or empty
    };
    TransformData noTemplate = record(-40);
    // No object has ID -40, so the record asks for a new copy, and no template has ID 99 to make
    // it from. The row must end with a log line and no candle.
    noTemplate.bringBack = true;
    noTemplate.linkedTemplateID = 99;
    TransformData prevented = record(5);
    prevented.savePrevented = true;
    prevented.LocX = 50;
    TransformData ownChild = record(5);
    // Following this record would put the lamp inside its own hierarchy. It has to stay on the
    // shelf instead.
    ownChild.parentID = 5;  // the lamp as its own parent
    TransformData inHand = record(5);
    inHand.parentIsPlayer = true;
    inHand.heldHand = static_cast<Hand>(9);
    TransformData farAway = record(5);
    farAway.LocX = std::numeric_limits<float>::max();
    // Names the shelf, so the parent expected in the loop still holds although the record is
    // applied and moves the lamp.
    farAway.parentID = 4;
    const Row rows[] = {
        {"no template", noTemplate, "Could not find a template with a RememberTransform and constant ID 99"},
        {"no ID", record(0), ""},
        {"save prevented", prevented, ""},
        {"own parent", ownChild, ""},
        {"held in a hand", inHand, "Objects held in a character's hand (characters' hand bones) is not available yet"},
        {"far away", farAway, ""},
    };
    // The rows act on the same lamp one after another, without resetting it. Their order counts:
    // the far-away row must stay last for the position check after the loop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Log::Clear();
        // The vase keeps its own record, so only the row is in question.
        RememberTransform::UnloadTransformData({record(3), row.data}, *lamp->scene());
        // An empty text begins with its terminating zero, so those rows ask for no particular
        // message.
        if (*row.log) {
            EXPECT_TRUE(engine::Log::Contains(row.log));
        }
        EXPECT_TRUE(Candles().empty());
        ASSERT_TRUE(lamp->transform().parent());
        EXPECT_EQ(lamp->transform().parent()->gameObject().GetName(), "Shelf");
    }
    // One row carries the flag and the lamp's later rows do not, so it must be off again at the
    // end.
    EXPECT_TRUE(lamp->GetComponent<RememberTransform>()->savePrevented == false);
    EXPECT_NE(lamp->transform().position().x, lampAt.x);  // the last row did apply
    w.driver().Step();
    // Compares the pointer and not just the name: the vase must be the original object, neither
    // removed nor replaced by a copy.
    EXPECT_EQ(GameObject::Find("Vase"), vase);
}

TEST_F(RememberTransformTest, AnObjectHeldInAHandComesBackInThatHand) {
    GTEST_SKIP() << "needs characters with hand bones (leftHandBone, rightHandBone) to hold objects";
}

TEST(RememberTransformChecks, IDsThatCannotBringAnObjectBackAreReported) {
    struct Row {
        const char* file;
        const char* object;  // written as a template file, or put first into the scene
        const char* expected;
    };
    // Each row breaks one rule: a template linked to another ID, a link to a template that does
    // not exist, presence without an ID, and a link without presence. The scene rows end in a
    // comma because their text goes in front of the objects already in the list.
    const Row rows[] = {
        {"resources/Coin.json",
         R"({"kind": "Template", "object": {"components": [{"type": "RememberTransform", "constantID": 7,
            "saveScenePresence": true, "linkedTemplateID": 8}]}})",
         "(RememberTransform).linkedTemplateID: a template's copies are brought back by its own constant ID: "
         "expected 7, got 8"},
        {"scenes/Study.scene.json",
         R"({"name": "Orphan", "components": [{"type": "RememberTransform", "constantID": 70,
            "saveScenePresence": true, "linkedTemplateID": 71}]},)",
         "(RememberTransform).linkedTemplateID: no template remembers its transform under constant ID 71"},
        {"scenes/Study.scene.json",
         R"({"name": "Nameless", "components": [{"type": "RememberTransform", "saveScenePresence": true}]},)",
         "(RememberTransform).constantID: saveScenePresence needs a constant ID other than 0"},
        {"scenes/Study.scene.json",
         R"({"name": "Halfway", "components": [{"type": "RememberTransform", "constantID": 72,
            "linkedTemplateID": 72}]},)",
         "(RememberTransform).linkedTemplateID: a linked template is used only with saveScenePresence on"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        // Made anew for each row, so a problem planted by one row cannot show up in the report of
        // the next.
        BrokenDemo demo;
        if (std::string(row.file).starts_with("resources/")) {
            demo.Write(row.file, row.object);
        } else {
            // Inserts the object directly behind the opening bracket. The assertion matters: if
            // the text were not found, nothing would be broken and the row would fail for a
            // misleading reason.
            ASSERT_TRUE(demo.Replace(row.file, R"("objects": [)", std::string(R"("objects": [)") + row.object));
        }
        const std::string problems = demo.Problems();
        // The expected text starts at the component, so the report may put the file and object in
        // front of it. On failure the whole report is printed.
        EXPECT_NE(problems.find(row.expected), std::string::npos) << problems;
    }
}

}  // namespace
}  // namespace Kelv::test
