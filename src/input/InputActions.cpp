/*
 * Implements four actions whose Run returns 0 when the work is over and a negative value when it
 * needs to be entered again; in those that can wait, isRunning tells the first entry from a later
 * one. AssignValues writes parameter overrides into the same fields that Run reads, so it has to
 * come first. The two checks give their answer in CheckCondition, which asks PlayerInput or
 * PlayerQTE afresh instead of keeping a result from Run. The registration at the end ties each
 * class to its name in design data and to a rule that reports unusable settings.
 */
#include "input/InputActions.h"

#include "actions/ActionRegistration.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "input/InputServices.h"
#include "input/PlayerInput.h"

namespace Kelv {

namespace {

}  // namespace

// ---- toggle active ----

ActionInputActive::ActionInputActive() {
    category = ActionCategory::Input;
    title = "Toggle active";
}

// Searches the list in order and stops at the first match: with IDs 3, 5, 5 and activeInputID 5,
// the second entry changes and the third keeps its state. A null settings manager and an empty
// list share one warning, and each path returns 0, so a failed lookup causes no wait.
float ActionInputActive::Run() {
    SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->activeInputs.empty()) {
        KelvDebug::LogWarning("No Active Inputs found! Is the Settings Manager assigned properly?");
        return 0;
    }
    for (ActiveInput& input : settings->activeInputs) {
        if (input.ID == activeInputID) {
            input.SetEnabled(newState);
            return 0;
        }
    }
    KelvDebug::LogWarning("Couldn't find the Active Input with ID=" + std::to_string(activeInputID));
    return 0;
}

// ---- input check ----

ActionInputCheck::ActionInputCheck() {
    category = ActionCategory::Input;
    title = "Check";
}

void ActionInputCheck::AssignValues(ParameterList* parameters) {
    const ActionParameter* p = GetParameterWithID(parameters, parameterID);
    if (p && p->parameterType == ParameterType::String) inputName = p->stringValue;
}

float ActionInputCheck::Run() {
    if (!isRunning) {
        isRunning = true;
        return -1.0f / 6.0f;  // the end of this frame, once the frame's input has been read
    }
    isRunning = false;
    return 0;
}

bool ActionInputCheck::CheckCondition() {
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return false;
    switch (checkType) {
        case InputCheckType::Button: return !inputName.empty() && input->InputGetButton(inputName);
        case InputCheckType::Axis: {
            // Without a name the test fails for each condition, NotEqualTo included.
            if (inputName.empty()) return false;
            const float v = input->InputGetAxis(inputName);
            switch (axisCondition) {
                // Equality allows for float rounding, while the two comparisons below are strict:
                // with axisValue 0.5, a reading of exactly 0.5 is neither less nor more.
                case IntCondition::EqualTo: return engine::Mathf::Approximately(v, axisValue);
                case IntCondition::NotEqualTo: return !engine::Mathf::Approximately(v, axisValue);
                case IntCondition::LessThan: return v < axisValue;
                case IntCondition::MoreThan: return v > axisValue;
            }
            return false;
        }
        case InputCheckType::SingleTapOrClick: return input->ClickedRecently(false);
        case InputCheckType::DoubleTapOrClick: return input->ClickedRecently(true);
    }
    return false;
}

// ---- time scale ----

ActionTimescale::ActionTimescale() {
    category = ActionCategory::Engine;
    title = "Change timescale";
}

void ActionTimescale::AssignValues(ParameterList* parameters) {
    // Negative values become 0 here, and Run then refuses 0: a parameter of -2 ends in the warning
    // and leaves the time scale alone.
    timeScale = std::max(0.0f, AssignFloat(parameters, parameterID, timeScale));
}

float ActionTimescale::Run() {
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!isRunning) {
        isRunning = true;
        if (useTimeCurve) {
            if (timeCurve.length() == 0 || !input) {
                isRunning = false;
                return 0;
            }
            input->SetTimeCurve(timeCurve);
            // isRunning stays true, so the next entry skips the setup and only polls the curve.
            // Without willWait the action ends here and the curve is left with PlayerInput.
            if (willWait) return -1;
            isRunning = false;
            return 0;
        }
        if (timeScale > 0) {
            if (input) input->SetTimeScale(timeScale);
        } else {
            KelvDebug::LogWarning("Cannot set timescale to zero!");
        }
        isRunning = false;
        return 0;
    }
    // Losing PlayerInput during the wait counts as the end of the curve, so the action can't wait
    // forever on it.
    if (input && input->HasTimeCurve()) return -1;
    isRunning = false;
    return 0;
}

// ---- quick-time events ----

ActionQTE::ActionQTE() {
    category = ActionCategory::Input;
    title = "QTE";
}

void ActionQTE::AssignValues(ParameterList* parameters) {
    menuName = AssignString(parameters, menuNameParameterID, menuName);
    inputName = AssignString(parameters, inputNameParameterID, inputName);
    duration = AssignFloat(parameters, durationParameterID, duration);
}

