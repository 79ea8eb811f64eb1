/*
 * Small stateless helpers that the tap props call after their own guards. Advance changes the
 * value, Show reflects it, and CheckIfAllowed decides whether the comparison runs. The cutscene
 * helpers look the state owner up on each call, so they keep no pointer to it.
 */
#include "game/props/PropSupport.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/media/Image.h"
#include "game/puzzles/PuzzleSupport.h"
#include "game/puzzles/TapBase.h"

int PropSupport::Advance(std::vector<int>& nums, int n, int bound) {
    // A reference, so the assignment below changes the list itself. With bound 2 a piece goes 0,
    // 1, 2, 0.
    int& value = nums[static_cast<std::size_t>(n)];
    value = PuzzleSupport::Cycle(value, bound);
    return value;
}

void PropSupport::Show(const engine::Ref<engine::Image>& mark, bool shown) {
    // Switches the whole object that carries the image, not just the image component.
    if (engine::Image* image = mark.Get()) image->gameObject().SetActive(shown);
}

void PropSupport::CheckIfAllowed(TapBase& puzzle) {
    if (PuzzleSupport::GetBool(puzzle.canClear)) {
        puzzle.Check();
    } else {
        PuzzleSupport::Write("canClear is false");
    }
}

bool PropSupport::StartCutscene() {
    Kelv::StateHandler* state = Kelv::ViriZeredoz::stateHandler();
    // Callers keep this result to know whether they have a cutscene to end.
    if (!state) return false;
    state->StartCutscene();
    return true;
}

void PropSupport::EndCutscene() {
    if (Kelv::StateHandler* state = Kelv::ViriZeredoz::stateHandler()) state->EndCutscene();
}

bool PropSupport::InCutscene() {
    const Kelv::StateHandler* state = Kelv::ViriZeredoz::stateHandler();
    // Without a state owner the answer is false.
    return state && state->IsInCutscene();
}

std::string PropSupport::VectorText(engine::Vector3 v) {
    return "(" + engine::FormatFloat(v.x) + ", " + engine::FormatFloat(v.y) + ", " + engine::FormatFloat(v.z) + ")";
}
