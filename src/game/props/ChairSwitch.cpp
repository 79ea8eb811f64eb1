/*
 * A tap passes the cleared and range checks before anything changes, then runs the sound, advances
 * the value, updates the mark and calls Check.
 */
#include "game/props/ChairSwitch.h"

#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void ChairSwitch::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    // n indexes both lists below, so it must fit both.
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _x)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _x; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    const int v = PropSupport::Advance(_nums, n, maxCount);
    PropSupport::Show(_x[static_cast<std::size_t>(n)], v != 0);
    Check();
}
