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
    rt.pendingRaw = raw;
    rt.rawPending = true;
}

}  // namespace engine
