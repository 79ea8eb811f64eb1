/*
 * A tap must pass the cleared check and the range check; then Advance stores the piece's next
 * value, and Check is not called.
 */
#include "game/props/CatController.h"

#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void CatController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums; the tap is ignored");
        return;
    }
    PropSupport::Advance(_nums, n, maxCount);
}
