// Adding, removing and swapping objects, and the constant IDs of spawned copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/AddRemoveActions.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/media/Camera.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"
#include "save/RememberTransform.h"
#include "support/TestHelpers.h"

namespace Kelv::test {
namespace {

using test_helpers::ExpectNear;

using engine::Vector3;

// Returns the root of the template, which the tests hand to an action as the object to add. An ID
// of 0 means no ConstantID component is attached at all.
engine::GameObject* MakeTemplate(const std::string& name, Vector3 at, int constantID) {
    engine::Template* t = engine::Resources::CreateTemplate(name);
    t->root()->transform().SetPosition(at);
    if (constantID != 0) t->root()->AddComponent<ConstantID>()->constantID = constantID;
    return t->root();
}

TEST(AddRemove, AddsACopyNamedAsTheTemplateOnceWhilePresent) {
    ActionsWorld w;
    ActionInstantiate add;
    add.gameObject = MakeTemplate("Key", {3, 0, 0}, 7);
    add.constantID = 7;
    add.positionRelativeTo = PositionRelativeTo::EnteredValue;
    add.relativeVector = {0, 1, 0};
    // The action belongs to no list, so the test makes the calls itself: AssignValues first, then
    // Run.
    add.AssignValues(nullptr);
    add.Run();
    engine::GameObject* copy = add.lastCopy.Get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), "Key");
    // The template's own position {3, 0, 0} plus the entered vector {0, 1, 0} gives {3, 1, 0}.
    ExpectNear(copy->transform().position(), {3, 1, 0});

    engine::Log::Clear();
    // Only the action's reference is dropped; the first copy stays in the scene with ID 7. The
    // second Run finds it there and adds nothing, so lastCopy stays empty.
    add.lastCopy.Reset();
    add.Run();
    EXPECT_FALSE(add.lastCopy);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Key won't be instantiated, as it is already present in the scene."));
}

TEST(AddRemove, PlacesRelativeToTheCameraInItsFrame) {
    ActionsWorld w;
    engine::Camera* camera = engine::Camera::main();
    // A camera is made only when the scene has none, so that Camera::main() is the one positioned
    // below.
    if (!camera) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        camera = object->AddComponent<engine::Camera>();
    }
    ASSERT_EQ(engine::Camera::main(), camera);
    camera->transform().SetPosition({10, 0, 0});
    camera->transform().SetEulerAngles({0, 90, 0});  // forward is +x, right is -z
    ActionInstantiate add;
    add.gameObject = MakeTemplate("Lamp", {1, 0, 2}, 0);
    add.positionRelativeTo = PositionRelativeTo::RelativeToActiveCamera;
    add.AssignValues(nullptr);
    add.Run();
    ASSERT_TRUE(add.lastCopy);
    // The template's position is read as an offset in the camera's frame: 1 to the right is -1 in
    // z and 2 forward is +2 in x, so {10, 0, 0} becomes {12, 0, -1}.
    ExpectNear(add.lastCopy->transform().position(), {12, 0, -1});
    EXPECT_NEAR(add.lastCopy->transform().eulerAngles().y, 90, 1e-3f);
}

TEST(AddRemove, ReplaceTakesThePlaceOfTheOldObjectWhichGoesAtTheEndOfTheFrame) {
    ActionsWorld w;
    engine::GameObject* old = engine::GameObject::Create("Vase");
    old->transform().SetPosition({2, 3, 0});
    old->transform().SetEulerAngles({0, 0, 45});
    ActionInstantiate swap;
    swap.invAction = InvAction::Replace;
    // The template sits at {9, 9, 9} so that the check below can tell its own position from that
    // of the replaced object, {2, 3, 0}.
    swap.gameObject = MakeTemplate("Shards", {9, 9, 9}, 0);
    swap.replaceSceneObject = old;
    swap.AssignValues(nullptr);
    swap.Run();
    ASSERT_TRUE(swap.lastCopy);
    ExpectNear(swap.lastCopy->transform().position(), {2, 3, 0});
    EXPECT_NEAR(swap.lastCopy->transform().eulerAngles().z, 45, 1e-3f);
    // The Ref is taken while the object is alive and turns empty once it is destroyed, which the
    // raw pointer `old` could not show.
    engine::Ref<engine::GameObject> gone = old;
    EXPECT_TRUE(gone);  // both exist until the frame ends
    w.Step();
    EXPECT_FALSE(gone);

    engine::Log::Clear();
    swap.replaceSceneObject.Reset();
    swap.AssignValues(nullptr);
    swap.Run();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Cannot perform swap because the object to remove was not found in the scene."));
}

