#pragma once
// The input actions: switch an active input on or off, branch on the player's input, change
// the game's time scale (at once or along a curve), and run a quick-time event.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionCheck.h"
#include "actions/VariableActions.h"
#include "engine/media/AnimationCurve.h"
#include "input/PlayerQTE.h"

namespace Kelv {

// "Toggle active": writes newState into the active input with activeInputID (switching on one
// without an input name only warns). Done at once.
class ActionInputActive : public Action {
public:
    int activeInputID = 0;
    bool newState = false;

    ActionInputActive();
    KELV_ACTION_CLONE(ActionInputActive)
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInputActive, (Action), (activeInputID, newState), (), ())
};

enum class InputCheckType : int { Button = 0, Axis = 1, SingleTapOrClick = 2, DoubleTapOrClick = 3 };
BOOST_DESCRIBE_ENUM(InputCheckType, Button, Axis, SingleTapOrClick, DoubleTapOrClick)

// "Check": waits to the end of the frame (the input of the frame it began in), then takes the
// true ending when the button is held, the axis meets the condition, or a tap happened recently.
class ActionInputCheck : public ActionCheck {
public:
    std::string inputName;
    int parameterID = -1;  // a String parameter that overrides inputName
    InputCheckType checkType = InputCheckType::Button;
    IntCondition axisCondition = IntCondition::EqualTo;
    float axisValue = 0;

    ActionInputCheck();
    KELV_ACTION_CLONE(ActionInputCheck)
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionInputCheck, (ActionCheck), (inputName, parameterID, checkType, axisCondition, axisValue),
                         (), ())
};

// "Change timescale": sets the time scale (refusing 0 or less with a warning) or follows a
// curve; with willWait it waits until the curve has run out. A curve without keys ends at once.
class ActionTimescale : public Action {
public:
    float timeScale = 0;
    int parameterID = -1;  // a Float parameter that overrides timeScale
    bool useTimeCurve = false;
    engine::AnimationCurve timeCurve;

    ActionTimescale();
    KELV_ACTION_CLONE(ActionTimescale)
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionTimescale, (Action), (timeScale, parameterID, useTimeCurve, timeCurve), (), ())
};

// "QTE": starts a quick-time event, shows its menu when named, waits for the outcome and takes
// the true ending on a win. Skipping the list counts as a win.
class ActionQTE : public ActionCheck {
public:
    QTEType qteType = QTEType::SingleKeypress;
    int menuNameParameterID = -1;
    std::string menuName;
    bool animateUI = false;
    bool wrongKeyFails = false;
    float axisThreshold = 0.2f;
    int inputNameParameterID = -1;
    std::string inputName;
    int durationParameterID = -1;
    float duration = 0;
    float holdDuration = 0;
    float cooldownTime = 0;
    int targetPresses = 0;
    bool doCooldown = false;

    ActionQTE();
    KELV_ACTION_CLONE(ActionQTE)
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionQTE, (ActionCheck),
                         (qteType, menuNameParameterID, menuName, animateUI, wrongKeyFails, axisThreshold,
                          inputNameParameterID, inputName, durationParameterID, duration, holdDuration, cooldownTime,
                          targetPresses, doCooldown),
                         (), ())
};

// Registers the four actions for design data. Idempotent.
void RegisterInputActions();

}  // namespace Kelv
