/*
 * Translates between key names and KeyCode through one table, and finds buttons and axes by a
 * linear, case-sensitive search.
 */
#include "engine/media/InputMap.h"

namespace engine {

namespace {

// Entries must stay in KeyCode order, since the position is the code: "escape" is 1, "a" is 11 and
// "0" is 37. Insert a new key at the same place in both lists.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",  "escape", "back", "return", "space", "backspace", "tab", "left", "right", "up", "down", "a",
    "b", "c",      "d",    "e",      "f",     "g",         "h",   "i",    "j",     "k",  "l",    "m",
    "n", "o",      "p",    "q",      "r",     "s",         "t",   "u",    "v",     "w",  "x",    "y",
    "z", "0",      "1",    "2",      "3",     "4",         "5",   "6",    "7",     "8",  "9"};

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // Starts at 1 because entry 0 is the empty name of None.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The index stays valid only while the list is unchanged; with duplicate names the first wins.
int InputMap::FindButton(std::string_view name) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int InputMap::FindAxis(std::string_view name) const {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (axes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
