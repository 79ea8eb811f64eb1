// The framework's start-up of a scene, the registry's caches and the per-frame driver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreWorld.h"
#include "actions/ActionListManager.h"
#include "core/EventManager.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/ManagerPackage.h"
#include "core/RuntimeVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "motion/Char.h"
#include "save/MainData.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// Walks the transforms and compares the names of their objects, so a second object with the same
// name shows up as a count of 2.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (engine::Transform* t : engine::FindObjectsOfTypeAll<engine::Transform>()) {
        if (t->gameObject().GetName() == name) ++n;
    }
    return n;
}

TEST(Startup, FirstSceneMakesThePersistentEngineAndRegistersTheFrame) {
    CoreWorld w;
    w.Open("Study");
    StateHandler* handler = ViriZeredoz::stateHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject().GetName(), "PersistentEngine");
    EXPECT_TRUE(handler->gameObject().scene()->IsPersistent());
    EXPECT_TRUE(handler->hasGameEngine);
    EXPECT_NE(ViriZeredoz::playerInput(), nullptr);
    EXPECT_EQ(ViriZeredoz::GameEngine()->GetName(), "GameEngine");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.driver().LogTexts(engine::LogLevel::Warning).empty())
        << w.driver().LogTexts(engine::LogLevel::Warning).front();
    // The persistent services start inside the scene's start-up, which ends with the frame
    // registered.
    // (Notes about pieces that other subsystems have not built yet are left out.)
    std::vector<std::string> lines = w.driver().LogTexts();
    // These notes go before the count below, since their number changes with the set of subsystems
    // that are built.
    std::erase_if(lines,
                  [](const std::string& line) { return line.find("is not available yet") != std::string::npos; });
    // This is an ASSERT because the next lines index the list. The order matters too: the
    // persistent services have to be up before the scene reports that it started.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Kelvarium made the PersistentEngine and started its services."), std::string::npos);
    EXPECT_NE(lines[1].find("Kelvarium started the scene 'Study'."), std::string::npos);
}

TEST(Startup, SecondSceneKeepsThePersistentEngineAndItsServicesRunning) {
    CoreWorld w;
    // Defined before Open, because start-up fills the runtime variables from this list.
    w.variables->vars.Add(GVar(5, VariableType::Integer));
    w.Open("Study");
    w.driver().Run(2);
    GameObject* persistent = ViriZeredoz::PersistentEngine();
    StateHandler* handler = ViriZeredoz::stateHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->PlayGlobalOnStart());  // nothing to run, but the run is marked
    EXPECT_TRUE(handler->runAtLeastOnce);
    // A second start of the services would put the defined value back, so a 42 that is still there
    // after the scene change proves they kept running.
    GlobalVariables::SetIntegerValue(5, 42, false);
    PlayerInput* firstInput = ViriZeredoz::playerInput();

    w.Open("Hall");
    w.driver().Run(2);
    EXPECT_EQ(ViriZeredoz::PersistentEngine(), persistent);
    // The new scene's start-up also asks for a PersistentEngine, and must find the existing one
    // instead of making another from the template.
    EXPECT_EQ(CountObjectsNamed("PersistentEngine"), 1);
    // The persistent services did not start again: the global value survived.
    EXPECT_EQ(GlobalVariables::GetIntegerValue(5, false), 42);
    EXPECT_TRUE(handler->runAtLeastOnce);
    EXPECT_FALSE(handler->PlayGlobalOnStart());
    // The old scene's services are gone and the new ones found; the frame is registered again
    // (the old GameEngine unregistered before the new one registered).
    PlayerInput* secondInput = ViriZeredoz::playerInput();
    ASSERT_NE(secondInput, nullptr);
    // firstInput pointed into the old scene, so it is only compared here and must not be
    // dereferenced.
    EXPECT_NE(secondInput, firstInput);
    EXPECT_EQ(secondInput->gameObject().scene()->name(), "Hall");
    EXPECT_TRUE(handler->hasGameEngine);

    // Clears the mark that PlayGlobalOnStart set and that the scene change left alone.
    handler->CanGlobalOnStart();
    EXPECT_FALSE(handler->runAtLeastOnce);
}

TEST(Startup, CachesReadEmptyOnceTheirSceneIsGone) {
    CoreWorld w;
    w.Open("Study");
    ASSERT_NE(ViriZeredoz::eventManager(), nullptr);
    GameObject* gameEngine = ViriZeredoz::GameEngine();
    // This leaves the registry with cached pointers to dead objects, and its lookups must answer
    // null instead of handing them out. The StateHandler lives on the PersistentEngine, so it
    // survives and can report that the GameEngine is gone.
    engine::Object::DestroyImmediate(gameEngine);
    EXPECT_EQ(ViriZeredoz::GameEngine(), nullptr);
    EXPECT_EQ(ViriZeredoz::eventManager(), nullptr);
    EXPECT_FALSE(ViriZeredoz::stateHandler()->hasGameEngine);
}

