/*
 * Tests a named button or axis and runs its action list when it fires. TestForInput checks the
 * switch and the input, then TriggerIfStateMatches checks the game state and whether the list is
 * already running. The static functions work on the whole set of definitions: one numbers old
 * entries, the others turn the on/off states into text and back. Loading matches entries by ID, so
 * numbering has to be settled before it.
 */
#include "input/ActiveInput.h"

#include <charconv>

#include "actions/ActionListAssetManager.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "input/PlayerInput.h"

namespace Kelv {

namespace {

// The whole piece as a decimal int, 0 when it is not one.
int ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12x" stops at the x and gives 0, as do empty text and a
    // number too large for int.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

ActiveInput::ActiveInput(const std::vector<int>& existingIDs) {
    ID = 1;
    // Expects the IDs in ascending order: 1, 2, 4 raises ID to 3, the first gap.
    for (int existing : existingIDs) {
        if (existing == ID) ++ID;
    }
}

void ActiveInput::SetEnabled(bool value) {
    if (!value) {
        isEnabled = false;
        return;
    }
    // A refused switch-on leaves isEnabled as it was.
    if (inputName.empty()) {
        KelvDebug::LogWarning("Active input " + std::to_string(ID) + " has no input name!");
        return;
    }
    isEnabled = true;
}

const std::string& ActiveInput::Label() {
    // The result is stored, so a later change of inputName does not alter a label already filled.
    if (label.empty()) label = inputName.empty() ? "(Untitled)" : inputName;
    return label;
}

void ActiveInput::TestForInput() {
    if (!isEnabled) return;
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return;
    if (inputType == SimulateInputType::Button) {
        if (input->InputGetButtonDown(inputName)) TriggerIfStateMatches();
        return;
    }
    const float value = input->InputGetAxis(inputName);
    // The threshold's sign picks the direction, and the comparison is strict: 0.2 fires at 0.3 but
    // not at 0.2, and -0.2 fires at -0.3.
    if (axisThreshold >= 0 ? value > axisThreshold : value < axisThreshold) TriggerIfStateMatches();
}

void ActiveInput::TriggerIfStateMatches() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!state || state->gameState() != gameState || !actionListAsset) return;
    const ActionListAssetManager* running = ViriZeredoz::actionListAssetManager();
    // Without a manager this test is skipped and the list is run.
    if (running && running->IsListRunning(actionListAsset)) return;
    DodEduz::RunActionListAsset(actionListAsset, -1, 0);
}

void ActiveInput::Upgrade(std::vector<ActiveInput>& inputs) {
    // Only the first ID is looked at. It becomes 1 below, so a second call changes nothing.
    if (inputs.empty() || inputs.front().ID != 0) return;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].ID = static_cast<int>(i) + 1;
        inputs[i].enabledOnStart = true;
    }
}

std::string ActiveInput::CreateSaveData(const std::vector<ActiveInput>& inputs) {
    std::string out;
    for (const ActiveInput& input : inputs) {
        if (!out.empty()) out += '|';
        out += std::to_string(input.ID);
        out += input.isEnabled ? ":1" : ":0";
    }
    return out;
}

void ActiveInput::LoadSaveData(std::vector<ActiveInput>& inputs, std::string_view data) {
    if (data.empty() || inputs.empty()) return;
    while (!data.empty()) {
        const std::size_t bar = data.find('|');
        const std::string_view piece = data.substr(0, bar);
        data = bar == std::string_view::npos ? std::string_view{} : data.substr(bar + 1);
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        const int id = ParseInt(piece.substr(0, colon));
        const std::string_view rest = piece.substr(colon + 1);
        // Text after a second colon is ignored: "3:1:9" switches definition 3 on.
        const int state = ParseInt(rest.substr(0, rest.find(':')));
        for (ActiveInput& input : inputs) {
            // Any state other than 1 means off. Definitions whose ID is not in the string keep
            // their current state.
            if (input.ID == id) input.isEnabled = state == 1;
        }
    }
}

}  // namespace Kelv
