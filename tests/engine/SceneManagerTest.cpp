// Scenes: build list, opening alone or added, asynchronous loads, unloading, survivors.

#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace kernel_test {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;

// Fixture that gives each test the same three-entry build list and a builder that decides what a
// scene contains. Menu and Room succeed with one recorded object each, while Attic fails, so one
// set-up serves both outcomes. Load and unload calls only queue a request; Step() runs the frame
// that carries it out, so a test has to step before it reads the result.
class SceneManagerTest : public KernelTest {
protected:
    void SetUp() override {
        // The base set-up goes first so that nothing it does can undo the build list and builder
        // set below.
        KernelTest::SetUp();
        SceneManager::SetBuildList({"Menu", "Room", "Attic"});
        // Each scene holds one object "<scene>.Thing" with a Recorder.
        SceneManager::SetSceneBuilder([](Scene& scene, std::string& error) {
            // Attic creates an object before it gives up, so the failure test can see whether
            // partial content is removed. The error text set here is looked for later in the
            // operation's own error.
            if (scene.name() == "Attic") {
                GameObject::Create("half built", &scene);
                error = "the attic is locked";
                return false;
            }
            GameObject::Create(scene.name() + ".Thing", &scene)->AddComponent<Recorder>();
            return true;
        });
    }
};

TEST_F(SceneManagerTest, BuildListLookupsReportUnknownScenesAsText) {
    std::string error;
    // A build index is the position in the list handed over in SetUp: Menu is 0, Room is 1, Attic
    // is 2.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetBuildIndex("Room"), 1);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(0), "Menu");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(2), "Attic");  // the last of the list
    EXPECT_EQ(SceneManager::GetBuildIndex("Attic"), 2);

    // Every call is folded into a bool that is false on the expected failure: an index is compared
    // with >= 0, a name is tested for not being empty, an operation for not being null. The
    // message is a fragment to search for, not the whole text.
    struct Case {
        const char* what;
        std::function<bool(std::string&)> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"index by unknown name", [](std::string& e) { return SceneManager::GetBuildIndex("Cellar", &e) >= 0; },
         "'Cellar' is not in the build list"},
        {"name by index out of range",
         [](std::string& e) { return !SceneManager::GetSceneNameByBuildIndex(7, &e).empty(); },
         "number 7 is not in the build list"},
        {"name by the index one past the last",
         [](std::string& e) { return !SceneManager::GetSceneNameByBuildIndex(3, &e).empty(); },
         "number 3 is not in the build list"},
        {"name by a negative index",
         [](std::string& e) { return !SceneManager::GetSceneNameByBuildIndex(-1, &e).empty(); },
         "number -1 is not in the build list"},
        {"load the index one past the last",
         [](std::string& e) { return SceneManager::LoadScene(3, LoadSceneMode::Single, &e); }, "number 3"},
        {"load a negative index", [](std::string& e) { return SceneManager::LoadScene(-1, LoadSceneMode::Single, &e); },
         "number -1"},
        {"load an unknown name",
         [](std::string& e) { return SceneManager::LoadSceneAsync("", LoadSceneMode::Additive, &e) != nullptr; },
         "'' is not in the build list"},
        {"unload a scene that is not loaded",
         [](std::string& e) { return SceneManager::UnloadScene("Room", &e) != nullptr; }, "'Room' is not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string e;
        EXPECT_FALSE(c.call(e));
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
    }
    // A refused load or unload must not stay queued, or a later frame would still act on it.
    EXPECT_FALSE(SceneManager::HasPendingRequests());
}