// One missing piece of the set-up per row, and the error it must give; start-up goes on.
TEST(Startup, MissingManagersAreReportedAndStartupGoesOn) {
    // Each row takes one manager away through a captureless lambda, which converts to the plain
    // function pointer held here.
    struct Row {
        const char* name;
        void (*remove)(References&);
        const char* message;
    };
    const Row rows[] = {
        {"scene", [](References& r) { r.sceneManager = nullptr; }, "No Scene Manager found"},
        {"actions", [](References& r) { r.actionsManager = nullptr; }, "No Actions Manager found"},
        {"inventory", [](References& r) { r.inventoryManager = nullptr; }, "No Inventory Manager found"},
        {"variables", [](References& r) { r.variablesManager = nullptr; }, "No Variables Manager found"},
        {"speech", [](References& r) { r.speechManager = nullptr; }, "No Speech Manager found"},
        {"cursor", [](References& r) { r.cursorManager = nullptr; }, "No Cursor Manager found"},
        {"menu", [](References& r) { r.menuManager = nullptr; }, "No Menu Manager found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world per row brings back the manager the row before removed and starts with none
        // of its errors.
        CoreWorld w;
        // The removal has to come before Open, because the managers are checked during the scene's
        // start-up.
        row.remove(*w.references);
        w.Open("Study");
        EXPECT_TRUE(w.driver().LogContains(
            engine::LogLevel::Error, std::string(row.message) + " - please set one using the main Kelvarium window"));
        // Exactly one error means that the missing manager is reported once and sets off no
        // further errors in the rest of start-up.
        EXPECT_EQ(w.driver().LogTexts(engine::LogLevel::Error).size(), 1u);
        EXPECT_NE(ViriZeredoz::stateHandler(), nullptr);
    }
}

TEST(Startup, WithoutReferencesTheFrameStaysInert) {
    // Without references the world's settings and variables pointers stay null as well, so this
    // test must not use them.
    CoreWorld w({.references = false});
    w.Open("Study");
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Error,
                                       "No References object found. Please set one using the main Kelvarium window"));
    w.driver().Step();  // StateHandler's first frame: no settings, so nothing runs
    ASSERT_NE(ViriZeredoz::stateHandler(), nullptr);
    EXPECT_FALSE(ViriZeredoz::stateHandler()->hasGameEngine);
    // The logger reads the settings through the registry; without them it shows everything.
    KelvDebug::LogWarning("still here");
    EXPECT_TRUE(w.driver().LogContains("still here\n\n -> Kelv debug logger"));
}

TEST(Startup, LoadingSceneOnlyMakesThePersistentEngine) {
    CoreWorld w;
    // The settings are in place before Open because start-up compares the opened scene with the
    // configured loading scene, here by name.
    w.settings->useLoadingScreen = true;
    w.settings->loadingSceneIs = ChooseSceneBy::Name;
    w.settings->loadingSceneName = "Loading";
    w.references->actionsManager = nullptr;  // its check would come after the bypass
    w.Open("Loading");
    EXPECT_TRUE(
        w.driver().LogContains("Bypassing regular Kelv startup because the current scene is the 'Loading' scene."));
    // The manager was removed above, so the missing error shows that start-up returned before it
    // reached the manager checks.
    EXPECT_FALSE(w.driver().LogContains("No Actions Manager found"));
    EXPECT_NE(ViriZeredoz::PersistentEngine(), nullptr);
}

TEST(Startup, MissingPersistentTemplateIsAWarningNamingIt) {
    CoreWorld w({.persistentTemplate = false});
    w.Open("Study");
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "template 'PersistentEngine'"));
    // The StateHandler comes from the template, so without it the lookup gives null and the frames
    // below run with no handler at all.
    EXPECT_EQ(ViriZeredoz::stateHandler(), nullptr);
    w.driver().Run(3);  // inert, not crashing
}

TEST(Startup, MissingPersistentServiceIsReported) {
    CoreWorld w({.persistent = [](GameObject& root) {
        // The service is removed from the template's root, before the template is used, so the
        // PersistentEngine made from it lacks the component from the start.
        engine::Object::DestroyImmediate(root.GetComponent<RuntimeVariables>());
    }});
    w.Open("Study");
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Error, "Could not start RuntimeVariables"));
}

