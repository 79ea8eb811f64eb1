/*
 * Buffers window events between frames and plays them back one step at a time. The event methods
 * append changes to a queue per key, per button and per finger, while the mouse position and
 * scroll are plain running values. TakeFrame() pops at most one step from each queue, folds it
 * into the reported state and fills the report from that. Positions are converted as events
 * arrive, so the view must be set before the events it applies to; steps already queued keep their
 * old mapping.
 */
#include "engine/backend/sdl/WindowInput.h"

#include <algorithm>

#include <SDL_keycode.h>

namespace engine {

KeyCode KeyFromSdl(std::int32_t sdlKeycode) {
    // The offset arithmetic needs KeyCode's letters, and below its digits, to be consecutive and
    // ascending: SDLK_c is SDLK_a + 2 and becomes A + 2.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKeycode - SDLK_a));
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
    }
    switch (sdlKeycode) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::None;
    }
}

void WindowInput::KeyChanged(KeyCode key, bool down) {
    if (key == KeyCode::None || static_cast<std::size_t>(key) >= kKeyCount) return;
    std::deque<bool>& steps = keySteps[static_cast<std::size_t>(key)];
    // Compare with the newest queued state, or the reported one if nothing waits. From an idle
    // key, down, down, up queues just {true, false}.
    const bool last = steps.empty() ? keys.test(static_cast<std::size_t>(key)) : steps.back();
    if (last != down) steps.push_back(down);
}

Vector2 WindowInput::ToDevice(Vector2 window) const {
    const Vector2 game = box.WindowToGame(window);
    // Flip the y axis: with a gameHeight of 600, y = 100 from the top becomes 500 from the bottom.
    return {game.x, static_cast<float>(box.gameHeight) - game.y};
}

Vector2 WindowInput::FractionToDevice(Vector2 fraction) const {
    return ToDevice(
        {fraction.x * static_cast<float>(box.windowWidth), fraction.y * static_cast<float>(box.windowHeight)});
}

void WindowInput::MouseMoved(Vector2 window) { mouse = ToDevice(window); }

void WindowInput::MouseButton(int button, bool down, Vector2 window) {
    if (button < 0 || button >= static_cast<int>(held.size())) return;
    mouse = ToDevice(window);
    std::deque<ButtonStep>& steps = buttonSteps[static_cast<std::size_t>(button)];
    const bool last = steps.empty() ? held[static_cast<std::size_t>(button)] : steps.back().down;
    if (last != down) steps.push_back({down, mouse});
}

void WindowInput::MouseWheel(Vector2 delta) { scroll += delta; }

WindowInput::Finger* WindowInput::Find(std::int64_t device) {
    for (Finger& f : fingers) {
        // A lifted finger may still have steps to play, so a new touch with the same device number
        // must get an entry of its own.
        if (f.device == device && !f.lifted) return &f;
    }
    return nullptr;
}

int WindowInput::FreeId() const {
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

void WindowInput::FingerDown(std::int64_t deviceFinger, Vector2 fraction) {
    Finger* finger = Find(deviceFinger);
    if (!finger) {
        Finger fresh;
        fresh.device = deviceFinger;
        fresh.id = FreeId();
        fingers.push_back(fresh);
        finger = &fingers.back();
    }
    finger->steps.push_back({finger->id, TouchPhase::Began, FractionToDevice(fraction)});
}

void WindowInput::FingerMoved(std::int64_t deviceFinger, Vector2 fraction) {
    Finger* finger = Find(deviceFinger);
    if (!finger) return FingerDown(deviceFinger, fraction);  // its press came before we looked
    const Vector2 at = FractionToDevice(fraction);
    // Only a trailing move is overwritten, so Began keeps its own position: Began, Moved, Moved,
    // Ended leaves three steps.
    if (!finger->steps.empty() && finger->steps.back().phase == TouchPhase::Moved) {
        finger->steps.back().position = at;
    } else {
        finger->steps.push_back({finger->id, TouchPhase::Moved, at});
    }
}

void WindowInput::FingerUp(std::int64_t deviceFinger, Vector2 fraction) {
    Finger* finger = Find(deviceFinger);
    if (!finger) return;
    finger->steps.push_back({finger->id, TouchPhase::Ended, FractionToDevice(fraction)});
    finger->lifted = true;
}

void WindowInput::FocusLost() {
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        // Unplayed changes are dropped, and a release is queued only for what was already reported
        // as down. A press no frame has seen vanishes entirely.
        keySteps[k].clear();
        if (keys.test(k)) keySteps[k].push_back(false);
    }
    for (std::size_t b = 0; b < held.size(); ++b) {
        buttonSteps[b].clear();
        if (held[b]) buttonSteps[b].push_back({false, mouse});
    }
    for (Finger& f : fingers) {
        f.steps.clear();
        f.lifted = true;
        if (f.down) f.steps.push_back({f.id, TouchPhase::Canceled, f.position});
    }
}

const RawInput& WindowInput::TakeFrame() {
    // An edge is reported where it happened; moves after it show on the next frame.
    report.mousePosition = mouse;
    for (std::size_t b = 0; b < held.size(); ++b) {
        if (!buttonSteps[b].empty()) {
            held[b] = buttonSteps[b].front().down;
            // If several buttons step in this frame, the highest index sets the position. The
            // member mouse stays untouched, so the latest position returns once no step is left.
            report.mousePosition = buttonSteps[b].front().position;
            buttonSteps[b].pop_front();
        }
    }
    report.mouseButtons = held;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (keySteps[k].empty()) continue;
        keys.set(k, keySteps[k].front());
        keySteps[k].pop_front();
    }
    report.keys = keys;
    report.scrollDelta = scroll;
    scroll = {};

    report.touches.clear();
    for (Finger& f : fingers) {
        if (!f.steps.empty()) {
            // Copied, because pop_front() destroys the element.
            const RawTouch step = f.steps.front();
            f.steps.pop_front();
            f.position = step.position;
            f.down = step.phase != TouchPhase::Ended && step.phase != TouchPhase::Canceled;
            report.touches.push_back(step);
        } else if (f.down) {
            report.touches.push_back({f.id, TouchPhase::Stationary, f.position});
        }
    }
    // Erasing waits until the final step has been reported, which also frees the id. A quick tap
    // reports Began, then Ended on the next frame, and is removed at the end of that call.
    std::erase_if(fingers, [](const Finger& f) { return f.lifted && !f.down && f.steps.empty(); });
    return report;
}

}  // namespace engine
