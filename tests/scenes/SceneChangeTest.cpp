// Changing scenes: room data kept across a visit, preloads, the loading scene, sub-scenes, and
// removing objects safely.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GVar.h"
#include "core/Variables.h"
#include "engine/Time.h"
#include "save/RememberVariables.h"
#include "save/SaveTestWorld.h"
#include "scenes/SubScene.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// Compares scene identities first, then runs real scene changes in a headless world. The fixture
// opens Study, counts builds by scene name and records change events; the tests ask the
// SceneChanger for a change, run frames until it has finished, and look at what was built, stored
// and restored. A change takes frames to complete, so the results are read only after stepping the
// driver. The crate and a local variable carry values that show whether a room's state survived.
TEST(SceneInfoTest, MatchesByNumberUnlessNamesDisagreeAndByNameWhenANumberIsMissing) {
    struct Case {
        SceneInfo a, b;
        bool matches;
    } cases[] = {
        {{"", 2}, {"", 2}, true},          {{"Hall", 1}, {"", 1}, true},      {{"Hall", 1}, {"Study", 1}, false},
        {{"Hall", -1}, {"Hall", 7}, true}, {{"Hall", 3}, {"Hall", -1}, true}, {{"", -1}, {"", -1}, false},
        {{"Hall", 1}, {"Hall", 2}, false}, {{"", 1}, {"", 2}, false},
    };
    // A missing number is -1 and a missing name is empty. Two known numbers must agree, so Hall 1
    // and Hall 2 differ despite the shared name, while Hall -1 and Hall 7 match by name. With
    // neither part known on both sides, nothing matches.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Matches(c.b), c.matches) << c.a.GetLabel() << "/" << c.a.number << " vs " << c.b.GetLabel();
    }
    EXPECT_FALSE(SceneInfo("Hall", 1).Matches(nullptr));
    // Choosing by name drops the number: 4 becomes -1. An empty name cannot identify a scene, so
    // the number 4 is kept in that case. Choosing by number drops the name instead.
    EXPECT_EQ(SceneInfo(ChooseSceneBy::Name, "Hall", 4), SceneInfo("Hall", -1));
    EXPECT_EQ(SceneInfo(ChooseSceneBy::Name, "", 4), SceneInfo("", 4));
    EXPECT_EQ(SceneInfo(ChooseSceneBy::Number, "Hall", 4), SceneInfo("", 4));
}

// Every scene has a crate (constant ID 5) with a remembered component variable; scenes built are
// counted by name.
class SceneChangeTest : public ::testing::Test {
protected:
    // The populate callback runs at each build, not here, so it may use the fixture through
    // `this`. The event handlers are added only after Study has been opened, which keeps that
    // first opening out of the counts.
    SceneChangeTest()
        : w(SaveWorldOptions{.populate = [this](std::string_view name, engine::Scene& scene, GameObject& gameEngine) {
              ++built[std::string(name)];
              GameObject* crate = GameObject::Create("Crate", &scene);
              crate->AddComponent<Variables>()->vars.Add(GVar(0, VariableType::Integer));
              crate->AddComponent<RememberVariables>()->constantID = 5;
              // The variable is created afresh with 0 at each build. A different value after a
              // return therefore comes from stored data, not from the build.
              gameEngine.GetComponent<LocalVariables>()->localVars.Add(GVar(0, VariableType::Integer));
          }}) {
        w.Open("Study");
        EventManager::OnAfterChangeScene.Add([this](LoadingGame how) { afterChange.push_back(how); });
        EventManager::OnBeforeChangeScene.Add([this] { ++beforeChange; });
    }

    static SceneChanger& Changer() { return *ViriZeredoz::sceneChanger(); }
    // Looks the crate up by name at each call, since a scene change destroys the old one. It
    // dereferences the result unchecked and cannot choose between scenes, so use CrateIn when
    // sub-scenes are open.
    static GVar& Crate() { return *GameObject::Find("Crate")->GetComponent<Variables>()->vars.Find(0); }
    // Identifies the crate by its Variables component and the scene its object is in, because
    // crates in different scenes share one name. Gives nullptr when the scene is closed or has
    // none, which the tests use as proof that it is gone.
    static GameObject* CrateIn(std::string_view sceneName) {
        for (Variables* v : engine::FindObjectsOfType<Variables>()) {
            if (v->gameObject().scene()->name() == sceneName) return &v->gameObject();
        }
        return nullptr;
    }

    // Declared before the world so that it is constructed first and destroyed last; the world's
    // scene builder writes to it.
    std::map<std::string, int> built;
    SaveWorld w;
    std::vector<LoadingGame> afterChange;
    int beforeChange = 0;
};

