#pragma once
// The wait, comment and end-game actions: a list waits for a time, prints a comment to the log,
// or ends the game in one of four ways.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "core/ChooseSceneBy.h"

namespace Kelv {

// "Wait": the list goes on after timeToPause seconds of game time (real time where the runner
// runs the list in real time); 0 goes on at once, a negative time after the end of this frame.
class ActionPause : public Action {
public:
    int parameterID = -1;  // a Float parameter that supplies the time
    float timeToPause = 0;

    ActionPause();
    KELV_ACTION_CLONE(ActionPause)

    // The parameter's time is written into timeToPause and stays there.
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionPause, (Action), (parameterID, timeToPause), (), ())
};

enum class KelvLogType : int { No = 0, AsInfo = 1, AsWarning = 2, AsError = 3 };
BOOST_DESCRIBE_ENUM(KelvLogType, No, AsInfo, AsWarning, AsError)

// "Comment": logs its text (tokens replaced) at the chosen level; nothing for No or an empty
// text.
class ActionComment : public Action {
public:
    std::string commentText;
    KelvLogType kelvLogType = KelvLogType::AsInfo;
    std::string convertedText;  // commentText with its tokens replaced, made before each run

    ActionComment();
    KELV_ACTION_CLONE(ActionComment)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionComment, (Action), (commentText, kelvLogType), (), ())
};

enum class Kelv_EndGameType : int { QuitGame = 0, LoadAutosave = 1, ResetScene = 2, RestartGame = 3 };
BOOST_DESCRIBE_ENUM(Kelv_EndGameType, QuitGame, LoadAutosave, ResetScene, RestartGame)

// "End game": quit, load the autosave, restart the current scene or the whole game. It has no
// output: the list that runs it always ends here.
class ActionEndGame : public Action {
public:
    Kelv_EndGameType endGameType = Kelv_EndGameType::QuitGame;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    std::string sceneName;
    bool resetMenus = false;

    ActionEndGame();
    KELV_ACTION_CLONE(ActionEndGame)

    float Run() override;
    ActionEnd End(const std::vector<Action*>& actions) override;

    BOOST_DESCRIBE_CLASS(ActionEndGame, (Action), (endGameType, chooseSceneBy, sceneNumber, sceneName, resetMenus), (),
                         ())

private:
    // What ResetScene and RestartGame do first: no item selected, no crafting slots, and the
    // player character destroyed at once (when there is one).
    static void ClearPlayer();
};

// Registers the three actions for design data. Idempotent.
void RegisterWaitActions();

}  // namespace Kelv
