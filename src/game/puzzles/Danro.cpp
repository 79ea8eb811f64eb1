/*
 * Steps one row's state per tap, slides its two parts to match and, once canClear is true,
 * compares all rows with the answer. A tap made before that still moves the parts and is
 * remembered in _nums.
 */
#include "game/puzzles/Danro.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void Danro::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    const std::vector<engine::Ref<engine::RectTransform>>& row = n == 1 ? _middle : n == 2 ? _bottom : _top;
    // The row is chosen from n, but its state is _nums[n]: n itself must be a row's index.
    if (!PuzzleSupport::InRange(n, _nums) || row.size() < 2 || _pos.size() < 2) {
        PuzzleSupport::Refuse(*this, warnedBadIndex,
                              "row index outside _nums, or a row or _pos without two entries; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    const auto i = static_cast<std::size_t>(n);
    // Cycles 0, 1, 2, 3, 0; a negative or too large value from the scene also restarts at 0.
    const int s = _nums[i] >= 3 || _nums[i] < 0 ? 0 : _nums[i] + 1;
    _nums[i] = s;
    const auto state = static_cast<std::size_t>(s);
    // The low bit places part 0 and the high bit part 1: state 2 gives _pos[0] and _pos[1]. As s
    // stays within 0..3, both indices are 0 or 1.
    if (engine::RectTransform* part = row[0].Get()) engine::Tween::LocalMoveY(part->transform(), _pos[state % 2], 0.1f);
    if (engine::RectTransform* part = row[1].Get()) engine::Tween::LocalMoveY(part->transform(), _pos[state / 2], 0.1f);
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    Check();
}

void Danro::Check() {
    // The loop reads an answer for each row, so extra answers are harmless but missing ones are
    // not.
    if (_nums.size() > _answer.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is shorter than _nums; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_answer[i] != _nums[i]) return;
    }
    PuzzleSupport::Run(_asset);
}
