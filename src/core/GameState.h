#pragma once
// The game state owned by StateHandler. Stored as an integer in saves and design data.

#include <boost/describe/enum.hpp>
#include <optional>
#include <string_view>

namespace Kelv {

enum class GameState : int {
    Normal = 0,         // free play: the player can interact
    Cutscene = 1,       // a blocking list or a scripted cutscene runs; gameplay input is off
    DialogOptions = 2,  // a conversation's options are shown
    Paused = 3,         // a pause menu is open; game time is frozen
};
BOOST_DESCRIBE_ENUM(GameState, Normal, Cutscene, DialogOptions, Paused)

std::string_view GameStateName(GameState state);
// "Normal", "Cutscene", "DialogOptions" or "Paused"; nullopt for anything else.
std::optional<GameState> ParseGameState(std::string_view name);

}  // namespace Kelv
