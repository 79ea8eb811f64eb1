#pragma once
// ActiveInput: a named button or axis that runs an action-list asset when it fires, but only in
// one game state. The settings hold the game's definitions in order; PlayerInput tests each of
// them once a frame, and their on/off states travel in every save game as a state string.
//
// - isEnabled starts as enabledOnStart when the game starts (Upgrade, then SetDefaultState, from
//   the state owner's global on-start step) and changes only through SetEnabled and loading.
// - A button fires on its press; an axis fires every frame it is beyond axisThreshold (above a
//   threshold of 0 or more, below a negative one). Firing while its asset still runs does
//   nothing, so a held axis starts its list once.
// - The state string is "ID:1|ID:0|..." in list order. Loading it sets the named definitions
//   directly; a piece that does not parse as "int:int" reads 0 for what fails, and one without
//   ":" is skipped.

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/GameState.h"

namespace Kelv {

class ActionListAsset;

enum class SimulateInputType : int { Button = 0, Axis = 1 };
BOOST_DESCRIBE_ENUM(SimulateInputType, Button, Axis)

struct ActiveInput {
    std::string label;
    int ID = 1;
    std::string inputName;
    bool enabledOnStart = true;
    GameState gameState = GameState::Normal;
    ActionListAsset* actionListAsset = nullptr;
    SimulateInputType inputType = SimulateInputType::Button;
    float axisThreshold = 0.2f;
    bool isEnabled = false;  // not authored

    ActiveInput() = default;
    explicit ActiveInput(int id) : ID(id) {}
    // A new definition among existing ones: ID 1, raised while it equals the next ID in order.
    explicit ActiveInput(const std::vector<int>& existingIDs);

    void SetDefaultState() { isEnabled = enabledOnStart; }
    bool IsEnabled() const { return isEnabled; }
    // Switching on needs an input name (warns with the ID otherwise).
    void SetEnabled(bool value);
    // The label, filled from the input name (or "(Untitled)") when empty.
    const std::string& Label();
    void TestForInput();
    void TriggerIfStateMatches();

    // Renumbers definitions made before IDs existed (first ID 0): 1, 2, ... and enabled on start.
    static void Upgrade(std::vector<ActiveInput>& inputs);
    static std::string CreateSaveData(const std::vector<ActiveInput>& inputs);
    static void LoadSaveData(std::vector<ActiveInput>& inputs, std::string_view data);

    BOOST_DESCRIBE_CLASS(ActiveInput, (),
                         (label, ID, inputName, enabledOnStart, gameState, actionListAsset, inputType, axisThreshold),
                         (), ())
};

}  // namespace Kelv