// Study is left with 4 in the crate and 6 in the local variable, and Hall with 9 in its crate.
// Coming back to 4 and 6 shows that the rooms' values are kept apart, although both crates use
// constant ID 5.
TEST_F(SceneChangeTest, LeavingARoomAndComingBackRestoresWhatItRemembers) {
    Crate().SetValue(4);
    LocalVariables::SetIntegerValue(0, 6);
    Changer().ChangeScene(SceneInfo("Hall", 1), true);
    ASSERT_TRUE(w.RunUntilIn("Hall"));
    // A room visited for the first time starts as authored.
    EXPECT_EQ(Crate().val, 0);
    EXPECT_EQ(LocalVariables::GetIntegerValue(0), 0);
    EXPECT_EQ(Changer().previousSceneInfo, SceneInfo("Study", 0));
    Crate().SetValue(9);

    // Gives only a name, with -1 as the number. The storage checks below then show that the name
    // was resolved to build-list number 0 and did not create a third entry.
    Changer().ChangeScene(SceneInfo(ChooseSceneBy::Name, "Study", -1), true);
    ASSERT_TRUE(w.RunUntilIn("Study"));
    EXPECT_EQ(Crate().val, 4);
    EXPECT_EQ(LocalVariables::GetIntegerValue(0), 6);
    // The remembered variables skip their first-frame links.
    EXPECT_TRUE(GameObject::Find("Crate")->GetComponent<Variables>()->loadedFromSave);
    // Both rooms are stored, under their build-list numbers (the second change named its scene).
    LevelStorage& storage = *ViriZeredoz::levelStorage();
    ASSERT_NE(storage.GetLevelData(0), nullptr);
    ASSERT_NE(storage.GetLevelData(1), nullptr);
    EXPECT_EQ(storage.allLevelData.size(), 2u);
    // One OnAfterChangeScene(No) per change, once the new scene has had its first frame.
    EXPECT_EQ(afterChange, (std::vector<LoadingGame>{LoadingGame::No, LoadingGame::No}));
}

// Asking for the scene that is already open does nothing: no build and no OnBeforeChangeScene. The
// third argument forces the reopening, which raises the build count from 1 to 2.
TEST_F(SceneChangeTest, TheOpenSceneIsReopenedOnlyWhenForced) {
    Changer().ChangeScene(SceneInfo("Study", 0), true);
    w.driver().Run(3);
    EXPECT_EQ(built["Study"], 1);
    EXPECT_EQ(beforeChange, 0);
    Changer().ChangeScene(SceneInfo("Study", 0), true, true);
    w.driver().Run(3);
    EXPECT_EQ(built["Study"], 2);
}

TEST_F(SceneChangeTest, ARejectedChangeLeavesTheRunningOneAlone) {
    // The fourth argument sets takeNPCPosition. The second request passes false for it, so the
    // flag staying true shows that a request made during a change is turned away before it can
    // overwrite any of the running change's options.
    Changer().ChangeScene(SceneInfo("Hall", 1), true, false, true);
    ASSERT_TRUE(Changer().isLoading);
    ASSERT_TRUE(Changer().takeNPCPosition);
    Changer().ChangeScene(SceneInfo("Loading", 2), true, false, false);
    EXPECT_TRUE(Changer().takeNPCPosition);
    ASSERT_TRUE(w.RunUntilIn("Hall"));
    EXPECT_EQ(built["Loading"], 0);
}

// Preloading Hall reports completion but does not build it, and a repeated request is skipped with
// a log line. Asking for Loading then gives up the preload. The five extra frames leave time for a
// Hall that was wrongly kept to open late.
TEST_F(SceneChangeTest, AScrappedPreloadIsDiscardedWithoutEverOpening) {
    w.settings->useAsyncLoading = true;
    int preloaded = 0;
    EventManager::OnCompleteScenePreload.Add([&preloaded](const SceneInfo&) { ++preloaded; });
    Changer().PreloadScene(SceneInfo("Hall", 1));
    w.driver().Run(3);
    EXPECT_EQ(preloaded, 1);
    Changer().PreloadScene(SceneInfo("Hall", 1));
    EXPECT_TRUE(w.driver().LogContains("Skipping preload of scene 'Hall' - already preloaded."));

    Changer().ChangeScene(SceneInfo("Loading", 2), true);
    EXPECT_TRUE(w.driver().LogContains(
        "Opening scene 'Loading', but have preloaded scene 'Hall'.  Preloaded data must be scrapped."));
    ASSERT_TRUE(w.RunUntilIn("Loading"));
    w.driver().Run(5);
    EXPECT_EQ(built["Hall"], 0);
    EXPECT_EQ(w.ActiveScene(), "Loading");
}