TEST(KelvDebugTest, TrailerAndFilter) {
    CoreWorld w;
    w.Open("Study");
    // Each row gives a setting and which of the three levels it lets through.
    struct Row {
        ShowDebugLogs setting;
        bool info, warning, error;
    };
    const Row rows[] = {{ShowDebugLogs::Always, true, true, true},
                        {ShowDebugLogs::OnlyWarningsOrErrors, false, true, true},
                        {ShowDebugLogs::Never, false, false, false}};
    for (const Row& row : rows) {
        // The logger reads the setting at each call, so a change takes effect without opening the
        // scene again.
        w.settings->showDebugLogs = row.setting;
        // Emptying the log keeps a line let through by an earlier row from satisfying this one.
        w.driver().ClearLog();
        KelvDebug::Log("i");
        KelvDebug::LogWarning("w");
        KelvDebug::LogError("e");
        EXPECT_EQ(w.driver().LogContains(engine::LogLevel::Info, "i\n\n -> Kelv debug logger"), row.info);
        EXPECT_EQ(w.driver().LogContains(engine::LogLevel::Warning, "w\n\n -> Kelv debug logger"), row.warning);
        EXPECT_EQ(w.driver().LogContains(engine::LogLevel::Error, "e\n\n -> Kelv debug logger"), row.error);
    }
}

TEST(ManagerPackageTest, AssignsTheManagersThatAreSet) {
    CoreWorld w;
    // Only the managers set on the package are written to the shared References; the null ones
    // leave what is there alone. The log line has its own wording for none, one and several.
    auto* package = engine::Resources::Emplace<ManagerPackage>("Night");
    auto* nightSettings = engine::Resources::Emplace<SettingsManager>("NightSettings");
    package->AssignManagers();
    EXPECT_TRUE(w.driver().LogContains("Night No Mangers assigned."));
    package->settingsManager = nightSettings;
    package->AssignManagers();
    EXPECT_TRUE(w.driver().LogContains("Night - (1) Manager assigned."));
    // The References object itself was changed, so code that reads it sees the new settings from
    // now on.
    EXPECT_EQ(w.references->settingsManager, nightSettings);
    package->menuManager = w.references->menuManager;
    package->AssignManagers();
    // The menu manager is the one already in use, yet it counts: the number is of managers set on
    // the package, not of real changes, so settings plus menu gives 2.
    EXPECT_TRUE(w.driver().LogContains("Night - (2) Managers assigned."));
}

// ---- the state ----

struct StateFixture : ::testing::Test {
    CoreWorld w;
    StateHandler* handler = nullptr;
    std::vector<std::pair<GameState, GameState>> changes;  // (exit, enter)
    // Keeps the last state left until the enter event pairs it with the new one, which relies on
    // exit being raised before enter.
    GameState exited = GameState::Normal;

    void SetUp() override {
        w.Open("Study");
        // The first frames run before the subscriptions below, so changes holds only what a test
        // causes itself.
        w.driver().Run(2);
        handler = ViriZeredoz::stateHandler();
        ASSERT_NE(handler, nullptr);
        EventManager::OnExitGameState.Add([this](GameState s) { exited = s; });
        EventManager::OnEnterGameState.Add([this](GameState s) { changes.emplace_back(exited, s); });
    }
};

TEST_F(StateFixture, TwoChangesInOneFrameRaiseOneChange) {
    // The setter only stores the state. The next update compares it with the one it saw last, so
    // Normal, Cutscene, Paused within one frame comes out as Normal to Paused.
    handler->gameState(GameState::Cutscene);
    handler->gameState(GameState::Paused);
    EXPECT_TRUE(changes.empty());  // seen by the update, not by the setter
    w.driver().Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(GameState::Normal, GameState::Paused));
    EXPECT_FALSE(handler->HasGameStateChanged());

    changes.clear();
    // The last state seen is now Paused, so going to Cutscene and back within the frame leaves no
    // difference to raise.
    handler->gameState(GameState::Cutscene);
    handler->gameState(GameState::Paused);  // back where it was
    w.driver().Step();
    EXPECT_TRUE(changes.empty());
}

TEST_F(StateFixture, ChangeMadeByASubscriberIsSeenNextFrame) {
    // Added after the fixture's recorder, so the change to Cutscene is logged before this sets
    // Normal. The first Step raises Normal to Cutscene, the second finds the new difference and
    // raises Cutscene to Normal.
    EventManager::OnEnterGameState.Add([this](GameState s) {
        if (s == GameState::Cutscene) handler->gameState(GameState::Normal);
    });
    handler->gameState(GameState::Cutscene);
    w.driver().Step();
    w.driver().Step();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(GameState::Cutscene, GameState::Normal));
}

