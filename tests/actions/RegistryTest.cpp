// The registries of running lists: skip queues, ending, pausing and their save text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "core/DodEduz.h"
#include "engine/GameObject.h"
#include "save/ConstantID.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// The registry remembers which entries can block gameplay and which lists have entries; both
// must follow entries that end, are replaced by a new start, or come after many others.
TEST(Registry, BlockingListsAreFoundWhereverTheyStandAndARestartedListKeepsOneEntry) {
    ActionsWorld w;
    std::vector<Cutscene*> background;
    for (int i = 0; i < 3; ++i) {
        Cutscene& list = ActionsWorld::MakeCutscene("Background" + std::to_string(i));
        // Background lists do not block gameplay. Three of them come first, so the blocking list
        // has to be found behind entries that do not count.
        list.actionListType = ActionListType::RunInBackground;
        // 50 s is far more than the test steps through, so these entries stay for its whole
        // length.
        Wait(list, "background", 50);
        list.Interact();
        background.push_back(&list);
    }
    EXPECT_EQ(w.state(), GameState::Normal);
    Cutscene& first = ActionsWorld::MakeCutscene("First");
    Wait(first, "first", 0.5f);
    first.Interact();
    EXPECT_EQ(w.state(), GameState::Cutscene);
    // Enough steps to outlast the 0.5 s wait, so the state returns to Normal because the list
    // ended by itself.
    w.Step(60);
    EXPECT_EQ(w.state(), GameState::Normal);

    // The list is still running. Its old entry has to give way to the new one, and taking the
    // middle of the three means that entries on both sides must survive the change.
    background[1]->Interact();
    // IsFor gives a bool, so each matching entry adds 1 to the count.
    auto entriesFor = [&w](const ActionList* list) {
        int n = 0;
        for (const ActiveListPtr& entry : w.lists().activeLists) n += entry->IsFor(list);
        return n;
    };
    EXPECT_EQ(entriesFor(background[1]), 1);
    EXPECT_EQ(w.state(), GameState::Normal);

    Cutscene& second = ActionsWorld::MakeCutscene("Second");
    Wait(second, "second", 50);
    second.Interact();
    EXPECT_EQ(w.state(), GameState::Cutscene);
    // Killing must lift the block at once, with no step in between. The start after it must block
    // again, still with a single entry.
    second.Kill();
    EXPECT_EQ(w.state(), GameState::Normal);
    second.Interact();
    EXPECT_EQ(entriesFor(&second), 1);
    EXPECT_EQ(w.state(), GameState::Cutscene);
}

// Four lists show the four outcomes. The opener and the joiner are in the skip queue and are run
// through in that order, the outside list is ended without being run through, and the background
// list is left alone.
TEST(Registry, SkippingFastForwardsTheQueueAndStopsOtherSkippableBlockingLists) {
    ActionsWorld w;
    Cutscene& opener = ActionsWorld::MakeCutscene("Opener");
    Wait(opener, "opener", 5);
    Cutscene& outside = ActionsWorld::MakeCutscene("Outside");
    Wait(outside, "outside", 5);
    Cutscene& joiner = ActionsWorld::MakeCutscene("Joiner");
    Wait(joiner, "joiner", 5);
    Cutscene& background = ActionsWorld::MakeCutscene("Background");
    background.actionListType = ActionListType::RunInBackground;
    Wait(background, "background", 5);

    opener.Interact();
    // The second argument decides about the skip queue: false keeps this list out, true below puts
    // the joiner in.
    outside.Interact(0, false);
    joiner.Interact(0, true);
    background.Interact();
    // Drops the start entries, so that the trace holds only what skipping adds.
    Trace().clear();

    w.lists().EndCutscene();
    EXPECT_EQ(Trace(), (Strings{"opener:skip", "joiner:skip"}));
    EXPECT_FALSE(w.lists().IsListRunning(&outside));
    EXPECT_TRUE(w.lists().IsListRunning(&background));
    w.Step();
    EXPECT_EQ(w.state(), GameState::Normal);

    // Nothing skippable runs now: skipping does nothing.
    Trace().clear();
    w.lists().EndCutscene();
    EXPECT_TRUE(Trace().empty());
    EXPECT_TRUE(w.lists().IsListRunning(&background));
}

