/*
 * Moves the tapped piece to its next value, scales it to match and hands over to TapBase::Check,
 * which decides whether the board is solved.
 */
#include "game/puzzles/ScaleController.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void ScaleController::Tap(int n) {
    if (!canTap()) return;
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _t, maxCount, _scales,
                                             "piece index outside _nums or _t; the tap is ignored",
                                             "value without a scale in _scales; the tap is ignored");
    // A negative value means the tap was refused, so _nums stays unchanged.
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    _nums[i] = v;
    if (engine::RectTransform* piece = _t[i].Get()) {
        engine::Tween::Scale(piece->transform(), _scales[static_cast<std::size_t>(v)], 0.2f);
    }
    Check();
}
