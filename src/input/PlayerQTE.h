#pragma once
// PlayerQTE: at most one quick-time event at a time: press a button once, hold it, mash it a
// number of times, or push an axis past a threshold, before a deadline in game time. On a touch
// screen an event without an input name becomes "TOUCHSCREENTAP": touching takes the place of
// the button (a mash needs two fingers or more per press). The state owner advances it once a
// frame unless the game is paused; a new event replaces the one running. A scene begins with
// the outcome Win.
//
// - Progress divides as floats; a zero target or hold time reads as complete (1).
// - A touch event does not count the finger of the tap that started it: the first frame sees a
//   touch that is still down from before only once it is lifted and put down again.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace Kelv {

enum class QTEState : int { None = 0, Win = 1, Lose = 2 };
enum class QTEType : int { SingleKeypress = 0, HoldKey = 1, ButtonMash = 2, SingleAxis = 3 };
BOOST_DESCRIBE_ENUM(QTEType, SingleKeypress, HoldKey, ButtonMash, SingleAxis)

class PlayerQTE : public engine::Component {
public:
    static constexpr const char* touchScreenTap = "TOUCHSCREENTAP";

    QTEState qteState = QTEState::Win;
    QTEType qteType = QTEType::SingleKeypress;
    std::string inputName;
    engine::Ref<engine::Animator> animator;
    bool wrongKeyFails = false;
    float holdDuration = 0;
    float cooldownTime = 0;
    int targetPresses = 0;
    bool doCooldown = false;
    float progress = 0;
    int numPresses = 0;
    float startTime = 0;
    float endTime = 0;
    float lastPressTime = 0;
    bool canMash = false;
    float axisThreshold = 0;

    void OnAwake();
    QTEState GetState() const { return qteState; }
    bool QTEIsActive() const { return endTime > 0; }
    void SkipQTE();
    void StartSinglePressQTE(const std::string& _inputName, float _duration, engine::Animator* _animator,
                             bool _wrongKeyFails);
    void StartHoldKeyQTE(const std::string& _inputName, float _duration, float _holdDuration,
                         engine::Animator* _animator, bool _wrongKeyFails);
    void StartButtonMashQTE(const std::string& _inputName, float _duration, int _targetPresses, bool _doCooldown,
                            float _cooldownTime, engine::Animator* _animator, bool _wrongKeyFails);
    void StartSingleAxisQTE(const std::string& _inputName, float _duration, float _axisThreshold,
                            engine::Animator* _animator, bool _wrongKeyFails);
    void Setup(QTEType _qteType, const std::string& _inputName, float _duration, engine::Animator* _animator,
               bool _wrongKeyFails, float _axisThreshold);
    float GetRemainingTimeFactor() const;
    float GetProgress();
    void UpdateQTE();
    void Win();
    void Lose();

    BOOST_DESCRIBE_CLASS(PlayerQTE, (), (), (), ())

private:
    // Starts a button kind: false when the duration or the name does not allow it.
    bool Begin(QTEType type, std::string name, float duration, engine::Animator* _animator, bool _wrongKeyFails);
    int Touches() const;

    // The touch that was down when the event started is not counted until it lifts.
    bool ignoreStartingTouch = false;
};

}  // namespace Kelv
