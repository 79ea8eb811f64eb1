/*
 * Maps game states to names and back; parsing compares against GameStateName, so both directions
 * share one spelling.
 */
#include "core/GameState.h"

namespace Kelv {

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Normal: return "Normal";
        case GameState::Cutscene: return "Cutscene";
        case GameState::DialogOptions: return "DialogOptions";
        case GameState::Paused: return "Paused";
    }
    // Reached when an integer outside the enum was cast to GameState.
    return "Unknown";
}

std::optional<GameState> ParseGameState(std::string_view name) {
    for (GameState s : {GameState::Normal, GameState::Cutscene, GameState::DialogOptions, GameState::Paused}) {
        if (GameStateName(s) == name) return s;
    }
    return std::nullopt;
}

}  // namespace Kelv
