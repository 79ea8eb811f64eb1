/*
 * Steps the tapped piece to its next side length, stores the value and, if canClear allows it,
 * compares the board with the answer. Solving sets no flag here, so taps stop only when the
 * isClearVal variable reads true.
 */
#include "game/puzzles/SizeChanger.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void SizeChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _obj, _maxCount, _size,
                                             "piece index outside _nums or _obj; the tap is ignored",
                                             "value without a side in _size; the tap is ignored");
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::RectTransform* piece = _obj[i].Get()) {
        // The value indexes _size: with the default table, value 2 gives a 130 by 130 square.
        const auto side = static_cast<float>(_size[static_cast<std::size_t>(v)]);
        engine::Tween::Size(*piece, {side, side}, 0.1f, false);
    }
    // The gate holds back only the check. The new value and size are kept and count at the next
    // tap.
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    if (Check()) PuzzleSupport::Run(_asset);
}

bool SizeChanger::Check() {
    if (_nums.size() > _answer.size())
        return PuzzleSupport::Refuse(*this, warnedBadIndex,
                                     "_answer is shorter than _nums; the puzzle cannot be solved");
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_nums[i] != _answer[i]) return false;
    }
    return true;
}