TEST(StateQueries, GameplayFollowsStateSettingsAndTheOffSwitch) {
    CoreWorld w;
    w.Open("Study");
    StateHandler& h = *ViriZeredoz::stateHandler();
    // The first three columns are the input, the last three the expected answers. Conversations
    // count as gameplay only with the setting on, the setting does not turn Cutscene or Paused
    // into gameplay, and with the framework off all three answers are false in each state tried.
    struct Row {
        GameState state;
        bool allowDuringConversations, kelvOn;
        bool gameplay, cutscene, paused;
    };
    const Row rows[] = {
        {GameState::Normal, false, true, true, false, false},
        {GameState::DialogOptions, false, true, false, false, false},
        {GameState::DialogOptions, true, true, true, false, false},
        {GameState::Cutscene, true, true, false, true, false},
        {GameState::Paused, true, true, false, false, true},
        {GameState::Normal, false, false, false, false, false},
        {GameState::Cutscene, false, false, false, false, false},
        {GameState::Paused, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(GameStateName(row.state)) + (row.kelvOn ? " on" : " off"));
        // No Step is needed, since the queries read the stored state and not the one the update
        // saw last.
        h.gameState(row.state);
        w.settings->allowGameplayDuringConversations = row.allowDuringConversations;
        h.SetKelvState(row.kelvOn);
        EXPECT_EQ(h.IsInGameplay(), row.gameplay);
        EXPECT_EQ(h.IsInCutscene(), row.cutscene);
        EXPECT_EQ(h.IsPaused(), row.paused);
    }
}

// ---- the frame ----

struct CountingChar : Char {
    // The overrides replace the normal work of a character, so these count exactly how often the
    // StateHandler called each step.
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    GameObject* destroyOnUpdate = nullptr;
    void _Update() override {
        ++updates;
        // Works once: the pointer is cleared after use, because a second destroy on the next frame
        // would act on a dead object.
        if (destroyOnUpdate) {
            engine::Object::DestroyImmediate(destroyOnUpdate);
            destroyOnUpdate = nullptr;
        }
    }
    void _LateUpdate() override { ++lateUpdates; }
    void _FixedUpdate() override { ++fixedUpdates; }
};

CountingChar* AddChar(engine::Scene& scene, const char* name, bool isPlayer) {
    CountingChar* c = GameObject::Create(name, &scene)->AddComponent<CountingChar>();
    // This flag is what SetPlayerSystem goes by when it holds back one character and not the
    // others.
    c->isPlayer = isPlayer;
    return c;
}

TEST(Frame, PlayerLockStopsOnlyThePlayerAndComesBack) {
    CountingChar* player = nullptr;
    CountingChar* other = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, GameObject&) {
        player = AddChar(scene, "Hero", true);
        other = AddChar(scene, "Butler", false);
    }});
    w.Open("Study");
    w.driver().Run(2);
    StateHandler& h = *ViriZeredoz::stateHandler();
    ASSERT_EQ(h.Characters().size(), 2u);

    h.SetPlayerSystem(false);
    // Baselines are taken after the lock is set, so the checks don't depend on how many frames
    // start-up needed.
    const int playerBefore = player->updates, otherBefore = other->updates, lateBefore = player->lateUpdates;
    w.driver().Run(3);
    EXPECT_EQ(player->updates, playerBefore);
    EXPECT_EQ(player->lateUpdates, lateBefore);
    // Three frames with the lock on: the player gains 0 and the other character 3.
    EXPECT_EQ(other->updates, otherBefore + 3);

    h.SetPlayerSystem(true);  // a test that turns a lock off turns it back on
    w.driver().Step();
    EXPECT_EQ(player->updates, playerBefore + 1);
    EXPECT_GT(player->fixedUpdates, 0);

    h.SetKelvState(false);
    w.driver().Step();
    // The count is 4 because of the three locked frames and the one after the unlock; the frame
    // with the framework off adds nothing. Turning it on again makes it 5.
    EXPECT_EQ(other->updates, otherBefore + 4);
    h.SetKelvState(true);
    w.driver().Step();
    EXPECT_EQ(other->updates, otherBefore + 5);
}

