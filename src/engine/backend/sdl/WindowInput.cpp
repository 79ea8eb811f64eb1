#include "engine/backend/sdl/WindowInput.h"

#include <algorithm>

namespace engine {

Vector2 WindowInput::ToDevice(Vector2 window) const {
    const Vector2 game = box.WindowToGame(window);
    return {game.x, static_cast<float>(box.gameHeight) - game.y};
}

Vector2 WindowInput::FractionToDevice(Vector2 fraction) const {
    return ToDevice({fraction.x * static_cast<float>(box.windowWidth), fraction.y * static_cast<float>(box.windowHeight)});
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
            report.mousePosition = buttonSteps[b].front().position;
            buttonSteps[b].pop_front();
        }
    }
    report.mouseButtons = held;
    report.scrollDelta = scroll;
    scroll = {};

    report.touches.clear();
    for (Finger& f : fingers) {
        if (!f.steps.empty()) {
            const RawTouch step = f.steps.front();
            f.steps.pop_front();
            f.position = step.position;
            f.down = step.phase != TouchPhase::Ended && step.phase != TouchPhase::Canceled;
            report.touches.push_back(step);
        } else if (f.down) {
            report.touches.push_back({f.id, TouchPhase::Stationary, f.position});
        }
    }
    std::erase_if(fingers, [](const Finger& f) { return f.lifted && !f.down && f.steps.empty(); });
    return report;
}

}  // namespace engine