// An asset runs as a copy. Skipping gives up the live copy and fast-forwards a new one, which must
// begin where the first did: the run started at index 1, so "zero" appears in neither the trace
// nor the skip.
TEST(Registry, SkippingAnAssetEntryReplacesItsCopyWithASkippedOneThatKeepsTheEntrysSettings) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Scene2");
    Count(asset, "zero");
    Wait(asset, "w", 5);
    Count(asset, "after");

    RuntimeActionList* live = DodEduz::RunActionListAssetFromIndex(&asset, 1, true);
    ASSERT_NE(live, nullptr);
    Trace().clear();
    w.lists().EndCutscene();
    EXPECT_EQ(Trace(), (Strings{"w:skip", "after:skip"}));
    ASSERT_EQ(w.assets().activeLists.size(), 1u);
    const ActiveList& entry = *w.assets().activeLists[0];
    // The entry now belongs to the new copy, while its start index and its place in the skip queue
    // are those of the old one.
    EXPECT_FALSE(entry.IsFor(live));
    EXPECT_EQ(entry.startIndex, 1);
    EXPECT_TRUE(entry.inSkipQueue);
    // The entry and both copies are looked for only after a step, when the finished run has been
    // cleared away.
    w.Step();
    EXPECT_TRUE(w.assets().activeLists.empty());
    EXPECT_TRUE(engine::FindObjectsOfTypeAll<RuntimeActionList>().empty());
}

// The asset starts while the blocker runs and so joins the skip queue. Ending it then removes no
// entry, hence the result 0, and a forced end goes on through all matches. A second warning would
// mean it had come across the same entry again.
TEST(Registry, EndingAnAssetEntryThatStaysQueuedVisitsItOnce) {
    ActionsWorld w;
    Cutscene& blocker = ActionsWorld::MakeCutscene("Blocker");
    Wait(blocker, "blocker", 5);
    ActionListAsset& asset = ActionsWorld::MakeAsset("Queued");
    Wait(asset, "w", 5);

    blocker.Interact();
    asset.Interact();
    ASSERT_TRUE(w.assets().activeLists[0]->inSkipQueue);
    // The entry stays (it is queued while another blocking list runs): once, with a warning.
    EXPECT_EQ(w.assets().EndAssetList(&asset, nullptr, true), 0);
    EXPECT_EQ(LogCount("Ended asset Queued, but ActiveList data is retained."), 1u);
    // What is kept is only the entry's data. The asset itself no longer counts as running.
    EXPECT_FALSE(w.assets().IsListRunning(&asset));
}

// The result is the number of copies ended. A plain call takes one of three and leaves two, and
// the forced call takes both of those.
TEST(Registry, EndAssetListEndsOneCopyOfAMultipleInstanceAssetUnlessForced) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Many");
    asset.canRunMultipleInstances = true;
    asset.actionListType = ActionListType::RunInBackground;
    Wait(asset, "w", 5);
    for (int i = 0; i < 3; ++i) asset.Interact();
    EXPECT_EQ(w.assets().CountRunning(&asset), 3);
    EXPECT_EQ(w.assets().EndAssetList(&asset), 1);
    EXPECT_EQ(w.assets().CountRunning(&asset), 2);
    EXPECT_EQ(w.assets().EndAssetList(&asset, nullptr, true), 2);
    EXPECT_EQ(w.assets().CountRunning(&asset), 0);
}

// A copy of `asset` paused while its first action waits, ended at the frame its action finishes.
void RunAndPause(ActionsWorld& w, ActionListAsset& asset) {
    asset.Interact();
    w.Step();
    // Pause returns the entries it paused, and a single copy must give exactly one.
    EXPECT_EQ(w.assets().Pause(&asset).size(), 1u);
    // A pause does not cut the running action short: the list stops once that action is done. The
    // assets passed in wait 0.5 s, so 1 s is enough to get there.
    w.driver().RunFor(1.0);
    ASSERT_FALSE(w.assets().IsListRunning(&asset));
}

