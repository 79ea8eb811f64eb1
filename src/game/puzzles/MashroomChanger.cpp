/*
 * Steps one piece's value and picture per tap, then tests the answer if canClear allows it.
 */
#include "game/puzzles/MashroomChanger.h"

#include "game/puzzles/PuzzleSupport.h"

void MashroomChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    // With maxCount 2 a piece runs 0, 1, 2, 0, so _sprites needs three entries for the full cycle.
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _images, maxCount, _sprites,
                                             "piece index outside _nums or _images; the tap is ignored",
                                             "value without a picture in _sprites; the tap is ignored");
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::Image* image = _images[i].Get()) image->sprite = _sprites[static_cast<std::size_t>(v)];
    // Tested after the piece has changed, so pieces can be arranged before the puzzle may be
    // solved.
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    Check();
}

// Does not read canClear itself: that gate lies in Tap alone.
void MashroomChanger::Check() {
    if (!PuzzleSupport::AnswerEntered(*this, warnedBadIndex, _answer, _nums)) return;
    PuzzleSupport::Run(_asset);
}
