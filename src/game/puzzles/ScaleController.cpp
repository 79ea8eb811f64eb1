#include "game/puzzles/ScaleController.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void ScaleController::Tap(int n) {
    if (!canTap()) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _t)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _t; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int v = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (!PuzzleSupport::InRange(v, _scales)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "value without a scale in _scales; the tap is ignored");
        return;
    }
    _nums[i] = v;
    if (engine::RectTransform* piece = _t[i].Get()) {
        engine::Tween::Scale(piece->transform(), _scales[static_cast<std::size_t>(v)], 0.2f);
    }
    Check();
}
