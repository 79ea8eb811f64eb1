// Restoring the state after a pause or a cutscene, with a blocking list still registered.

#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "actions/ActionListManager.h"
#include "actions/Cutscene.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Kelv::test {
namespace {

TEST(StateRestore, BlockingListKeepsTheCutscene) {
    Cutscene* intro = nullptr;
    CoreWorld w({.populate = [&](engine::Scene& scene, engine::GameObject&) {
        intro = engine::GameObject::Create("Intro", &scene)->AddComponent<Cutscene>();
    }});
    w.Open("Study");
    w.driver().Run(2);
    StateHandler& handler = *ViriZeredoz::stateHandler();
    ActionListManager& lists = *ViriZeredoz::actionListManager();

    lists.AddToList(intro, false, 0);  // a PauseGameplay list stays registered
    handler.gameState(GameState::Paused);
    engine::Time::SetTimeScale(0);
    handler.RestoreLastNonPausedState();
    EXPECT_EQ(handler.gameState(), GameState::Cutscene);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // unpaused with the player input's scale

    lists.EndList(intro);
    handler.RestoreLastNonPausedState();
    EXPECT_EQ(handler.gameState(), GameState::Normal);

    handler.StartCutscene();
    handler.RestoreLastNonPausedState();
    EXPECT_EQ(handler.gameState(), GameState::Cutscene);  // the scripted cutscene holds it
    handler.EndCutscene();
    EXPECT_EQ(handler.gameState(), GameState::Normal);
}

}  // namespace
}  // namespace Kelv::test