TEST_F(SceneChangeTest, APreloadedSceneOpensWhenItIsAskedFor) {
    w.settings->useAsyncLoading = true;
    Changer().PreloadScene(SceneInfo("Hall", 1));
    w.driver().Run(3);
    // The preload alone must not switch scenes; Study stays active until Hall is asked for. The
    // single build afterwards shows that the preload was used and not loaded again.
    EXPECT_EQ(w.ActiveScene(), "Study");
    Changer().ChangeScene(SceneInfo("Hall", 1), true);
    ASSERT_TRUE(w.RunUntilIn("Hall"));
    EXPECT_EQ(built["Hall"], 1);
    // Asynchronous and loading-scene changes prepare the exit twice.
    EXPECT_EQ(beforeChange, 2);
}

TEST_F(SceneChangeTest, TheLoadingSceneHoldsForTheDelayOnBothSidesAndStaysBusyThroughout) {
    w.settings->useLoadingScreen = true;
    w.settings->loadingSceneIs = ChooseSceneBy::Name;
    w.settings->loadingSceneName = "Loading";
    w.settings->useAsyncLoading = true;
    w.settings->loadingDelay = 2;
    // Times are taken relative to this moment from the real-time clock, which does not depend on
    // the game's time scale.
    const float start = engine::Time::realtimeSinceStartup();
    Changer().ChangeScene(SceneInfo("Hall", 1), true);
    // -1 means not reached yet, so only the first frame in each scene is recorded.
    float inLoading = -1, inHall = -1;
    bool busyUntilThere = true;
    // The condition doubles as a sampler: it looks at the active scene between frames and notes
    // any moment before Hall at which the changer is not loading. The limit of 600 frames ends the
    // run if Hall never opens, and the assertions below then fail on -1.
    w.driver().RunUntil(
        [&] {
            const std::string active = w.ActiveScene();
            const float now = engine::Time::realtimeSinceStartup() - start;
            if (active == "Loading" && inLoading < 0) inLoading = now;
            if (active == "Hall" && inHall < 0) inHall = now;
            if (active != "Hall" && !Changer().isLoading) busyUntilThere = false;
            return inHall >= 0;
        },
        600);
    ASSERT_GE(inLoading, 0);
    ASSERT_GE(inHall, 0);
    // The delay of 2 seconds applies once after the loading scene opens and once more before it is
    // left, so at least 2 + 2 = 4 seconds lie between the two arrivals.
    EXPECT_GE(inHall - inLoading, 4.0f);
    EXPECT_TRUE(busyUntilThere);
}

TEST_F(SceneChangeTest, AnAddedSceneStandsAsideAndCanBePromoted) {
    Crate().SetValue(3);
    ASSERT_TRUE(Changer().AddSubScene(SceneInfo("Hall", 1)));
    w.driver().Run(2);
    // A scene that is already open is refused, whether it is open as a sub-scene or as the main
    // scene.
    EXPECT_FALSE(Changer().AddSubScene(SceneInfo("Hall", 1)));
    EXPECT_FALSE(Changer().AddSubScene(SceneInfo("Study", 0)));
    ASSERT_EQ(Changer().GetSubScenes().size(), 1u);
    SubScene* hall = Changer().GetSubScenes().front();
    EXPECT_EQ(hall->gameObject().GetName(), "SubScene 1");
    EXPECT_EQ(w.ActiveScene(), "Study");
    ASSERT_TRUE(hall->viriZeredoz);
    // The added scene's own registry object is kept but switched off, so lookups go on finding the
    // services of Study.
    EXPECT_FALSE(hall->viriZeredoz->activeSelf());
    EXPECT_EQ(ViriZeredoz::GameEngine()->scene()->name(), "Study");

    // Closing the main scene while a sub-scene is open promotes the sub-scene. The active scene
    // and thisSceneInfo change at once, while the unloading of Study needs the frames run below.
    ASSERT_TRUE(Changer().RemoveScene(SceneInfo("Study", 0)));
    EXPECT_EQ(w.ActiveScene(), "Hall");
    EXPECT_EQ(Changer().thisSceneInfo.number, 1);
    w.driver().Run(4);
    const engine::Scene* study = engine::SceneManager::GetSceneByName("Study");
    EXPECT_TRUE(!study || !study->isLoaded());
    // The promoted scene's own registry object serves the scene services now.
    ASSERT_NE(ViriZeredoz::GameEngine(), nullptr);
    EXPECT_EQ(ViriZeredoz::GameEngine()->scene()->name(), "Hall");
    ASSERT_NE(ViriZeredoz::sceneSettings(), nullptr);
    EXPECT_EQ(ViriZeredoz::sceneSettings()->gameObject().scene()->name(), "Hall");
    EXPECT_TRUE(ViriZeredoz::stateHandler()->hasGameEngine);
    // The old main scene's state was stored when it closed.
    ASSERT_NE(ViriZeredoz::levelStorage()->GetLevelData(0), nullptr);

    // Hall is now the only open scene, so removing it is refused with a warning.
    EXPECT_FALSE(Changer().RemoveScene(SceneInfo("Hall", 1)));
    EXPECT_TRUE(w.driver().LogContains("Cannot remove scene 1, as it is the only one open!"));
}

