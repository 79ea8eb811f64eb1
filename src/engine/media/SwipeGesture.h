#pragma once
// SwipeGesture: the touch-gesture layer's swipe. One component watches the pointer (touch 0,
// or mouse button 0 when no finger is down) and calls its bound lists:
//   onSwipe     every frame the pointer moves while the gesture counts as a swipe (the first
//               call on the frame it becomes one), so one gesture usually produces several;
//   onSwipeEnd  once, when the pointer lifts (or the component is disabled) after a swipe.
//
// Decided:
// - A gesture becomes a swipe when the pointer has travelled at least kMinDistance of the
//   screen's shorter side from where it went down, within kMaxSeconds of real time (so swipes
//   work while the game is paused), along `direction` (Any, or the dominant axis must match).
//   Slower drags and taps are not swipes.
// - The gesture-over-UI switch is global: while off, a gesture that starts over a UI element
//   (the UI raycast of its first frame hit something) never counts. It starts on, because a
//   room is mostly UI pictures. Engine resets put it back on.
// - Work is done in Update, after the frame's UI events; a steady frame allocates nothing.

#include <boost/describe.hpp>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Stored as its integer value.
enum class SwipeDirection : int { Any = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

class SwipeGesture final : public Component {
public:
    static constexpr float kMinDistance = 0.08f;
    static constexpr float kMaxSeconds = 0.6f;

    SwipeDirection direction = SwipeDirection::Any;
    CallbackList onSwipe;
    CallbackList onSwipeEnd;

    static void SetGesturesOverUI(bool count);
    static bool GesturesOverUI();

    // True from the frame the gesture became a swipe until it ends.
    bool swiping() const { return recognized; }
    // The way the last swipe went (its dominant axis).
    SwipeDirection lastDirection() const { return lastWay; }

    void Update() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(SwipeGesture, (), (direction, onSwipe, onSwipeEnd), (), ())

private:
    void Begin(Vector2 position);
    void Move(Vector2 position);
    void End();

    bool down = false;
    bool ignored = false;
    bool recognized = false;
    Vector2 start;
    Vector2 last;
    double startTime = 0;
    SwipeDirection lastWay = SwipeDirection::Any;
};

}  // namespace engine
