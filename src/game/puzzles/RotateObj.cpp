/*
 * Turns the tapped piece and advances its value, then compares the whole board with the answer.
 * The check reads only _nums, never the drawn angle, so an empty piece reference does not stop the
 * puzzle from being solved.
 */
#include "game/puzzles/RotateObj.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void RotateObj::Tap(int n) {
    if (isClear) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _obj)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _obj; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    const auto i = static_cast<std::size_t>(n);
    _nums[i] = PuzzleSupport::Cycle(_nums[i], _maxCount);
    if (engine::RectTransform* piece = _obj[i].Get())
        engine::Tween::LocalRotateBy(piece->transform(), _addParams, 0.1f);
    if (!Check()) return;
    // Set before the clear list starts, so a tap made while that list runs is already ignored.
    isClear = true;
    PuzzleSupport::Write("clear");
    PuzzleSupport::Run(_asset);
}

bool RotateObj::Check() {
    if (_nums.size() > _answer.size())
        return PuzzleSupport::Refuse(*this, warnedBadIndex,
                                     "_answer is shorter than _nums; the puzzle cannot be solved");
    // Only the length of _nums is compared; extra entries in _answer are ignored.
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_nums[i] != _answer[i]) return false;
    }
    return true;
}