TEST(Frame, CharacterDestroyedDuringTheLoopIsSkippedAndUnregistered) {
    CountingChar* first = nullptr;
    CountingChar* second = nullptr;
    CountingChar* third = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, GameObject&) {
        first = AddChar(scene, "A", false);
        second = AddChar(scene, "B", false);
        third = AddChar(scene, "C", false);
    }});
    w.Open("Study");
    w.driver().Run(2);
    StateHandler& h = *ViriZeredoz::stateHandler();
    const int thirdBefore = third->updates;
    // The characters are A, B and C, and A destroys B while the StateHandler is still walking
    // them. From the next Step on, second points to a dead object and must not be used.
    first->destroyOnUpdate = &second->gameObject();
    w.driver().Step();
    EXPECT_EQ(third->updates, thirdBefore + 1);  // the walk went on past the hole
    // The destroyed character has left the registry by the end of the frame, which takes the count
    // from 3 to 2.
    EXPECT_EQ(h.Characters().size(), 2u);
    w.driver().Step();
    EXPECT_EQ(third->updates, thirdBefore + 2);
}

TEST(Frame, RegistriesHoldEachObjectOnce) {
    CountingChar* c = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, GameObject&) { c = AddChar(scene, "A", false); }});
    w.Open("Study");
    StateHandler& h = *ViriZeredoz::stateHandler();
    // Registering again must not add an entry: a character held twice would be updated twice a
    // frame.
    h.Register(c);
    h.Register(c);
    EXPECT_EQ(h.Characters().size(), 1u);
    // One call removes the character completely because it was held once, and the second call
    // finds nothing and does no harm.
    h.Unregister(c);
    h.Unregister(c);
    EXPECT_TRUE(h.Characters().empty());
}

// ---- saving and switching ----

TEST(StateSaving, LocksRoundTripThroughMainData) {
    CoreWorld w;
    w.Open("Study");
    StateHandler& h = *ViriZeredoz::stateHandler();
    // The setters and the saved flags run opposite ways: passing false here turns the matching
    // IsOff flag true.
    h.SetCursorSystem(false);
    h.SetInteractionSystem(false);
    h.SetTriggerSystem(false);
    MainData saved;
    h.SaveMainData(saved);
    EXPECT_TRUE(saved.cursorIsOff && saved.interactionIsOff && saved.triggerIsOff);
    // The five locks that were not touched must be saved as open, so a flag stored in the wrong
    // field would show.
    EXPECT_FALSE(saved.inputIsOff || saved.menuIsOff || saved.movementIsOff || saved.cameraIsOff || saved.playerIsOff);
    // Without the base folder there are no soundtrack templates: named errors, no crash.
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Error, "MusicEngine"));
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Error, "AmbienceEngine"));

    h.SetCursorSystem(true);
    h.SetInteractionSystem(true);
    h.SetTriggerSystem(true);
    MainData loaded;
    // These two locks differ from the three saved above, so finding them set proves that they come
    // from this data.
    loaded.movementIsOff = true;
    loaded.playerIsOff = true;
    h.LoadMainData(loaded);
    EXPECT_TRUE(h.movementIsOff && h.playerIsOff);
    EXPECT_FALSE(h.cursorIsOff || h.interactionIsOff || h.triggerIsOff);
    // The locks that loading set are opened again before the test ends.
    h.SetMovementSystem(true);
    h.SetPlayerSystem(true);
}

TEST(Switching, TurningTheFrameworkOffAndOn) {
    CoreWorld w;
    w.Open("Study");
    ViriZeredoz::TurnOffKelv();
    EXPECT_TRUE(w.driver().LogContains("Kelvarium has been turned off."));
    // The registry still finds the handler while the framework is off, which is what makes turning
    // it on again possible.
    EXPECT_FALSE(ViriZeredoz::stateHandler()->IsKelvEnabled());
    ViriZeredoz::TurnOnKelv();
    EXPECT_TRUE(w.driver().LogContains("Kelvarium has been turned on."));
    EXPECT_TRUE(ViriZeredoz::stateHandler()->IsKelvEnabled());

    // The PersistentEngine is still there, but both calls need the GameEngine too. Without it they
    // log a warning and change nothing else that is checked here.
    engine::Object::DestroyImmediate(ViriZeredoz::GameEngine());
    ViriZeredoz::TurnOnKelv();
    EXPECT_TRUE(w.driver().LogContains(
        engine::LogLevel::Warning, "Cannot turn Kelv on because the PersistentEngine and GameEngine are not present!"));
    ViriZeredoz::TurnOffKelv();
    EXPECT_TRUE(w.driver().LogContains(engine::LogLevel::Warning, "Cannot turn Kelv off because it is not on!"));
}

}  // namespace
}  // namespace Kelv::test
