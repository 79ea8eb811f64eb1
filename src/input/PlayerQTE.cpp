/*
 * Runs one timed input challenge as a small state machine in which a positive endTime means an
 * event is running and 0 means idle. The Start methods store the input name, deadline and
 * settings. UpdateQTE then polls the input each frame until Win or Lose records the outcome and
 * clears endTime. The two query methods derive their fractions from the same fields, and
 * lastPressTime changes meaning with the event type: the start of the current hold, or the last
 * counted or decayed press of a mash.
 */
#include "input/PlayerQTE.h"

#include <algorithm>

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/Input.h"
#include "input/PlayerInput.h"

namespace Kelv {

void PlayerQTE::OnAwake() {
    endTime = 0;
    qteState = QTEState::Win;
}

// Ends the event as won without playing the "Win" animation, unlike Win().
void PlayerQTE::SkipQTE() {
    endTime = 0;
    qteState = QTEState::Win;
}

// Reports 0 for all fingers, new ones included, until UpdateQTE has seen a frame with no touch at
// all.
int PlayerQTE::Touches() const {
    const int n = engine::Input::touchCount();
    return ignoreStartingTouch ? 0 : n;
}

bool PlayerQTE::Begin(QTEType type, std::string name, float duration, engine::Animator* _animator,
                      bool _wrongKeyFails) {
    if (name.empty() && TouchScreenInput()) name = touchScreenTap;
    // Refusal comes before any field is written, so a rejected start leaves a running event
    // untouched. The negated comparison also turns away a NaN duration.
    if (!(duration > 0) || name.empty()) return false;
    qteState = QTEState::None;
    qteType = type;
    inputName = std::move(name);
    animator = engine::Ref<engine::Animator>(_animator);
    wrongKeyFails = _wrongKeyFails;
    progress = 0;
    numPresses = 0;
    startTime = engine::Time::time();
    lastPressTime = 0;
    endTime = engine::Time::time() + duration;
    axisThreshold = 0;
    canMash = true;
    ignoreStartingTouch = engine::Input::touchCount() > 0;
    return true;
}

void PlayerQTE::StartSinglePressQTE(const std::string& _inputName, float _duration, engine::Animator* _animator,
                                    bool _wrongKeyFails) {
    Begin(QTEType::SingleKeypress, _inputName, _duration, _animator, _wrongKeyFails);
}

void PlayerQTE::StartHoldKeyQTE(const std::string& _inputName, float _duration, float _holdDuration,
                                engine::Animator* _animator, bool _wrongKeyFails) {
    // The hold time is stored only after Begin accepts, because a refused start must not alter the
    // event still running.
    if (Begin(QTEType::HoldKey, _inputName, _duration, _animator, _wrongKeyFails)) {
        holdDuration = std::min(_holdDuration, _duration);
    }
}

void PlayerQTE::StartButtonMashQTE(const std::string& _inputName, float _duration, int _targetPresses, bool _doCooldown,
                                   float _cooldownTime, engine::Animator* _animator, bool _wrongKeyFails) {
    if (!Begin(QTEType::ButtonMash, _inputName, _duration, _animator, _wrongKeyFails)) return;
    targetPresses = _targetPresses;
    doCooldown = _doCooldown;
    cooldownTime = _cooldownTime;
}

void PlayerQTE::StartSingleAxisQTE(const std::string& _inputName, float _duration, float _axisThreshold,
                                   engine::Animator* _animator, bool _wrongKeyFails) {
    // An axis has no touch stand-in.
    if (!(_duration > 0) || _inputName.empty()) return;
    Setup(QTEType::SingleAxis, _inputName, _duration, _animator, _wrongKeyFails, _axisThreshold);
}

// Does no checking of its own, so the duration and name must be validated by the caller, as
// StartSingleAxisQTE does. The hold and mash settings keep their earlier values.
void PlayerQTE::Setup(QTEType _qteType, const std::string& _inputName, float _duration, engine::Animator* _animator,
                      bool _wrongKeyFails, float _axisThreshold) {
    qteState = QTEState::None;
    qteType = _qteType;
    inputName = _inputName;
    animator = engine::Ref<engine::Animator>(_animator);
    wrongKeyFails = _wrongKeyFails;
    progress = 0;
    numPresses = 0;
    startTime = engine::Time::time();
    lastPressTime = 0;
    endTime = engine::Time::time() + _duration;
    axisThreshold = _axisThreshold;
    canMash = true;
    ignoreStartingTouch = engine::Input::touchCount() > 0;
}

// Falls from 1 to 0 over the event: started at 10 with a deadline of 14, it gives 0.75 at time 11.
// With no event running it returns 1, also after a loss.
float PlayerQTE::GetRemainingTimeFactor() const {
    const float now = engine::Time::time();
    if (endTime <= 0 || now < startTime) return 1;
    if (now >= endTime) return 0;
    const float span = endTime - startTime;
    return span > 0 ? 1 - (now - startTime) / span : 0.0f;
}

// A finished event reports its outcome, whatever was reached before. Single presses and axes have
// no partial progress, so they stay at the 0 set at the start.
float PlayerQTE::GetProgress() {
    if (qteState == QTEState::Lose) {
        progress = 0;
    } else if (qteState == QTEState::Win) {
        progress = 1;
    } else if (qteType == QTEType::ButtonMash) {
        progress = targetPresses > 0 ? static_cast<float>(numPresses) / static_cast<float>(targetPresses) : 1.0f;
    } else if (qteType == QTEType::HoldKey) {
        if (lastPressTime <= 0) {
            progress = 0;
        } else {
            progress = holdDuration > 0 ? std::min(1.0f, (engine::Time::time() - lastPressTime) / holdDuration) : 1.0f;
        }
    }
    return progress;
}

void PlayerQTE::Win() {
    if (engine::Animator* a = animator.Get()) a->Play("Win");
    qteState = QTEState::Win;
    endTime = 0;
}

void PlayerQTE::Lose() {
    endTime = 0;
    qteState = QTEState::Lose;
    if (engine::Animator* a = animator.Get()) a->Play("Lose");
}

void PlayerQTE::UpdateQTE() {
    if (endTime <= 0) return;
    const float now = engine::Time::time();
    // The deadline is tested before any input, so a correct press in the first frame past it still
    // loses. It also expires when there is no PlayerInput.
    if (now > endTime) {
        Lose();
        return;
    }
    if (ignoreStartingTouch && engine::Input::touchCount() == 0) ignoreStartingTouch = false;
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return;
    const bool touch = inputName == touchScreenTap;
    switch (qteType) {
        case QTEType::SingleKeypress:
            if (touch) {
                if (Touches() > 0) Win();
            } else if (input->InputGetButtonDown(inputName)) {
                // The right button is tested first, so pressing it together with another key wins.
                Win();
            } else if (wrongKeyFails && input->InputAnyKey() && input->GetMouseState() == MouseState::Normal) {
                Lose();
            }
            return;
        case QTEType::HoldKey: {
            const bool held = touch ? Touches() > 0 : input->InputGetButton(inputName);
            if (!held) {
                if (wrongKeyFails && !touch && engine::Input::anyKey()) {
                    Lose();
                    return;
                }
                // Letting go discards the time held so far; the hold must be continuous.
                lastPressTime = 0;
            } else if (lastPressTime <= 0) {
                // The first held frame only records the start. With a holdDuration of 2 and a
                // start at 5, the win comes in the first frame later than 7.
                lastPressTime = now;
            } else if (now > lastPressTime + holdDuration) {
                Win();
                return;
            }
            if (engine::Animator* a = animator.Get()) a->SetBool("Held", lastPressTime > 0);
            return;
        }
        case QTEType::ButtonMash: {
            const bool press = touch ? Touches() > 1 : input->InputGetButtonDown(inputName);
            if (press) {
                if (canMash) {
                    ++numPresses;
                    lastPressTime = now;
                    if (engine::Animator* a = animator.Get()) a->Play("Hit");
                    // Blocks further counting until a frame without a press, so two fingers
                    // resting on the screen count once.
                    canMash = false;
                }
            } else {
                canMash = true;
                // Each idle cooldownTime costs one press. With 0.5 and a last press at 3.0, the
                // first frame after 3.5 removes one, and resetting lastPressTime there makes the
                // next loss wait another full interval.
                if (doCooldown && lastPressTime > 0 && now > lastPressTime + cooldownTime) {
                    --numPresses;
                    lastPressTime = now;
                }
                if (!touch && wrongKeyFails && engine::Input::anyKeyDown()) {
                    Lose();
                    return;
                }
            }
            // The decay above keeps running at zero presses, so the count is clamped before it is
            // compared.
            numPresses = std::max(numPresses, 0);
            if (numPresses >= targetPresses) Win();
            return;
        }
        case QTEType::SingleAxis: {
            const float v = input->InputGetAxis(inputName);
            const float t = axisThreshold;
            // The sign of the threshold picks the direction. At 0.5, a value of 0.6 wins and -0.6
            // loses if wrongKeyFails is set, while anything between leaves the event running. A
            // threshold of 0 matches neither branch, so the event lasts until its deadline.
            if ((t > 0 && v > t) || (t < 0 && v < t)) {
                Win();
            } else if (wrongKeyFails && ((t > 0 && v < -t) || (t < 0 && v > -t))) {
                Lose();
            }
            return;
        }
    }
}

}  // namespace Kelv
