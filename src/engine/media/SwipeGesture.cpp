/*
 * Turns the pointer's state in each frame into swipe callbacks. Update reads the pointer once and
 * calls Begin on a press, Move while it is held and End on the lift. Between them, down marks a
 * gesture under way, ignored rules it out until it ends, and recognized marks it as a swipe.
 */
#include "engine/media/SwipeGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Input.h"
#include "engine/media/Screen.h"

namespace engine {

namespace {

// The flag is never freed, so the pointer captured by the reset hook stays valid; the static
// initialiser registers that hook only once.
bool& OverUISwitch() {
    static bool* on = [] {
        auto* flag = new bool(true);
        Engine::AddResetHook([flag] { *flag = true; });
        return flag;
    }();
    return *on;
}

// The pointer of this frame: touch 0 when a finger is down, else mouse button 0.
struct Pointer {
    bool held = false;
    Vector2 position;
};

Pointer ReadPointer() {
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        // A touch can still be listed in its final phase, so it must read as lifted for End to
        // run.
        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return {!lifted, t.position};
    }
    return {Input::GetMouseButton(0), Input::mousePosition()};
}

SwipeDirection WayOf(Vector2 d) {
    // Ties count as horizontal: (30, 30) is Right.
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    return d.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace

void SwipeGesture::SetGesturesOverUI(bool count) { OverUISwitch() = count; }

bool SwipeGesture::GesturesOverUI() { return OverUISwitch(); }

void SwipeGesture::Update() {
    const Pointer p = ReadPointer();
    if (p.held && !down)
        Begin(p.position);
    else if (p.held)
        Move(p.position);
    else if (down)
        End();
}

void SwipeGesture::OnDisable() {
    if (down) End();
}

void SwipeGesture::Begin(Vector2 position) {
    down = true;
    recognized = false;
    start = last = position;
    startTime = Time::realtimeAsDouble();
    const EventSystem* events = EventSystem::current();
    ignored = !GesturesOverUI() && events && events->IsPointerOverUI();
}

void SwipeGesture::Move(Vector2 position) {
    const bool moved = position.x != last.x || position.y != last.y;
    last = position;
    if (ignored || !moved) return;
    if (!recognized) {
        const Vector2 d{position.x - start.x, position.y - start.y};
        // On a 720 x 1280 screen the pointer must travel 0.08 x 720 = 57.6 pixels.
        const float shorter = static_cast<float>(std::max(1, std::min(Screen::width(), Screen::height())));
        if (std::hypot(d.x, d.y) < kMinDistance * shorter) return;
        // Time is checked only once the distance is reached; a late gesture is then ruled out
        // until it ends.
        if (Time::realtimeAsDouble() - startTime > kMaxSeconds) {
            ignored = true;  // a slow drag, not a swipe
            return;
        }
        const SwipeDirection way = WayOf(d);
        // A wrong direction does not set ignored, so the pointer can still turn the right way
        // within the time limit.
        if (direction != SwipeDirection::Any && way != direction) return;
        recognized = true;
        lastWay = way;
    }
    onSwipe.Invoke();
}

void SwipeGesture::End() {
    down = false;
    // State is cleared before the callback, so if that disables the component, OnDisable finds
    // down false and does not end the gesture twice.
    const bool wasSwipe = recognized;
    recognized = false;
    ignored = false;
    if (wasSwipe) onSwipeEnd.Invoke();
}

}  // namespace engine