// With several sub-scenes open, closing the main scene promotes the one opened last; the others
// stay open as sub-scenes of the new main scene and keep their objects.
TEST_F(SceneChangeTest, ClosingTheMainSceneAmongSeveralSubScenesPromotesTheLastOpened) {
    ASSERT_TRUE(Changer().AddSubScene(SceneInfo("Hall", 1)));
    ASSERT_TRUE(Changer().AddSubScene(SceneInfo("Loading", 2)));
    w.driver().Run(2);
    // The value is changed only in the live scene. Finding 6 after the promotion of Loading shows
    // that Hall kept its objects through it.
    CrateIn("Hall")->GetComponent<Variables>()->vars.Find(0)->SetValue(6);
    ASSERT_EQ(Changer().GetSubScenes().size(), 2u);

    ASSERT_TRUE(Changer().RemoveScene(SceneInfo("Study", 0)));
    w.driver().Run(4);
    EXPECT_EQ(w.ActiveScene(), "Loading");
    EXPECT_EQ(Changer().thisSceneInfo.number, 2);
    ASSERT_EQ(Changer().GetSubScenes().size(), 1u);
    EXPECT_EQ(Changer().GetSubScenes().front()->sceneInfo.number, 1);
    ASSERT_NE(CrateIn("Hall"), nullptr);
    EXPECT_EQ(CrateIn("Hall")->GetComponent<Variables>()->vars.Find(0)->val, 6);
    EXPECT_EQ(CrateIn("Study"), nullptr);
    EXPECT_EQ(ViriZeredoz::GameEngine()->scene()->name(), "Loading");

    // The remaining sub-scene closes as a sub-scene; then the main scene is the only one open.
    ASSERT_TRUE(Changer().RemoveScene(SceneInfo("Hall", 1)));
    w.driver().Run(4);
    EXPECT_TRUE(Changer().GetSubScenes().empty());
    EXPECT_EQ(w.ActiveScene(), "Loading");
    EXPECT_FALSE(Changer().RemoveScene(SceneInfo("Loading", 2)));
}

TEST_F(SceneChangeTest, AClosedSubSceneKeepsItsStateForTheNextOpening) {
    ASSERT_TRUE(Changer().AddSubScene(SceneInfo("Hall", 1)));
    w.driver().Run(2);
    // The 8 is set while Hall is only a sub-scene. Removing it stores its state, and the next
    // opening builds a new crate with 0 and then restores the 8.
    CrateIn("Hall")->GetComponent<Variables>()->vars.Find(0)->SetValue(8);
    ASSERT_TRUE(Changer().RemoveScene(SceneInfo("Hall", 1)));
    w.driver().Run(4);
    EXPECT_TRUE(Changer().GetSubScenes().empty());
    EXPECT_EQ(CrateIn("Hall"), nullptr);

    ASSERT_TRUE(Changer().AddSubScene(SceneInfo("Hall", 1)));
    w.driver().Run(2);
    ASSERT_NE(CrateIn("Hall"), nullptr);
    EXPECT_EQ(CrateIn("Hall")->GetComponent<Variables>()->vars.Find(0)->val, 8);
}

TEST_F(SceneChangeTest, ScheduledDeletionWaitsForTheEndOfTheFrameAndToleratesTheGone) {
    GameObject* doomed = GameObject::Create("Doomed");
    // The handle tests false once its object is destroyed, so it can be checked safely where the
    // raw pointer could not.
    engine::Ref<GameObject> handle(doomed);
    Changer().ScheduleForDeletion(doomed);
    EXPECT_TRUE(handle);
    GameObject* gone = GameObject::Create("Gone");
    Changer().ScheduleForDeletion(gone);
    // Destroys an object that is still scheduled. The step below must cope with that entry and
    // still delete the other object.
    engine::Object::DestroyImmediate(gone);
    w.driver().Step();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Kelv::test
