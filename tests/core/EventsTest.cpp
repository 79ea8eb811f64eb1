// Framework events: subscription order, repetition, removal during a raise, owners, raisers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/ActionListStarter.h"
#include "core/EventManager.h"
#include "core/KelvEvent.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"

namespace Kelv::test {
namespace {

// Logs who heard what in one number: tag 1 hearing 5 logs 105. Hear writes through log, so log
// must be set before the first raise.
struct Listener : engine::Component {
    std::vector<int>* log = nullptr;
    int tag = 0;
    void Hear(int value) { log->push_back(tag * 100 + value); }
};

TEST(KelvEventTest, OrderRepetitionAndRemoval) {
    engine::HeadlessWorld world;
    KelvEvent<void(int)> event;
    std::vector<int> log;
    Listener* a = engine::GameObject::Create("A")->AddComponent<Listener>();
    a->log = &log;
    a->tag = 1;
    event.Add(a, &Listener::Hear);
    SubscriptionId free = event.Add([&](int v) { log.push_back(v); });
    event.Add(a, &Listener::Hear);  // twice: runs twice
    event.Raise(5);
    // Calls follow subscription order, and the free function between the two member entries logs
    // the bare 5.
    EXPECT_EQ(log, (std::vector<int>{105, 5, 105}));

    log.clear();
    // A member subscription is found by object and method, a free one by the id Add returned. One
    // member entry is left, so raising 6 logs a single 106.
    EXPECT_TRUE(event.Remove(a, &Listener::Hear));  // one of the two goes
    EXPECT_TRUE(event.Remove(free));
    EXPECT_FALSE(event.Remove(free));
    event.Raise(6);
    EXPECT_EQ(log, (std::vector<int>{106}));

    log.clear();
    // Destroying the object takes its Listener along, and the subscription ends with that owner
    // although nobody called Remove.
    engine::Object::DestroyImmediate(&a->gameObject());  // never outlives its owner
    event.Raise(7);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(KelvEventTest, ChangesDuringARaiseUseTheSnapshot) {
    KelvEvent<void()> event;
    std::vector<std::string> log;
    // The ids are declared first and captured by reference because the lambdas need values that
    // exist only after Add has returned.
    SubscriptionId self = 0, later = 0;
    self = event.Add([&] {
        log.push_back("self");
        event.Remove(self);  // unsubscribes itself while being called
        event.Add([&] { log.push_back("added"); });
    });
    event.Add([&] {
        log.push_back("second");
        event.Remove(later);  // removes one that has not run yet
    });
    later = event.Add([&] { log.push_back("later"); });
    event.Raise();
    // Additions wait for the next raise, but removals count at once: "added" is not called yet,
    // and "later" is dropped before its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "second"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));

    // Emptying every list from a subscriber (the reset does this) is safe mid-raise too.
    log.clear();
    // The list is now second, added, this clearing one and "after clear". The first two have run
    // when Clear empties it, so the last is skipped.
    event.Add([&] { event.Clear(); });
    event.Add([&] { log.push_back("after clear"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(KelvEventTest, ValueEventsGiveTheLastValueOrNone) {
    KelvEvent<int(int)> event;
    EXPECT_FALSE(event.Raise(1).has_value());
    event.Add([](int v) { return v + 1; });
    event.Add([](int v) { return v * 10; });
    // Each subscriber gets the original 3, not the result before it: the first returns 4, the
    // second 30, and the last one wins. Chaining would have given 40.
    EXPECT_EQ(event.Raise(3), 30);
}

struct RaiserFixture : ::testing::Test {
    CoreWorld w;
    EventManager* events = nullptr;
    // The registry finds the EventManager in the open scene, so Open has to come before the
    // lookup.
    void SetUp() override {
        w.Open("Study");
        events = ViriZeredoz::eventManager();
        ASSERT_NE(events, nullptr);
    }
};

TEST_F(RaiserFixture, RaisersWithRulesOfTheirOwn) {
    std::vector<std::string> log;
    EventManager::OnExitGameState.Add([&](GameState s) { log.push_back("exit " + std::string(GameStateName(s))); });
    EventManager::OnEnterGameState.Add([&](GameState s) { log.push_back("enter " + std::string(GameStateName(s))); });
    ViriZeredoz::stateHandler()->gameState(GameState::Cutscene);
    // The argument is the state being left; the state being entered is read from the handler,
    // which is why that is set to Cutscene first.
    events->Call_OnChangeGameState(GameState::Normal);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Normal", "enter Cutscene"}));
    ViriZeredoz::stateHandler()->gameState(GameState::Normal);

    // Starting at 99 shows that the subscriber really ran and that the negative fade of -1 reached
    // it as 0.
    float fade = 99;
    EventManager::OnPlayMusic.Add([&](int, bool, float f, int) { fade = f; });
    events->Call_OnPlaySoundtrack(3, true, false, -1, 0);
    EXPECT_EQ(fade, 0.0f);
    EventManager::OnStopAmbience.Add([&](float f) { fade = f; });
    events->Call_OnStopSoundtrack(false, -2);
    EXPECT_EQ(fade, 0.0f);

    std::vector<Hotspot*> list = {nullptr, nullptr};
    // With no subscriber the given list comes back as it was, null entries included, and a null
    // list gives an empty one.
    EXPECT_EQ(events->Call_OnModifyHotspotDetectorCollection(nullptr, &list), list);
    EXPECT_TRUE(events->Call_OnModifyHotspotDetectorCollection(nullptr, nullptr).empty());
    // With no subscriber the answer is an empty string, not the value passed in.
    EXPECT_EQ(events->Call_OnRequestSpeechTokenReplacement(nullptr, "key", "value"), "");

    int selects = 0;
    EventManager::OnHotspotSelect.Add([&](Hotspot*) { ++selects; });
    events->Call_OnChangeHotspot(nullptr, true);  // nothing for no hotspot
    EXPECT_EQ(selects, 0);

    std::vector<int> saves;
    EventManager::OnBeforeSaving.Add([&](int id) { saves.push_back(id); });
    // Storing the failed id negated tells the two events apart in one list: Before gives 2 and
    // Fail gives -2.
    EventManager::OnFailSaving.Add([&](int id) { saves.push_back(-id); });
    events->Call_OnSave(FileAccessState::Before, 2);
    events->Call_OnSave(FileAccessState::Fail, 2);
    EXPECT_EQ(saves, (std::vector<int>{2, -2}));
}

// The events are static and outlive a world, so the inner scope ends one to show that its going
// clears their subscriptions. Without that, lambdas from one test would be called in the next.
TEST(ResetTest, SubscriptionsEndWithTheEngine) {
    {
        engine::HeadlessWorld world;
        EventManager::OnStartScene.Add([] {});
        EXPECT_TRUE(EventManager::OnStartScene.HasSubscribers());
    }
    EXPECT_FALSE(EventManager::OnStartScene.HasSubscribers());
}

struct CountingStarter : ActionListStarter {
    int runs = 0;
    void RunActionLists() override { ++runs; }
};

TEST(ActionListStarterTest, RunsOnStartAndAfterLoadsOnlyWhileEnabled) {
    CountingStarter* starter = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, engine::GameObject&) {
        // The populate callback runs inside Open, so starter stays null until the scene has been
        // built.
        starter = engine::GameObject::Create("Starter", &scene)->AddComponent<CountingStarter>();
        starter->runOnLoad = true;
    }});
    w.Open("Study");
    EventManager* events = ViriZeredoz::eventManager();
    events->Call_OnAfterChangeScene(LoadingGame::No);  // a plain scene change
    EXPECT_EQ(starter->runs, 0);
    // Only a change that belongs to a loaded game counts for runOnLoad, so runs goes from 0 to 1
    // here.
    events->Call_OnAfterChangeScene(LoadingGame::InSameScene);
    EXPECT_EQ(starter->runs, 1);
    events->Call_OnStartScene();  // runOnStart is not set
    EXPECT_EQ(starter->runs, 1);
    starter->runOnStart = true;
    events->Call_OnStartScene();
    EXPECT_EQ(starter->runs, 2);

    // Both switches are set by now, so the unchanged 2 is due to the component being disabled.
    starter->SetEnabled(false);
    events->Call_OnAfterChangeScene(LoadingGame::InNewScene);
    events->Call_OnStartScene();
    EXPECT_EQ(starter->runs, 2);
}

}  // namespace
}  // namespace Kelv::test
