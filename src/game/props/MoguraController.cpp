/*
 * Taps toggle single moles, while HideAll plays a timed reveal as a routine. The optional reveal
 * is the state both ends share: it is filled for as long as a reveal runs and holds the routine
 * handle and whether a cutscene was begun. HideAll fills it, KeyAppearAnim works through it, and
 * EndReveal empties it, called either by the routine's last step or by OnDisable.
 */
#include "game/props/MoguraController.h"

#include "engine/Transform.h"
#include "engine/media/Tween.h"
#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void MoguraController::Tap(int n) {
    if (isCleared) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _moguras)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "mole index outside _nums or _moguras; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    // The stored value doubles as the target scale: 0 becomes 1 and the mole rises to scale 1.
    _nums[i] = _nums[i] == 0 ? 1 : 0;
    MoveMole(i, static_cast<float>(_nums[i]), kMoleSeconds);
    Check();
}

void MoguraController::HideAll() {
    if (reveal) {
        PuzzleSupport::Refuse(*this, warnedReveal, "HideAll while the key is being revealed; the call is ignored");
        return;
    }
    // Filled before the routine starts, because the routine's first statement writes to reveal.
    reveal.emplace(Reveal{});  // clang cannot default-construct a nested type with member initialisers here
    engine::RoutineHandle handle = StartRoutine(KeyAppearAnim());
    // The routine may have ended already (refused start); only a live one is remembered.
    if (reveal) reveal->routine = handle;
}

engine::Routine MoguraController::KeyAppearAnim() {
    reveal->cutscene = PropSupport::StartCutscene();
    for (std::size_t i = 0; i < _nums.size(); ++i) MoveMole(i, 0, kMoleSeconds);
    co_await engine::WaitSeconds{kStepSeconds};
    ShowKey(true);
    MoveMole(kKeyMole, 1, kKeyMoleSeconds);
    co_await engine::WaitSeconds{kStepSeconds};
    ShowKey(false);
    // The item list runs before EndReveal, so the reveal still counts as running and a HideAll
    // call made meanwhile is refused.
    PuzzleSupport::Run(_getItem);
    EndReveal();
}

void MoguraController::OnDisable() {
    if (!reveal) return;
    // The routine is stopped before reveal is emptied, so it cannot resume and finish a second
    // time.
    StopRoutine(reveal->routine);
    ShowKey(false);
    EndReveal();
}

bool MoguraController::MoveMole(std::size_t i, float to, float seconds) {
    // A short list and an empty entry both give null here; callers pass indices bounded by _nums
    // or kKeyMole, not by _moguras.
    engine::GameObject* mole = i < _moguras.size() ? _moguras[i].Get() : nullptr;
    if (!mole) {
        return PuzzleSupport::Refuse(*this, warnedBadIndex,
                                     "a mole the board needs is missing from _moguras; it is skipped");
    }
    engine::Tween::ScaleY(mole->transform(), to, seconds);
    return true;
}

void MoguraController::ShowKey(bool shown) {
    if (engine::GameObject* key = _keyObj.Get()) key->SetActive(shown);
}

void MoguraController::EndReveal() {
    // The flag is copied first because reset destroys it; a cutscene that never began is not
    // ended.
    const bool cutscene = reveal && reveal->cutscene;
    reveal.reset();
    if (cutscene) PropSupport::EndCutscene();
}
