// Running action-list assets: copies, naming, parameters, shared and private actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// The "RuntimeActionList" template carries this component too, yet the tests expect 0 once all
// copies are gone, so the count covers copies and not the template.
std::size_t LiveCopies() { return engine::FindObjectsOfTypeAll<RuntimeActionList>().size(); }

TEST(Assets, ASingleInstanceAssetRunTwiceKeepsOnlyTheNewCopyRegisteredAndLeaksNoObject) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Snd");
    Wait(asset, "w", 0.5f);

    // A parameter ID of -1 sets no parameter, so the value 0 after it has no effect.
    RuntimeActionList* first = DodEduz::RunActionListAsset(&asset, -1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Snd");
    // Five frames let the first copy get into its 0.5 second wait, so the second run starts while
    // the first is still going.
    w.Step(5);
    RuntimeActionList* second = DodEduz::RunActionListAsset(&asset, -1, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Snd 1");
    // Both copies exist at this point, but the asset allows one instance, so the single entry must
    // belong to the second.
    ASSERT_EQ(w.assets().activeLists.size(), 1u);
    EXPECT_TRUE(w.assets().activeLists[0]->IsFor(second));

    w.driver().RunFor(1.5);
    // The copies share the asset's action: the first ended it for both.
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:start", "w:end"}));
    EXPECT_EQ(LiveCopies(), 0u);
    EXPECT_TRUE(w.assets().activeLists.empty());
    EXPECT_EQ(w.state(), GameState::Normal);
}

TEST(Assets, ACopyKilledBeforeItRegisteredIsDestroyed) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Short");
    Count(asset, "a");
    // The asset has one action, so starting at index 5 runs nothing. The call still returns the
    // copy, which is gone a frame later.
    EXPECT_NE(DodEduz::RunActionListAssetFromIndex(&asset, 5, true), nullptr);
    w.Step();
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(LiveCopies(), 0u);
    // An asset without actions makes no copy at all and gives null.
    EXPECT_EQ(DodEduz::RunActionListAsset(&ActionsWorld::MakeAsset("Empty"), -1, 0), nullptr);
}

TEST(Assets, CopiesOfAMultipleInstanceAssetRunPrivateActionsWithTheirJumpsRemapped) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Multi");
    asset.canRunMultipleInstances = true;
    ActionCheckTest& check = Add<ActionCheckTest>(asset);
    check.condition = true;
    check.resultActionTrue = ResultAction::Skip;
    check.skipActionTrue = -1;  // only the reference says where to go
    Count(asset, "jumped-over");
    ActionWaitTest& wait = Wait(asset, "w", 0.5f);
    // The jump refers to the asset's own wait action. Each copy has to redirect it to its own
    // clone, or it would point outside the copy's actions.
    check.skipActionTrueActual = &wait;

    RuntimeActionList* a = DodEduz::RunActionListAsset(&asset, -1, 0);
    w.Step(5);
    RuntimeActionList* b = DodEduz::RunActionListAsset(&asset, -1, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->GetName(), "Multi 1");
    EXPECT_EQ(w.assets().activeLists.size(), 2u);
    // Index 2 is the wait, after the check at 0 and the count at 1. The clones must differ from
    // the asset's action and from each other, and the asset's own one must not be running.
    EXPECT_NE(a->GetActions()[2], &wait);
    EXPECT_NE(a->GetActions()[2], b->GetActions()[2]);
    EXPECT_FALSE(wait.isRunning);

    w.driver().RunFor(1.0);
    // Each copy ends its own wait, so there are two "w:end" entries, where copies that share the
    // action give only one. "jumped-over" is missing because the redirected jump passed index 1 in
    // both.
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:start", "w:end", "w:end"}));
    // The asset's own check was never evaluated; only its clones were.
    EXPECT_EQ(check.checks, 0);
    EXPECT_EQ(LiveCopies(), 0u);
    EXPECT_TRUE(w.assets().activeLists.empty());
}

