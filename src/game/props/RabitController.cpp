/*
 * After the cleared and range guards, a tap runs the sound, advances the value, shows or hides the
 * picture and asks for the comparison.
 */
#include "game/props/RabitController.h"

#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void RabitController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _rabits)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _rabits; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    const int v = PropSupport::Advance(_nums, n, maxCount);
    PropSupport::Show(_rabits[static_cast<std::size_t>(n)], v != 0);
    // The value has already moved on even when canClear is false; only the comparison is held
    // back.
    PropSupport::CheckIfAllowed(*this);
}
