// A scene's start: the game state and the delayed start list, the player start, pausing and the
// perspective tests.

#include <gtest/gtest.h>

#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "motion/Player.h"
#include "save/SaveTestWorld.h"
#include "scenes/PlayerStart.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// Starts scenes in a headless world and checks what the first frames and the room's settings
// decide: the game state, the player's start, the pausing of sound and the movement tests. Frames
// are stepped one at a time where the moment of a change matters, since the build, the first frame
// and OnStartScene come one after the other. Where timing does not matter, the tests write to the
// live SceneSettings, SceneChanger and StateHandler and query them at once.
TEST(SceneStartTest, WithoutAStartListTheSceneIsInGameplayAtOnceAndOnStartSceneFollows) {
    SaveWorld w;
    int started = 0;
    engine::SceneManager::LoadScene("Study");
    w.driver().Step();  // built
    EventManager::OnStartScene.Add([&started] { ++started; });
    w.driver().Step();  // first frame
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Normal);
    EXPECT_EQ(started, 0);
    w.driver().Run(2);
    EXPECT_EQ(started, 1);
}

TEST(SceneStartTest, AnAssetStartListKeepsTheCutsceneStateUntilTheAssetStarts) {
    ActionListAsset* asset = nullptr;
    // The pointer is captured by reference because the asset can be created only once the world
    // exists. It is filled in before LoadScene, and the callback reads it when the scene is built.
    SaveWorld w(SaveWorldOptions{.populate = [&asset](std::string_view, engine::Scene&, GameObject& gameEngine) {
        SceneSettings* settings = gameEngine.GetComponent<SceneSettings>();
        settings->actionListSource = ActionListSource::AssetFile;
        settings->actionListAssetOnStart = asset;
    }});
    asset = engine::Resources::Emplace<ActionListAsset>("Intro");
    engine::SceneManager::LoadScene("Study");
    w.driver().Step();
    w.driver().Step();
    // The first frame has run but the asset's list has not started, so the scene is held in
    // Cutscene. Two more frames let the list start and the state return to Normal.
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Cutscene);
    w.driver().Run(2);
    EXPECT_EQ(ViriZeredoz::stateHandler()->gameState(), GameState::Normal);
}

TEST(SceneStartTest, ThePlayerStartMatchesTheSceneCameFrom) {
    SaveWorld w;
    w.Open("Study");
    auto makeStart = [](const char* name, int previous) {
        PlayerStart* start = GameObject::Create(name)->AddComponent<PlayerStart>();
        start->previousScene = previous;
        return start;
    };
    PlayerStart* fromTwo = makeStart("FromTwo", 2);
    PlayerStart* fromFive = makeStart("FromFive", 5);
    // Its number of -1 must not count as a match for a previous scene that is also -1; the default
    // start has to win there.
    PlayerStart* never = makeStart("Never", -1);
    PlayerStart* byName = makeStart("ByName", -1);
    byName->chooseSceneBy = ChooseSceneBy::Name;
    byName->previousSceneName = "Hall";
    PlayerStart* fallback = makeStart("Default", -1);
    SceneSettings& settings = *ViriZeredoz::sceneSettings();
    settings.defaultPlayerStart = fallback;

    // Number 5 and number 2 pick their own starts, in an order unlike that of creation. Number 7
    // has no start and -1 means no known scene, so both use the default. Hall is found by name
    // although its number 1 belongs to no start.
    struct Case {
        SceneInfo previous;
        PlayerStart* expected;
    } cases[] = {
        {{"", 5}, fromFive}, {{"", 2}, fromTwo}, {{"", 7}, fallback}, {{"", -1}, fallback}, {{"Hall", 1}, byName},
    };
    for (const Case& c : cases) {
        // Writing the previous scene directly stands for having come from it, so no change has to
        // run for each case.
        ViriZeredoz::sceneChanger()->previousSceneInfo = c.previous;
        EXPECT_EQ(settings.GetPlayerStart(), c.expected) << c.previous.GetLabel();
    }
    (void)never;
}