// A copy naming a scene object without a constant ID warns only when it is saved, not each
// time it is reset.
TEST(Registry, AnUnsaveableSceneObjectParameterWarnsOnlyWhenSaved) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Carry");
    asset.useParameters = true;
    asset.parameters.emplace_back(0);
    asset.parameters[0].parameterType = ParameterType::SceneObject;
    Wait(asset, "w", 0.5f);
    Count(asset, "after");
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    const std::string warning = "Could not save parameter data for 'Crate' as it has no Constant ID number.";

    RuntimeActionList* copy = DodEduz::RunActionListAsset(&asset, -1, 0);
    ASSERT_NE(copy, nullptr);
    // Set on the copy's own parameter after the start. The crate has no ConstantID component, so
    // there is no number to save it by.
    copy->GetParameters()[0].gameObject = crate;
    w.Step();
    w.assets().Pause(&asset);
    w.driver().RunFor(1.0);
    // By now the copy has been paused and has stopped, and none of that may warn.
    EXPECT_FALSE(w.driver().LogContains(warning));

    (void)w.assets().GetSaveData();
    EXPECT_TRUE(w.driver().LogContains(warning));
}

// Goes the whole way round: run, pause, save, empty, load and resume. The name holds ":" and "|",
// the characters that separate the parts of an entry and the entries themselves, so it has to be
// replaced on saving and restored on loading.
TEST(Registry, APausedAssetIsSavedAsTextAndResumedAfterItsPausedActionFromAFreshRegistry) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Odd:Name|X");
    asset.useParameters = true;
    asset.parameters.emplace_back(0);
    asset.parameters[0].parameterType = ParameterType::Integer;
    asset.parameters.emplace_back(1);
    asset.parameters[1].parameterType = ParameterType::Vector3;
    Wait(asset, "w", 0.5f);
    Count(asset, "after");

    RuntimeActionList* copy = DodEduz::RunActionListAsset(&asset, -1, 0);
    ASSERT_NE(copy, nullptr);
    copy->GetParameters()[0].intValue = 12;
    copy->GetParameters()[1].vector3Value = {1.5f, -2, 0.25f};
    w.Step();
    w.assets().Pause(&asset);
    w.driver().RunFor(1.0);
    // The action that was running when the pause came has finished, and the one after it has not
    // begun.
    EXPECT_EQ(Trace(), (Strings{"w:start", "w:end"}));

    const std::string text = w.assets().GetSaveData();
    // The name comes first with its separators replaced. The parameter values stand at the end, in
    // the asset's order, joined by {PARAM_SEP}, and the parts of the vector are joined by commas.
    EXPECT_EQ(text, "Odd*COLON*Name*PIPE*X:0:0:0:0::12{PARAM_SEP}1.5,-2,0.25");

    // Empty text clears the registry, so whatever is found next can only come from the saved text.
    w.assets().LoadData("");
    EXPECT_TRUE(w.assets().activeLists.empty());
    w.assets().LoadData(text);
    ASSERT_EQ(w.assets().activeLists.size(), 1u);
    EXPECT_EQ(w.assets().activeLists[0]->actionListAsset, &asset);

    Trace().clear();
    // With false the list goes on behind the paused action: "after" runs and "w" does not start a
    // second time.
    w.assets().Resume(&asset, false);
    EXPECT_EQ(Trace(), (Strings{"after"}));
    ASSERT_EQ(w.assets().activeLists.size(), 1u);
    auto* resumed = dynamic_cast<RuntimeActionList*>(w.assets().activeLists[0]->actionList.Get());
    ASSERT_NE(resumed, nullptr);
    // The resumed copy carries the name with its separators restored, and the saved values instead
    // of the asset's defaults.
    EXPECT_EQ(resumed->GetName(), "Odd:Name|X");
    EXPECT_EQ(resumed->GetParameters()[0].intValue, 12);
    EXPECT_FLOAT_EQ(resumed->GetParameters()[1].vector3Value.y, -2);
    w.Step();
    EXPECT_TRUE(w.assets().activeLists.empty());
}

// The counterpart to going on behind the paused action. "w" is started again, and because it waits
// 0.5 s, "after" is not reached yet.
TEST(Registry, AResumeWithTheRerunFlagRunsThePausedActionAgain) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Rerun");
    Wait(asset, "w", 0.5f);
    Count(asset, "after");
    RunAndPause(w, asset);
    Trace().clear();
    w.assets().Resume(&asset, true);
    EXPECT_EQ(Trace(), (Strings{"w:start"}));
}

// Nothing was paused, so there is no point to go on from. The asset is run as by a normal start
// and the log says so, which means that a caller need not check first.
TEST(Registry, ResumingAnAssetWithoutResumeDataRunsItFromTheStart) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Fresh");
    Count(asset, "a");
    w.assets().Resume(&asset, false);
    EXPECT_EQ(LogCount("No resume data found for 'Fresh' - running from start."), 1u);
    EXPECT_EQ(Trace(), (Strings{"a"}));
}

