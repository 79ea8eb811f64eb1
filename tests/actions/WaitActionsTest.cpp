// The wait, comment and end-game actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/WaitActions.h"
#include "core/EventManager.h"
#include "core/RuntimeVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "save/SaveSystem.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the pause, comment and end-game actions inside an ActionsWorld, which stands for the
// running engine. The tests with a list build it with MakeCutscene, fill it with Add or Count,
// start it with Interact and then move time on with Step. Interact runs actions at once as far as
// it can, so several results are checked before a Step. The parameter and comment tests skip the
// list and call AssignValues themselves.
TEST(Wait, TheNextActionStartsAfterTheTimeOfGameTime) {
    struct Case {
        float seconds;
        int frames;  // frames (of 1/60 s) until the next action has run
    };
    // 0 goes on at once; a negative time at the end of the (next) frame.
    for (const Case& c : {Case{2.0f, 120}, Case{0.0f, 0}, Case{-1.0f, 1}}) {
        SCOPED_TRACE(c.seconds);
        ActionsWorld w;
        Cutscene& list = ActionsWorld::MakeCutscene("Pause");
        Add<ActionPause>(list).timeToPause = c.seconds;
        ActionCount& next = Count(list, "next");
        list.Interact();
        int frames = 0;
        // The limit of 500 frames ends the loop if the next action never runs. For 2 seconds it
        // takes 2 * 60 = 120 steps; for 0 seconds the next action has run inside Interact, so the
        // loop is not entered.
        while (next.runs == 0 && frames < 500) {
            w.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(Wait, ATimeFromAParameterStaysInTheField) {
    ActionsWorld w;
    ParameterList parameters(1);
    parameters[0].ID = 0;
    parameters[0].parameterType = ParameterType::Float;
    parameters[0].floatValue = 0.5f;
    ActionPause pause;
    pause.parameterID = 0;
    pause.AssignValues(&parameters);
    EXPECT_FLOAT_EQ(pause.timeToPause, 0.5f);
    // With parameter ID -1 and no parameter list, AssignValues must leave the field alone, so the
    // 0.5 taken from the parameter above is still there.
    pause.parameterID = -1;
    pause.AssignValues(nullptr);
    EXPECT_FLOAT_EQ(pause.timeToPause, 0.5f);
}

TEST(Comment, LogsItsConvertedTextAtItsLevel) {
    ActionsWorld w;
    // Add hands back a reference, so setting val to 4 changes the stored variable that the [var:3]
    // token reads.
    GVar& coins = ViriZeredoz::runtimeVariables()->globalVars.Add(GVar(3, VariableType::Integer));
    coins.val = 4;
    struct Case {
        std::string text;
        KelvLogType type;
        engine::LogLevel level;
        bool logged;
    };
    const Case cases[] = {
        {"Coins: [var:3]", KelvLogType::AsInfo, engine::LogLevel::Info, true},
        {"Careful", KelvLogType::AsWarning, engine::LogLevel::Warning, true},
        {"Broken", KelvLogType::AsError, engine::LogLevel::Error, true},
        {"Silent", KelvLogType::No, engine::LogLevel::Info, false},
        {"", KelvLogType::AsInfo, engine::LogLevel::Info, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is shared by the cases, so it is emptied before each one and the count below
        // covers a single Run.
        engine::Log::Clear();
        ActionComment comment;
        comment.commentText = c.text;
        comment.kelvLogType = c.type;
        comment.AssignValues(nullptr);
        comment.Run();
        EXPECT_EQ(engine::Log::WrittenCount(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(engine::Log::Lines().back().level, c.level);
        }
    }
    // The text is converted in AssignValues, not in Run: this comment is never run, yet its token
    // has become 4.
    ActionComment last;
    last.commentText = "Coins: [var:3]";
    last.AssignValues(nullptr);
    EXPECT_EQ(last.convertedText, "Coins: 4");
}

TEST(EndGame, QuitEndsTheListAndNothingAfterItRuns) {
    ActionsWorld w;
    engine::GameObject* player = engine::GameObject::Create("Hero");
    player->SetTag("Player");
    Cutscene& list = ActionsWorld::MakeCutscene("Finale");
    // No endGameType is set here: the default one asks the driver to quit.
    Add<ActionEndGame>(list);
    Count(list, "after");
    list.Interact();
    // Two frames give the action after the end a chance to run; the empty trace then shows that
    // the list really stopped.
    w.Step(2);
    EXPECT_TRUE(w.driver().QuitRequested());
    EXPECT_TRUE(Trace().empty());
    EXPECT_TRUE(player->IsAlive());  // only the resets destroy the player

    // The scene open now is opened again: what was made in it at run time is gone.
    engine::GameObject::Create("Marker");
    Cutscene& reset = ActionsWorld::MakeCutscene("Again");
    Add<ActionEndGame>(reset).endGameType = Kelv_EndGameType::ResetScene;
    reset.Interact();
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);  // at once, not at the frame's end
    // The reset opens the scene in a later frame, so the marker outlives Interact itself and is
    // gone only after the steps below.
    EXPECT_NE(engine::GameObject::Find("Marker"), nullptr);
    w.Step(5);
    EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr);
    EXPECT_NE(engine::GameObject::Find("GameEngine"), nullptr);
}

// A restarted game carries nothing of the last load: the save record is a fresh, empty one.
TEST(EndGame, RestartingTheGameClearsTheSaveRecord) {
    ActionsWorld w;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    ASSERT_NE(saves, nullptr);
    saves->saveData = SaveData{};
    saves->saveData->mainData.runtimeVariablesData = "0:1";
    Cutscene& restart = ActionsWorld::MakeCutscene("Restart");
    Add<ActionEndGame>(restart).endGameType = Kelv_EndGameType::RestartGame;
    restart.Interact();
    // Stops the test before the next line reads through an empty optional. The record must exist,
    // but without the "0:1" stored above.
    ASSERT_TRUE(saves->saveData.has_value());
    EXPECT_EQ(saves->saveData->mainData.runtimeVariablesData, "");
}

TEST(EndGame, RestartingWithResetMenusRebuildsTheMenus) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        ActionsWorld w;
        int rebuilt = 0;
        // The handler holds a reference to the local counter, so it has to be removed before this
        // pass of the loop ends.
        const auto id = EventManager::OnGenerateMenus.Add([&] { ++rebuilt; });
        Cutscene& restart = ActionsWorld::MakeCutscene("Restart");
        ActionEndGame& end = Add<ActionEndGame>(restart);
        end.endGameType = Kelv_EndGameType::RestartGame;
        end.resetMenus = reset;
        restart.Interact();
        EXPECT_EQ(rebuilt, reset ? 1 : 0);
        EventManager::OnGenerateMenus.Remove(id);
    }
}

}  // namespace
}  // namespace Kelv::test