float ActionQTE::Run() {
    PlayerQTE* qte = ViriZeredoz::playerQTE();
    // With touch input an empty inputName passes for SingleKeypress, HoldKey and ButtonMash;
    // SingleAxis needs a name in either case.
    const bool needsName = !(TouchScreenInput() && qteType != QTEType::SingleAxis);
    if ((inputName.empty() && needsName) || duration <= 0 || !qte) {
        isRunning = false;
        return 0;
    }
    if (!isRunning) {
        isRunning = true;
        engine::Animator* animator = nullptr;
        // The order of these tests matters: the menu is turned on whether or not animateUI is set,
        // and the animator is asked for only once that has succeeded. Otherwise animator stays
        // null and the event starts without one.
        if (!menuName.empty() && InputServices::TurnMenuOn(menuName) && animateUI) {
            animator = InputServices::MenuAnimator(menuName);
        }
        switch (qteType) {
            case QTEType::SingleKeypress: qte->StartSinglePressQTE(inputName, duration, animator, wrongKeyFails); break;
            case QTEType::HoldKey:
                qte->StartHoldKeyQTE(inputName, duration, holdDuration, animator, wrongKeyFails);
                break;
            case QTEType::ButtonMash:
                qte->StartButtonMashQTE(inputName, duration, targetPresses, doCooldown, cooldownTime, animator,
                                        wrongKeyFails);
                break;
            case QTEType::SingleAxis:
                qte->StartSingleAxisQTE(inputName, duration, axisThreshold, animator, wrongKeyFails);
                break;
        }
        return -1;
    }
    // None means no outcome yet. Any other state ends the wait, and CheckCondition then separates
    // a win from the rest.
    if (qte->GetState() == QTEState::None) return -1;
    if (!menuName.empty()) InputServices::TurnMenuOff(menuName);
    isRunning = false;
    return 0;
}

void ActionQTE::Skip() {
    if (PlayerQTE* qte = ViriZeredoz::playerQTE()) qte->SkipQTE();
    if (!menuName.empty()) InputServices::TurnMenuOff(menuName);
}

bool ActionQTE::CheckCondition() {
    const PlayerQTE* qte = ViriZeredoz::playerQTE();
    return qte && qte->GetState() == QTEState::Win;
}

void RegisterInputActions() {
    using engine::loader::Checker;
    // Searches the settings assets and leaves at the first match, so the problem is reported only
    // when none of them holds the ID, which includes having no such asset.
    RegisterAction<ActionInputActive>("ActionInputActive").Summary("Change active input: turns named active inputs on or off.").Rule([](const ActionInputActive& a, Checker& check) {
        for (const SettingsManager* settings : check.Assets<SettingsManager>()) {
            for (const ActiveInput& input : settings->activeInputs) {
                if (input.ID == a.activeInputID) return;
            }
        }
        check.Problem("activeInputID", "no active input has ID " + std::to_string(a.activeInputID));
    });
    RegisterAction<ActionInputCheck>("ActionInputCheck").Summary("Check input: whether a named input is held, pressed or released.").Rule([](const ActionInputCheck& a, Checker& check) {
        const bool named = a.checkType == InputCheckType::Button || a.checkType == InputCheckType::Axis;
        // A parameterID of 0 or more may supply the name at run time, so only a check with neither
        // is reported; tap checks use no name.
        if (named && a.inputName.empty() && a.parameterID < 0)
            check.Problem("inputName", "expected the input to check");
    });
    RegisterAction<ActionTimescale>("ActionTimescale").Summary("Change timescale: sets how fast game time runs.").Rule([](const ActionTimescale& a, Checker& check) {
        if (a.useTimeCurve && a.timeCurve.keys.empty()) check.Problem("timeCurve", "expected a curve with keys");
        if (!a.useTimeCurve && a.parameterID < 0 && !(a.timeScale > 0))
            check.Problem("timeScale", "expected a time scale above 0");
        // Compares each key with the one before it, from index 1: times 0, 2, 1 report keys[2],
        // equal times pass, and a curve of one key or none skips the loop.
        for (std::size_t i = 1; i < a.timeCurve.keys.size(); ++i) {
            if (a.timeCurve.keys[i].time < a.timeCurve.keys[i - 1].time) {
                check.Problem("timeCurve.keys[" + std::to_string(i) + "].time", "expected keys in order of time");
            }
        }
    });
    RegisterAction<ActionQTE>("ActionQTE").Summary("Quick-time event: runs a key, mash, hold or aim test and branches on the result.").Rule([](const ActionQTE& a, Checker& check) {
        if (a.durationParameterID < 0 && !(a.duration > 0)) check.Problem("duration", "expected seconds above 0");
        if (a.qteType == QTEType::ButtonMash && a.targetPresses < 1)
            check.Problem("targetPresses", "expected at least 1");
        if (a.qteType == QTEType::HoldKey && a.holdDuration < 0)
            check.Problem("holdDuration", "expected seconds of at least 0");
        // Matches the name test in ActionQTE::Run: the other kinds may run unnamed on touch, so
        // only an axis is reported.
        if (a.qteType == QTEType::SingleAxis && a.inputName.empty() && a.inputNameParameterID < 0) {
            check.Problem("inputName", "expected the axis (an axis event has no touch stand-in)");
        }
    });
}

}  // namespace Kelv