// A name made of digits looks just like a constant ID, so the text alone does not tell the kind of
// entry. The registry that reads it decides.
TEST(Registry, EachRegistryReadsItsOwnKindOfEntryAndSkipsWhatItCannotRead) {
    ActionsWorld w;
    ActionListAsset& digits = ActionsWorld::MakeAsset("42");
    Wait(digits, "w", 0.5f);
    RunAndPause(w, digits);
    const std::string text = w.assets().GetSaveData();
    ASSERT_EQ(text, "42:0:0:0:0::");

    // Short, empty and unknown pieces are dropped; the asset named "42" is still an asset.
    w.assets().LoadData("a:b|" + text + "||Missing:0:0:0:0::");
    ASSERT_EQ(w.assets().activeLists.size(), 1u);
    EXPECT_EQ(w.assets().activeLists[0]->actionListAsset, &digits);
    // This piece is complete and only its asset is unknown, so it is reported by name.
    EXPECT_EQ(LogCount("Could not restore data related to the ActionList asset 'Missing'"), 1u);

    // The scene registry reads the same text as a constant ID, which names no object here.
    w.lists().LoadData(text);
    EXPECT_TRUE(w.lists().activeLists.empty());
}

// Of the lists with the IDs 7, 0 and 9, the middle one cannot be saved. Its place stays as an
// empty piece, seen as "||" in the text, and loading drops it, so three paused lists come back as
// two.
TEST(Registry, TheSceneRegistrySavesPausedListsByConstantIdAndKeepsASeparatorForOneItCannotSave) {
    ActionsWorld w;
    std::vector<Cutscene*> lists;
    for (int id : {7, 0, 9}) {
        Cutscene& list = ActionsWorld::MakeCutscene("Paused" + std::to_string(id));
        // 0 stands for a list without the component, so it has no number to be found by.
        if (id != 0) list.gameObject().AddComponent<ConstantID>()->constantID = id;
        Wait(list, "w", 0.2f);
        Count(list, "after" + std::to_string(id));
        list.isSkippable = false;
        lists.push_back(&list);
    }
    for (Cutscene* list : lists) list->Interact();
    w.Step();
    for (Cutscene* list : lists) list->Pause();
    // Outlasts the 0.2 s waits, so each list has stopped behind its paused action before it is
    // saved.
    w.driver().RunFor(0.5);

    const std::string text = w.lists().GetSaveData();
    EXPECT_EQ(text, "7:0:0:0:0::||9:0:0:0:0::");
    EXPECT_EQ(LogCount("Data for the ActionList 'Paused0' was not saved because it has no Constant ID."), 1u);

    w.lists().LoadData(text);
    ASSERT_EQ(w.lists().activeLists.size(), 2u);
    // The lists still exist in the scene, so the IDs 7 and 9 lead back to the same objects, in the
    // order of the text.
    EXPECT_TRUE(w.lists().activeLists[0]->IsFor(lists[0]));
    EXPECT_TRUE(w.lists().activeLists[1]->IsFor(lists[2]));
    Trace().clear();
    w.lists().Resume(lists[2], false);
    EXPECT_EQ(Trace(), (Strings{"after9"}));
}

// One call on the scene registry has to reach the asset registry as well.
TEST(Registry, KillingEveryListResetsBothRegistriesAndDestroysTheCopies) {
    ActionsWorld w;
    Cutscene& list = ActionsWorld::MakeCutscene("Scene");
    Wait(list, "scene", 5);
    ActionListAsset& asset = ActionsWorld::MakeAsset("Asset");
    Wait(asset, "asset", 5);
    list.Interact();
    asset.Interact();
    w.lists().KillAllLists();
    EXPECT_FALSE(w.lists().IsListRunning(&list));
    EXPECT_FALSE(w.assets().IsListRunning(&asset));
    // The copies are looked for after a step, as destroyed objects may last until the end of the
    // frame.
    w.Step();
    EXPECT_TRUE(engine::FindObjectsOfTypeAll<RuntimeActionList>().empty());
    // A list that is not running can still have an entry, so the registries are checked for being
    // empty only after the purge.
    w.lists().PurgeLists();
    EXPECT_TRUE(w.lists().activeLists.empty());
    EXPECT_TRUE(w.assets().activeLists.empty());
}

}  // namespace
}  // namespace Kelv::test
