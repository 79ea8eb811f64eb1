#pragma once
// Window events turned into the engine's device report (RawInput), one report per frame.
//
// The window backend feeds events as they arrive; TakeFrame() gives the report for the frame
// about to run. Rules:
// - Mouse positions are window units (top-left origin), touch positions fractions of the
//   window (0..1, top-left origin) as touch devices report them. Both are mapped through the
//   current Letterbox to game pixels and reported with the origin at the BOTTOM-LEFT, as Input
//   expects. Points on the borders map outside the screen and hit nothing.
// - No press is lost: every button or finger change is played on a frame of its own, in order,
//   at the position where it happened, so a press and its release within one frame read held on
//   this frame, released on the next. Moves in between collapse into the latest position.
// - Fingers get small ids, the lowest not in use, for as long as they touch.
// - Keys follow the same rule as buttons: each change plays on a frame of its own, in order.
//   Key repeats of a held key are not changes. KeyFromSdl maps the window's key codes to ours
//   (Escape is "escape", the phone's Back key "back"); others map to KeyCode::None and are
//   ignored.
// - FocusLost() lifts every button and key and cancels every touch (a window that loses focus never
//   sees the matching releases).

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Math.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/media/Input.h"

namespace engine {

// The key of a window key code (SDL_Keycode), KeyCode::None when we have none for it.
KeyCode KeyFromSdl(std::int32_t sdlKeycode);

class WindowInput {
public:
    // The mapping for the window as it is now (set again after every resize).
    void SetView(const Letterbox& view) { box = view; }
    const Letterbox& view() const { return box; }

    void MouseMoved(Vector2 window);
    // Buttons 0 (left), 1 (right), 2 (middle); others are ignored.
    void MouseButton(int button, bool down, Vector2 window);
    void MouseWheel(Vector2 delta);
    void FingerDown(std::int64_t deviceFinger, Vector2 fraction);
    void FingerMoved(std::int64_t deviceFinger, Vector2 fraction);
    void FingerUp(std::int64_t deviceFinger, Vector2 fraction);
    void KeyChanged(KeyCode key, bool down);
    void FocusLost();

    // The report for the next frame; the events it used are consumed, later ones wait.
    const RawInput& TakeFrame();

private:
    struct Finger {
        std::int64_t device = 0;
        int id = 0;
        std::deque<RawTouch> steps;  // positions already in game pixels, bottom-left origin
        Vector2 position;
        bool down = false;    // as last reported
        bool lifted = false;  // the device finger is gone (its last steps may still wait)
    };
    Vector2 ToDevice(Vector2 window) const;
    Vector2 FractionToDevice(Vector2 fraction) const;
    Finger* Find(std::int64_t device);
    int FreeId() const;

    Letterbox box;
    Vector2 mouse;
    std::array<bool, 3> held{};
    struct ButtonStep {
        bool down = false;
        Vector2 position;  // game pixels, bottom-left origin
    };
    std::array<std::deque<ButtonStep>, 3> buttonSteps;
    Vector2 scroll;
    std::bitset<kKeyCount> keys;
    std::array<std::deque<bool>, kKeyCount> keySteps;
    std::vector<Finger> fingers;
    RawInput report;
};

}  // namespace engine
