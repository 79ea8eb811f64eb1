#pragma once
// Input devices: mouse and touches, sampled once per frame at the frame's input phase and then
// fixed for the whole frame (end-of-frame routines included).
//
// Backends and test drivers hand in device state with Input::SetRawInput. Rules:
// - Positions are pixels with the origin at the BOTTOM-LEFT of the screen.
// - A report is used by the next input phase (or by the current one, when it arrives while that
//   phase runs, for example from a backend's own input hook). The last report wins.
// - A frame without a new report keeps the previous one: held buttons stay held, the scroll is
//   0, live touches become Stationary and ended or cancelled touches are gone.
// - Mouse edges come from the held flags: GetMouseButtonDown is true on the first frame a
//   button is held, GetMouseButtonUp on the first frame it is not. A backend that sees a press
//   and its release within one frame reports the button held for that frame and released in
//   the next, so the click is never lost.
// - Touch phases come from the report, with two corrections: Moved and Stationary are decided
//   by whether the finger moved since the previous frame, and a finger first seen as Moved or
//   Stationary reads Began. deltaPosition and deltaTime are measured from the finger's previous
//   frame (0 on Began).
// - Keys follow the mouse rule: held flags in the report, down and up from their edges.
// - Named buttons and axes come from the game's InputMap (see InputMap.h), installed with the
//   game. A query for a name the map lacks reads nothing pressed and clears `*defined`; it
//   never fails otherwise, so callers may go on as if nothing were pressed.
// Touch 0 is also the UI event system's device pointer (see EventSystem.h); the mouse API does
// not mirror touches.
//
// TODO(later): cursor lock and the on-screen keyboard.

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/media/InputMap.h"

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
};

struct RawTouch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// Device state as the backend sees it now.
struct RawInput {
    Vector2 mousePosition;
    std::array<bool, 3> mouseButtons{};  // left, right, middle held
    Vector2 scrollDelta;
    std::vector<RawTouch> touches;
    std::bitset<kKeyCount> keys;  // held, by KeyCode
};

class Input {
public:
    // Buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // Out of range gives a default Touch.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held, or any touch down / any of them pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Named inputs of the installed map. `defined` (when given) says whether the name exists.
    static bool GetButton(std::string_view name, bool* defined = nullptr);
    static bool GetButtonDown(std::string_view name, bool* defined = nullptr);
    static bool GetButtonUp(std::string_view name, bool* defined = nullptr);
    static float GetAxis(std::string_view name, bool* defined = nullptr);     // smoothed, -1..1
    static float GetAxisRaw(std::string_view name, bool* defined = nullptr);  // -1, 0 or 1
    static void SetInputMap(InputMap map);
    static const InputMap& inputMap();

    // For backends and test drivers; see the rules at the top of this file.
    static void SetRawInput(const RawInput& raw);
};

}  // namespace engine
