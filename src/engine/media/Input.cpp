/*
 * Answers input queries from one shared MediaRuntime, which also takes the backend's reports. Key
 * and named-button edges are worked out on request by comparing this frame's state with the
 * previous one, while mouse edges and smoothed axes are read as stored values. SetInputMap must
 * have installed a map before named queries can find anything.
 */
#include "engine/media/Input.h"

#include "engine/media/MediaRuntime.h"

namespace engine {

namespace {
const detail::MediaRuntime& State() { return detail::MediaRuntime::Get(); }
bool ValidButton(int button) { return button >= 0 && button < 3; }
}  // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().up[static_cast<std::size_t>(button)]; }
Vector2 Input::mousePosition() { return State().mousePosition; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) return {};
    // The index is a place in this frame's list, not a fingerId. To follow one finger across
    // frames, compare fingerId, since places can shift when another touch ends.
    return touches[static_cast<std::size_t>(index)];
}

void Input::SetRawInput(const RawInput& raw) {
    auto& rt = detail::MediaRuntime::Get();
    rt.EnsureInstalled();
    if (rt.inputWindowOpen) {
        // The frame's input phase is still running: this report is the frame's.
        rt.Sample(raw, true);
        return;
    }
    // The whole report is replaced, not merged, so each report must carry the full device state.
    rt.pendingRaw = raw;
    rt.rawPending = true;
}

}  // namespace engine

namespace engine {

namespace {
bool ValidKey(KeyCode key) { return key != KeyCode::None && static_cast<std::size_t>(key) < kKeyCount; }
void Report(bool* defined, bool value) {
    if (defined) *defined = value;
}
const InputButton* NamedButton(std::string_view name, bool* defined) {
    const InputMap& map = State().inputMap;
    const int i = map.FindButton(name);
    // A name of the other kind still counts as defined: asking for a button called "Horizontal"
    // when that is an axis sets defined to true but returns null, which callers read as not
    // pressed.
    Report(defined, i >= 0 || map.FindAxis(name) >= 0);
    return i >= 0 ? &map.buttons[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return ValidKey(key) && State().keysHeld.test(static_cast<std::size_t>(key)); }
bool Input::GetKeyDown(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // ValidKey has to come first, because bitset::test throws on an index past its size.
    return ValidKey(key) && State().keysHeld.test(i) && !State().keysPrev.test(i);
}
bool Input::GetKeyUp(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return ValidKey(key) && !State().keysHeld.test(i) && State().keysPrev.test(i);
}

bool Input::anyKey() {
    const auto& s = State();
    return s.keysHeld.any() || s.held[0] || s.held[1] || s.held[2] || !s.touches.empty();
}

bool Input::anyKeyDown() {
    const auto& s = State();
    // Masking out last frame's keys leaves the new ones: with left held before and left and a held
    // now, only a remains, so the result is true even though a key was already down.
    if ((s.keysHeld & ~s.keysPrev).any() || s.down[0] || s.down[1] || s.down[2]) return true;
    for (const Touch& t : s.touches) {
        if (t.phase == TouchPhase::Began) return true;
    }
    return false;
}

bool Input::GetButton(std::string_view name, bool* defined) {
    const InputButton* b = NamedButton(name, defined);
    return b && State().ButtonHeld(*b, false);
}

bool Input::GetButtonDown(std::string_view name, bool* defined) {
    const InputButton* b = NamedButton(name, defined);
    // The edge is of the button as a whole, not of one key. If "Back" is bound to escape and back,
    // pressing back while escape stays held gives no second down, and GetButtonUp waits until both
    // are released.
    return b && State().ButtonHeld(*b, false) && !State().ButtonHeld(*b, true);
}

bool Input::GetButtonUp(std::string_view name, bool* defined) {
    const InputButton* b = NamedButton(name, defined);
    return b && !State().ButtonHeld(*b, false) && State().ButtonHeld(*b, true);
}

float Input::GetAxis(std::string_view name, bool* defined) {
    const auto& s = State();
    const int i = s.inputMap.FindAxis(name);
    Report(defined, i >= 0 || s.inputMap.FindButton(name) >= 0);
    if (i < 0 || static_cast<std::size_t>(i) >= s.axisValues.size()) return 0;
    return s.axisValues[static_cast<std::size_t>(i)];
}

float Input::GetAxisRaw(std::string_view name, bool* defined) {
    const auto& s = State();
    const int i = s.inputMap.FindAxis(name);
    Report(defined, i >= 0 || s.inputMap.FindButton(name) >= 0);
    if (i < 0) return 0;
    // Computed from the axis's bindings at the time of the call, so unlike GetAxis it does not
    // depend on axisValues.
    return s.AxisRaw(s.inputMap.axes[static_cast<std::size_t>(i)]);
}

void Input::SetInputMap(InputMap map) {
    auto& rt = detail::MediaRuntime::Get();
    rt.inputMap = std::move(map);
    // GetAxis uses one index for both axes and axisValues, so the sizes must match. Refilling with
    // zeros also stops a smoothed value of the old map from carrying over to a different axis.
    rt.axisValues.assign(rt.inputMap.axes.size(), 0.0f);
}

const InputMap& Input::inputMap() { return State().inputMap; }

}  // namespace engine
