#pragma once
// The game's named inputs: buttons and axes by name, each bound to keys (and a button also to
// a mouse button), read from the "inputs" object of game.json:
//
//   "inputs": {
//     "buttons": {"Back": {"keys": ["escape", "back"]}, "InteractionA": {"mouse": 0}},
//     "axes": {"Horizontal": {"negative": ["left", "a"], "positive": ["right", "d"],
//                             "sensitivity": 3, "gravity": 3}}
//   }
//
// Rules:
// - Key names are the lower-case names of KeyCode below ("a".."z", "0".."9", "escape",
//   "back", "return", "space", "backspace", "tab", "left", "right", "up", "down"). "back" is
//   the phone's Back key; the desktop window reports Escape as "escape".
// - A button is held while any of its keys (or its mouse button) is held; down and up are the
//   frame edges of that.
// - An axis reads -1, 0 or +1 raw (negative keys against positive keys; both cancel). The
//   smoothed value moves towards the raw one at `sensitivity` units per unscaled second, back
//   to 0 at `gravity` (snapping through 0 when the direction turns). 0 or less means instant.
// - Names are unique across buttons and axes; a name read by the game that is in neither is
//   "not defined" and reads as nothing pressed (Input says so through its `defined` flag).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : std::uint8_t {
    None = 0,
    Escape,
    Back,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// KeyCode::None for an unknown name.
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

struct InputButton {
    std::string name;
    std::vector<KeyCode> keys;
    int mouseButton = -1;  // 0..2, or -1 for none
};

struct InputAxis {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    float sensitivity = 3;
    float gravity = 3;
};

struct InputMap {
    std::vector<InputButton> buttons;
    std::vector<InputAxis> axes;

    // Index into buttons / axes, or -1.
    int FindButton(std::string_view name) const;
    int FindAxis(std::string_view name) const;
};

}  // namespace engine
