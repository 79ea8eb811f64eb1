/*
 * Steps one cell's number per tap, shows it and runs the inherited check.
 */
#include "game/puzzles/CountUp.h"

#include "engine/NumberText.h"
#include "game/puzzles/PuzzleSupport.h"

void CountUp::Tap(int n) {
    if (!canTap()) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _tex)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "cell index outside _nums or _tex; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    // With maxCount 9, a cell at 8 goes to 9 and a cell at 9 to 0.
    _nums[i] = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (engine::Text* text = _tex[i].Get()) text->text = engine::FormatInt(_nums[i]);
    Check();
}