TEST(AddRemove, RemovingTheObjectOfARunningListKillsTheListFirst) {
    ActionsWorld w;
    Cutscene& running = ActionsWorld::MakeCutscene("Clock");
    // The wait of 5 seconds is still running when the object is removed. The later run of 6
    // seconds would pass its end, so a surviving list would add "tick:end" and "never" to the
    // trace.
    Wait(running, "tick", 5);
    Count(running, "never");
    running.Interact();
    ActionInstantiate remove;
    remove.invAction = InvAction::Remove;
    // For a removal, gameObject names the object in the scene, not a template.
    remove.gameObject = &running.gameObject();
    remove.AssignValues(nullptr);
    remove.Run();
    EXPECT_FALSE(w.lists().IsListRunning(&running));
    w.driver().RunFor(6);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"tick:start"}));  // never "tick:end" or "never"
}

TEST(SpawnIDs, AreNegativeNeverZeroAndSkipLiveAndStoredNumbers) {
    ActionsWorld w;
    engine::GameObject::Create("Taken")->AddComponent<ConstantID>()->constantID = -1;
    LevelStorage* storage = ViriZeredoz::levelStorage();
    ASSERT_TRUE(storage);
    SingleLevelData stored;
    stored.allScriptData.emplace_back(-2, "x");
    storage->allLevelData.push_back(stored);
    // -1 is held by a live object and -2 by the stored level data, so the first free number is -3.
    // The next call gives -4 although nothing has taken -3, so numbers handed out are not offered
    // again.
    EXPECT_EQ(SpawnIDs::Next(), -3);
    EXPECT_EQ(SpawnIDs::Next(), -4);

    engine::GameObject* copy = engine::Object::Instantiate(*MakeTemplate("Coin", {}, 7));
    engine::GameObject::Create("Inside")->transform().SetParent(&copy->transform());
    // The template has no children, so child 0 is the object parented on the line above. It gets
    // ID 7 too, to show that Assign changes the whole hierarchy.
    copy->transform().GetChild(0)->gameObject().AddComponent<ConstantID>()->constantID = 7;
    const int id = SpawnIDs::Assign(*copy);
    // The two calls to Next used up -3 and -4, which leaves -5, and root and child share it.
    EXPECT_EQ(id, -5);
    for (ConstantID* c : copy->GetComponentsInChildren<ConstantID>(true)) EXPECT_EQ(c->constantID, -5);
    EXPECT_TRUE(engine::Log::Contains("Spawned new instance of Coin(Clone), given new ID: -5"));
}

TEST(AddRemove, ObjectsMeantToExistInSeveralCopiesGetTheirOwnIDs) {
    ActionsWorld w;
    engine::GameObject* coin = MakeTemplate("Coin", {}, 0);
    auto* remember = coin->AddComponent<RememberTransform>();
    remember->constantID = 7;
    remember->saveScenePresence = true;
    remember->linkedTemplateID = 7;
    ActionInstantiate add;
    add.gameObject = coin;
    add.constantID = 7;
    add.AssignValues(nullptr);
    std::vector<int> ids;
    for (int i = 0; i < 2; ++i) {
        // The earlier copy stays in the scene, so the second pass shows that its presence does not
        // block another. The copies get -1 and then -2 instead of the template's 7.
        add.lastCopy.Reset();
        add.Run();
        ASSERT_TRUE(add.lastCopy);
        ids.push_back(add.lastCopy->GetComponent<RememberTransform>()->constantID);
    }
    EXPECT_EQ(ids, (std::vector<int>{-1, -2}));

    // Without a linked template the copy keeps the template's ID and is added only once.
    remember->linkedTemplateID = 0;
    // The two copies already in the scene carry -1 and -2, so ID 7 is still free and this run
    // succeeds. The copy it makes then holds 7, which is why the next run is refused with a
    // warning.
    add.lastCopy.Reset();
    add.Run();
    ASSERT_TRUE(add.lastCopy);
    EXPECT_EQ(add.lastCopy->GetComponent<RememberTransform>()->constantID, 7);
    engine::Log::Clear();
    add.lastCopy.Reset();
    add.Run();
    EXPECT_FALSE(add.lastCopy);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Coin won't be instantiated"));
}

}  // namespace
}  // namespace Kelv::test
