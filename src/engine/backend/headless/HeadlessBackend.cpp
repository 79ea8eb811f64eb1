/*
 * Turns scripted mouse, key and touch input into one RawInput per frame for an engine that is
 * stepped by hand. The Set, Add and Queue methods only change the script state; Step reads it,
 * taking at most one click edge, one key edge and one step per finger, and then runs the engine's
 * frame with the result. Positions stay top-left in that state and are flipped only while the raw
 * input is built.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/backend/DesktopDevice.h"
#include "engine/media/Screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height) : target(engine) {
    Device::Set(DesktopDevice());
    // A refused size falls back as a pair: 800 x 0 gives 720 x 1280, not 800 x 1280.
    if (!SetScreenSize(width, height)) SetScreenSize(kDefaultWidth, kDefaultHeight);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    screenWidth = width;
    screenHeight = height;
    Screen::SetSize(width, height);
    return true;
}

bool HeadlessBackend::QuitRequested() const { return target.QuitRequested(); }

void HeadlessBackend::Step(float dt) {
    if (!(dt > 0)) dt = 0;  // NaN too
    // The input must be published before the engine runs, or the frame would see the previous
    // frame's input.
    BuildInput();
    Input::SetRawInput(raw);
    target.Step(dt);
    ++frames;
    realSeconds += dt;
}

// With a height of 1280, a y of 100 becomes 1180. The height is read at each call, so a resting
// finger's device position shifts after a resize.
Vector2 HeadlessBackend::ToDevice(Vector2 topLeft) const {
    return {topLeft.x, static_cast<float>(screenHeight) - topLeft.y};
}

void HeadlessBackend::BuildInput() {
    // One edge per frame: playing press and release together would leave no frame in which the
    // game sees the button down.
    if (!clickSteps.empty()) {
        auto [press, position] = clickSteps.front();
        clickSteps.pop_front();
        mouse = position;
        buttons[0] = press;
    }
    if (!keySteps.empty()) {
        auto [key, down] = keySteps.front();
        keySteps.pop_front();
        if (key != KeyCode::None) keys.set(static_cast<std::size_t>(key), down);
    }
    raw.keys = keys;
    raw.mousePosition = ToDevice(mouse);
    raw.mouseButtons = buttons;
    raw.scrollDelta = scroll;
    // Scroll is a delta, so it is cleared once copied; otherwise each later frame would scroll
    // again.
    scroll = {};

    raw.touches.clear();
    for (Finger& finger : fingers) {
        TouchPhase phase = TouchPhase::Stationary;
        if (!finger.steps.empty()) {
            const ScriptedTouchStep step = finger.steps.front();
            finger.steps.pop_front();
            phase = step.phase;
            finger.position = step.position;
        } else if (!finger.down) {
            continue;
        }
        // A finger that ends here is still reported in this frame, and its id becomes free
        // afterwards.
        finger.down = phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
        raw.touches.push_back({finger.id, phase, ToDevice(finger.position)});
    }
    // A lifted finger with steps left is kept, so a second touch queued on the same id still
    // plays.
    std::erase_if(fingers, [](const Finger& f) { return !f.down && f.steps.empty(); });
}

void HeadlessBackend::SetMousePosition(Vector2 position) { mouse = position; }

void HeadlessBackend::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= static_cast<int>(buttons.size())) return;
    buttons[static_cast<std::size_t>(button)] = held;
}

void HeadlessBackend::AddScroll(Vector2 delta) { scroll = scroll + delta; }

void HeadlessBackend::QueueClick(Vector2 position) {
    clickSteps.emplace_back(true, position);
    clickSteps.emplace_back(false, position);
}

// The reference holds only until `fingers` grows or shrinks.
HeadlessBackend::Finger& HeadlessBackend::FingerFor(int fingerId) {
    for (Finger& f : fingers) {
        if (f.id == fingerId) return f;
    }
    Finger& f = fingers.emplace_back();
    f.id = fingerId;
    return f;
}

void HeadlessBackend::QueueTouch(int fingerId, std::vector<ScriptedTouchStep> steps) {
    // Refused before FingerFor, which would otherwise add an idle finger that occupies the id.
    if (steps.empty()) return;
    Finger& finger = FingerFor(fingerId);
    finger.steps.insert(finger.steps.end(), steps.begin(), steps.end());
}

void HeadlessBackend::QueueTap(Vector2 position) {
    // Fingers that are queued but not yet down count as used, so two taps queued before one Step
    // get ids 0 and 1 and play at the same time.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    QueueTouch(id, {{TouchPhase::Began, position}, {TouchPhase::Ended, position}});
}

void HeadlessBackend::QueueSwipe(Vector2 from, Vector2 to, int moveFrames) {
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    moveFrames = std::max(moveFrames, 1);
    std::vector<ScriptedTouchStep> steps;
    steps.push_back({TouchPhase::Began, from});
    for (int i = 1; i <= moveFrames; ++i) {
        // Counting from 1 makes the last move land on `to`: x from 0 to 100 in 4 frames gives 25,
        // 50, 75, 100. The clamp above keeps the divisor from being 0.
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        steps.push_back({TouchPhase::Moved, from + (to - from) * t});
    }
    steps.push_back({TouchPhase::Ended, to});
    QueueTouch(id, std::move(steps));
}

void HeadlessBackend::SetKey(KeyCode key, bool held) {
    if (key == KeyCode::None || static_cast<std::size_t>(key) >= kKeyCount) return;
    keys.set(static_cast<std::size_t>(key), held);
}

void HeadlessBackend::QueueKeyPress(KeyCode key, int heldFrames) {
    if (key == KeyCode::None || static_cast<std::size_t>(key) >= kKeyCount) return;
    keySteps.emplace_back(key, true);
    // Frames in between play no edge (KeyCode::None) so the key stays held.
    for (int i = 1; i < heldFrames; ++i) keySteps.emplace_back(KeyCode::None, true);
    keySteps.emplace_back(key, false);
}

bool HeadlessBackend::InputPending() const {
    if (!clickSteps.empty() || !keySteps.empty()) return true;
    return std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return !f.steps.empty(); });
}

void HeadlessBackend::ReleaseAll() {
    clickSteps.clear();
    buttons = {};
    keySteps.clear();
    keys.reset();
    for (Finger& finger : fingers) {
        finger.steps.clear();
        // A finger whose steps had not begun gets no Canceled; the next BuildInput drops it
        // unreported.
        if (finger.down) finger.steps.push_back({TouchPhase::Canceled, finger.position});
    }
}

}  // namespace engine