TEST_F(SceneManagerTest, OpeningAloneReplacesEveryNonSurvivorAndActivatesTheNewScene) {
    // The Ref reads as empty once its object is destroyed, so it can be tested after the change.
    // The raw keeper pointer may be used there only because that object has to survive.
    Ref<GameObject> local = Make("Local");
    GameObject* keeper = Make("Keeper");
    engine::DontDestroyOnLoad(*keeper);
    ASSERT_TRUE(SceneManager::LoadScene("Room"));
    EXPECT_EQ(GameObject::Find("Room.Thing"), nullptr);  // nothing inside the call
    Step();
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    Scene& active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name(), "Room");
    EXPECT_EQ(active.buildIndex(), 1);
    ASSERT_EQ(active.GetRootGameObjects().size(), 1u);
    EXPECT_EQ(active.GetRootGameObjects()[0]->GetName(), "Room.Thing");
    // The persistent scene is not counted: Keeper lives there, yet the count is 1 for Room alone.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, AdditiveOpenKeepsTheActiveSceneAndUnloadDestroysItsObjects) {
    SceneManager::LoadScene("Menu");
    Step();
    TakeTrace();
    auto op = SceneManager::LoadSceneAsync("Room", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    Step();  // done by the next frame
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_TRUE(op->scene()->isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Given a scene, the search stays inside it and finds Room's one Recorder; without one it also
    // finds Menu's, which makes 2.
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(op->scene()).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 2u);

    // Room is made active first, so that unloading it also forces a new active scene to be picked.
    ASSERT_TRUE(SceneManager::SetActiveScene(*op->scene()));
    auto unload = SceneManager::UnloadScene("Room");
    ASSERT_TRUE(unload);
    // Drops what loading recorded, leaving exactly one frame in the trace compared below.
    TakeTrace();
    Step();
    EXPECT_TRUE(unload->isDone());
    // The unload comes after the frame's updates, so Room.Thing still gets Start and Update before
    // OnDisable and OnDestroy. Menu.Thing shows no Start because it had that one frame earlier.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Room.Thing.Start", "Menu.Thing.Update", "Room.Thing.Update",
                                                     "Room.Thing.OnDisable", "Room.Thing.OnDestroy"}));
    // The operation still hands out its scene after the unload; the scene just reports that it is
    // no longer loaded.
    EXPECT_FALSE(op->scene()->isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");  // the active scene went; the first left takes over

    std::string error;
    // The request itself is accepted and returns an operation; the refusal only appears in that
    // operation's error after the frame.
    auto last = SceneManager::UnloadScene("Menu", &error);
    Step();
    ASSERT_TRUE(last);
    EXPECT_NE(last->error().find("last loaded scene"), std::string::npos);
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAndCanBeDiscarded) {
    auto held = SceneManager::LoadSceneAsync("Room");
    // Has to be set before the first Step, because an unheld load would activate within that
    // frame.
    held->allowSceneActivation = false;
    auto queued = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    EXPECT_EQ(held->progress(), 0.0f);
    Step(3);
    // Progress stops at 0.9 while the load waits for permission and reaches 1.0 only with
    // activation.
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(queued->isDone());  // a held load holds the queue behind it
    EXPECT_EQ(GameObject::Find("Room.Thing"), nullptr);

    held->allowSceneActivation = true;
    // One frame finishes both requests in queue order: Room replaces the old scenes, then Menu is
    // added. Room stays active because an additive load does not take over.
    Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->progress(), 1.0f);
    EXPECT_TRUE(queued->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");

    // Decided: a held preload can be dropped without ever activating.
    auto preload = SceneManager::LoadSceneAsync("Menu");
    preload->allowSceneActivation = false;
    Step();
    preload->Discard();
    Step(2);
    EXPECT_TRUE(preload->isDone());
    EXPECT_TRUE(preload->discarded());
    EXPECT_EQ(preload->scene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");
    // The dropped load has also left the queue, so it cannot hold back later requests.
    EXPECT_FALSE(SceneManager::HasPendingRequests());
}

TEST_F(SceneManagerTest, AFailingBuilderLeavesNothingHalfLoaded) {
    SceneManager::LoadScene("Room");
    Step();
    // The name is in the build list, so an operation is returned; the failure arises in the
    // builder and is reported through the operation and the log.
    auto op = SceneManager::LoadSceneAsync("Attic", LoadSceneMode::Additive);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_NE(op->error().find("the attic is locked"), std::string::npos);
    EXPECT_EQ(GameObject::Find("half built"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Attic"));

    SceneManager::LoadScene("Attic");  // alone: the old scene is gone, an empty one stays active
    Step();
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
}

TEST_F(SceneManagerTest, ObjectsCreatedWhileASceneIsBuiltWakeOnlyOnceItIsComplete) {
    SceneManager::SetSceneBuilder([](Scene& scene, std::string&) {
        GameObject* a = GameObject::Create("A", &scene);
        a->AddComponent<Recorder>();
        // The builder writes its own markers into the list the Recorders use, so its progress and
        // their callbacks can be compared in one order.
        Trace().push_back("A created");
        // Leaving the scene under construction wakes it at once.
        GameObject* keeper = GameObject::Create("Keeper", &scene);
        keeper->AddComponent<Recorder>();
        engine::DontDestroyOnLoad(*keeper);
        GameObject* b = GameObject::Create("B", &scene);
        // B is switched off before it gets its component, so no line from B may appear, not even
        // once the scene is complete.
        b->SetActive(false);
        b->AddComponent<Recorder>();
        GameObject::Create("C", &scene)->AddComponent<Recorder>();
        Trace().push_back("built");
        return true;
    });
    SceneManager::LoadScene("Room");
    Step();
    // A and C wake after "built", in the order they were created. Start and Update are absent
    // because they belong to the next frame.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"A created", "Keeper.Awake", "Keeper.OnEnable", "built", "A.Awake",
                                                     "A.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(SceneManagerTest, HandlesReadEmptyAcrossASceneChange) {
    Ref<Recorder> component = Make("Old")->AddComponent<Recorder>();
    Ref<GameObject> object = &component->gameObject();
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_TRUE(component == nullptr);
    // Get() gives null for a destroyed target instead of its old address.
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(object == component.As<GameObject>());  // both read as none
}

}  // namespace
}  // namespace kernel_test
