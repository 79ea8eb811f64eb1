#pragma once
// The headless backend: runs an Engine at a fixed step with scripted input, a fixed screen and
// no window, audio device or clock of its own, so that every run is deterministic.
//
// - Step(dt) runs exactly one kernel frame of dt real seconds (game time follows the time
//   scale, see engine/Time.h).
// - The screen has a fixed size (default 720 x 1280, portrait, never 0); a change is seen by
//   the game from the next frame on.
// - Input is scripted per frame. Positions given here are screen pixels with the origin at the
//   TOP-LEFT (as drawing and design data use them); the engine's input devices report them
//   with the origin at the bottom-left, so the backend converts (y' = height - y).
// - A touch is a sequence of (phase, position) steps, one per frame from the next frame on.
//   After its last step a touch that has not ended stays down, Stationary, where it was.
// - A tap is a press on the next frame and a release on the frame after (two frames).
// - Quit is a flag (Engine::QuitRequested); the process never exits from here.

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Math.h"
#include "engine/media/Input.h"

namespace engine {

class Engine;

struct ScriptedTouchStep {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // pixels, origin top-left
};

class HeadlessBackend {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    // Drives `engine`, which must outlive the backend. Sizes <= 0 read as the default.
    explicit HeadlessBackend(Engine& engine, int width = kDefaultWidth, int height = kDefaultHeight);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& engine() const { return target; }

    // Sizes <= 0 are refused (false); seen by the game from the next frame on.
    bool SetScreenSize(int width, int height);
    int width() const { return screenWidth; }
    int height() const { return screenHeight; }

    // One kernel frame of dt real seconds (negative or NaN read as 0).
    void Step(float dt);
    std::int64_t framesStepped() const { return frames; }
    // The sum of the dt given to Step.
    double realTime() const { return realSeconds; }
    bool QuitRequested() const;

    // ---- scripted input (pixels, origin top-left) ----
    void SetMousePosition(Vector2 position);
    Vector2 mousePosition() const { return mouse; }
    // Buttons 0 (left), 1 (right), 2 (middle); others are ignored. Held until released.
    void SetMouseButton(int button, bool held);
    // Scroll delta of the next frame only.
    void AddScroll(Vector2 delta);
    // A mouse click: button 0 down at `position` on the next frame, up on the one after.
    void QueueClick(Vector2 position);
    // A touch that plays `steps`, one per frame from the next frame on.
    void QueueTouch(int fingerId, std::vector<ScriptedTouchStep> steps);
    // A one-finger tap: touch Began on the next frame, Ended on the one after. The finger is
    // the lowest id not in use.
    void QueueTap(Vector2 position);
    // A straight drag: Began at `from`, `moveFrames` Moved steps evenly to `to`, then Ended.
    void QueueSwipe(Vector2 from, Vector2 to, int moveFrames);
    // A key held until released (SetKey false).
    void SetKey(KeyCode key, bool held);
    // A key press: down on the next frame, up after `heldFrames` frames (at least 1).
    void QueueKeyPress(KeyCode key, int heldFrames = 1);
    // True while scripted input remains to be played (queued taps, clicks or touch steps).
    bool InputPending() const;
    // Lifts every finger and button at once (touches report Canceled on the next frame).
    void ReleaseAll();

private:
    struct Finger {
        int id = 0;
        std::deque<ScriptedTouchStep> steps;
        Vector2 position;  // top-left origin
        bool down = false;
    };
    void BuildInput();
    Finger& FingerFor(int fingerId);
    Vector2 ToDevice(Vector2 topLeft) const;

    Engine& target;
    int screenWidth = kDefaultWidth;
    int screenHeight = kDefaultHeight;
    std::int64_t frames = 0;
    double realSeconds = 0;

    Vector2 mouse;
    std::array<bool, 3> buttons{};
    Vector2 scroll;
    // Mouse button 0 edges still to play: true = press, false = release, one per frame.
    std::deque<std::pair<bool, Vector2>> clickSteps;
    std::vector<Finger> fingers;
    std::bitset<kKeyCount> keys;
    // Key edges still to play, one frame each: the key and whether it is down that frame.
    std::deque<std::pair<KeyCode, bool>> keySteps;
    RawInput raw;  // reused every frame
};

}  // namespace engine