// The pause reaches the audio sources: a playing source is held a frame after PauseGame (one
// that ignores the pause plays on), unpausing within that frame never holds it, and the state
// owner releases it once the game runs again.
TEST(SceneStartTest, PausingTheGameHoldsItsAudioSourcesUntilGameplayResumes) {
    SaveWorld w;
    w.Open("Study");
    engine::AudioClip clip{"long", "audio/long.wav", 1, 1000, 100000};
    auto makeSource = [&clip](const char* name, bool ignorePause) {
        auto* source = GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->clip = &clip;
        source->loop = true;
        source->ignoreListenerPause = ignorePause;
        source->Play();
        return source;
    };
    engine::AudioSource* music = makeSource("Music", false);
    // Ignores the listener's pause, so a hold or release for it would show up as \"other\" in the
    // lists below.
    engine::AudioSource* menuSound = makeSource("MenuSound", true);
    w.driver().Step();
    (void)engine::AudioSource::TakeRequests();
    // The hold and release requests the backend received since the last call.
    auto heldSince = [music] {
        // TakeRequests hands over the waiting requests and empties the queue, so one call reports
        // only what is new since the last. A hold is listed by name and a release with a leading
        // minus, in the order they were made.
        std::vector<std::string> held;
        for (const engine::AudioRequest& r : engine::AudioSource::TakeRequests()) {
            const std::string name = r.source == music->GetInstanceID() ? "Music" : "other";
            if (r.kind == engine::AudioRequestKind::Pause) held.push_back(name);
            if (r.kind == engine::AudioRequestKind::Resume) held.push_back("-" + name);
        }
        return held;
    };

    SceneSettings& settings = *ViriZeredoz::sceneSettings();
    StateHandler& state = *ViriZeredoz::stateHandler();
    // Pausing and unpausing with no frame in between must leave no request behind, even after two
    // more frames.
    settings.PauseGame();
    settings.UnpauseGame(1);
    w.driver().Run(2);
    EXPECT_EQ(heldSince(), std::vector<std::string>{});

    state.gameState(GameState::Paused);
    settings.PauseGame();
    // Time stops at once, but the hold is requested only during the next step, so the list is
    // still empty here.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(heldSince(), std::vector<std::string>{});
    w.driver().Step();
    EXPECT_EQ(heldSince(), std::vector<std::string>{"Music"});
    w.driver().Run(2);
    // A held source still counts as playing; being held is separate from being stopped.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(menuSound->isPlaying());

    // Restores the time scale to 1. The release is seen after the state is back to Normal and a
    // frame has run.
    settings.UnpauseGame(1);
    state.gameState(GameState::Normal);
    w.driver().Step();
    EXPECT_EQ(heldSince(), std::vector<std::string>{"-Music"});
    // The release request alone does not prove that playback goes on, so the position must also
    // move forward.
    const float before = music->time();
    w.driver().Run(3);
    EXPECT_GT(music->time(), before);
}

TEST(SceneStartTest, ASceneOverridingThePerspectiveDecidesTheMovementTests) {
    SaveWorld w;
    w.Open("Study");
    EXPECT_FALSE(SceneSettings::IsTopDown());
    SceneSettings& settings = *ViriZeredoz::sceneSettings();
    settings.overrideCameraPerspective = true;
    settings.cameraPerspective = CameraPerspective::TwoD;
    settings.movingTurning = MovingTurning::TopDown;
    // The game's settings gave false for top-down above, so true shows that the room's
    // movingTurning is used along with its perspective. Top-down excludes screen space, while the
    // 2D platform mode includes it.
    EXPECT_TRUE(SceneSettings::IsTopDown());
    EXPECT_FALSE(SceneSettings::ActInScreenSpace());
    settings.movingTurning = MovingTurning::Platform2D;
    EXPECT_TRUE(SceneSettings::IsPlatform2D());
    EXPECT_TRUE(SceneSettings::ActInScreenSpace());
}

// A scene change that keeps the player's place relative to a marker puts the player at the new
// start plus that offset, flattened along the axis the 2D view does not show, and only once.
TEST(SceneStartTest, ThePlayerKeepsItsOffsetFromTheMarkerAtTheNextStartOnce) {
    struct Case {
        const char* name;
        CameraPerspective perspective;
        MovingTurning movingTurning;
        engine::Vector3 offset;
    };
    const Case cases[] = {
        {"3D keeps all three axes", CameraPerspective::ThreeD, MovingTurning::WorldSpace, {2, 1, 2}},
        {"2D side view drops depth", CameraPerspective::TwoD, MovingTurning::WorldSpace, {2, 1, 0}},
        {"2D top-down drops height", CameraPerspective::TwoD, MovingTurning::TopDown, {2, 0, 2}},
    };
    // A new world for each case keeps the player, the marker and the overrides of one case out of
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveWorld w;
        w.Open("Study");
        SceneSettings& settings = *ViriZeredoz::sceneSettings();
        settings.overrideCameraPerspective = true;
        settings.cameraPerspective = c.perspective;
        settings.movingTurning = c.movingTurning;
        GameObject* playerObject = GameObject::Create("Hero");
        playerObject->SetTag("Player");
        playerObject->AddComponent<Player>();
        playerObject->transform().SetPosition({5, 1, 2});
        GameObject* marker = GameObject::Create("Marker");
        marker->transform().SetPosition({3, 0, 0});

        SceneChanger& changer = *ViriZeredoz::sceneChanger();
        // Records the player's place relative to the marker: (5, 1, 2) - (3, 0, 0) = (2, 1, 2).
        // The view must be set before this, since it decides which axis is dropped.
        changer.SetRelativePosition(&marker->transform());
        const engine::Vector3 start{10, 10, 10};
        // From (10, 10, 10) the 3D case gives (12, 11, 12), the side view (12, 11, 10) and the
        // top-down view (12, 10, 12).
        EXPECT_TRUE(changer.GetStartPosition(start) == start + c.offset);
        EXPECT_TRUE(changer.GetStartPosition(start) == start);  // used up by the first start
    }
}

}  // namespace
}  // namespace Kelv::test