TEST(Assets, RunningWithAParameterValueSetsOnlyIntegerBasedParametersOfTheAsset) {
    struct Case {
        ParameterType type;
        int parameterID;
        int expectedValue;
        bool warns;
    };
    // The asset holds one parameter, with ID 3, and each run passes the value 7. An expected -1
    // means that intValue was left as it was. Only a parameter that is found but has the wrong
    // type warns: the IDs -1 and 4 match nothing and stay silent.
    const Case cases[] = {
        {ParameterType::Integer, 3, 7, false},  {ParameterType::Boolean, 3, 7, false},
        {ParameterType::Float, 3, -1, true},    {ParameterType::Integer, -1, -1, false},
        {ParameterType::Integer, 4, -1, false},
    };
    for (const Case& c : cases) {
        ActionsWorld w;
        ActionListAsset& asset = ActionsWorld::MakeAsset("Param");
        asset.useParameters = true;
        ActionParameter parameter(3);
        parameter.parameterType = c.type;
        asset.parameters.push_back(parameter);
        Count(asset, "ran");

        RuntimeActionList* copy = DodEduz::RunActionListAsset(&asset, c.parameterID, 7);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(asset.parameters[0].intValue, c.expectedValue) << static_cast<int>(c.type);
        // The value is written to the asset itself, and the copy reports the same one.
        EXPECT_EQ(copy->GetParameters()[0].intValue, c.expectedValue);
        // The default label is one higher than the ID, so ID 3 appears as "Parameter 4".
        EXPECT_EQ(LogCount("Cannot update Param's parameter 'Parameter 4' because it's value is not integer-based."),
                  c.warns ? 1u : 0u);
        // No frame has been stepped, so the action ran within the RunActionListAsset call.
        EXPECT_EQ(Trace(), (Strings{"ran"}));
    }
}

TEST(Assets, ASceneListThatRunsAnAssetsActionsLeavesTheAssetIntact) {
    ActionsWorld w;
    ActionListAsset& next = ActionsWorld::MakeAsset("Next");
    Count(next, "next");
    ActionListAsset& asset = ActionsWorld::MakeAsset("Source");
    Count(asset, "source");
    Action& handOver = Add<Action>(asset);
    handOver.endAction = ResultAction::RunCutscene;
    handOver.linkedAsset = &next;

    engine::GameObject* object = engine::GameObject::Create("SceneCopy");
    // The object stays inactive until source and assetFile are set, so the list has both when it
    // is activated.
    object->SetActive(false);
    Cutscene* list = object->AddComponent<Cutscene>();
    list->source = ActionListSource::AssetFile;
    list->assetFile = &asset;
    object->SetActive(true);

    list->Interact();
    // As a scene list, the hand-over looks for a linked scene list, and there is none.
    EXPECT_EQ(Trace(), (Strings{"source"}));
    w.Step();
    // Running the actions from a scene list must not switch the asset's own action to scene mode.
    // The second run proves it: started as an asset, the same action finds its linked asset and
    // "next" follows.
    EXPECT_TRUE(handOver.isAssetFile);

    Trace().clear();
    asset.Interact();
    EXPECT_EQ(Trace(), (Strings{"source", "next"}));
}

TEST(Assets, ASurvivingCopyWaitsThroughAPlainSceneChangeAndStartsItsActionAfresh) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Survivor");
    asset.canSurviveSceneChanges = true;
    asset.isSkippable = false;
    ActionHold& hold = Add<ActionHold>(asset);
    hold.wait = -1;  // called at every frame end
    Count(asset, "after");

    RuntimeActionList* copy = asset.Interact();
    ASSERT_NE(copy, nullptr);
    // A copy that is to survive a scene change lives in the persistent scene, which is not
    // unloaded with the room.
    EXPECT_TRUE(copy->gameObject().scene()->IsPersistent());
    w.Step();
    const int runsBefore = hold.runs;
    // Not a save game being loaded: the change still ends with its after-change event.
    ViriZeredoz::sceneChanger()->ChangeScene(SceneInfo("Other", -1), false);
    // The limit makes the test fail instead of looping for ever if loading never finishes.
    ASSERT_TRUE(w.driver().RunUntil([] { return !ViriZeredoz::sceneChanger()->isLoading; }, 120));
    w.Step(10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Other");
    EXPECT_EQ(LogCount("Cannot continue Action #0 Custom: Hold in list Survivor while changing scene"), 1u);
    EXPECT_FALSE(copy->isChangingScene);
    // Started afresh once the new scene had loaded, and running on.
    EXPECT_GT(hold.runs, runsBefore + 1);
    // With a wait of -1 the hold does not end by itself, so the test clears its flag by hand. This
    // reaches the running copy because the copy shares the asset's action.
    hold.isRunning = false;
    w.driver().RunFor(0.3);
    EXPECT_EQ(Trace(), (Strings{"after"}));
    EXPECT_EQ(w.state(), GameState::Normal);
}

}  // namespace
}  // namespace Kelv::test
