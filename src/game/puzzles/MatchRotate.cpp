/*
 * Steps one piece's value per tap, turns it to the angle listed for that value and, with canClear
 * true, compares all the values with the answer. The values in _nums decide the result; the
 * pieces' actual rotation is never read back.
 */
#include "game/puzzles/MatchRotate.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void MatchRotate::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _matches, maxCount, _angles,
                                             "piece index outside _nums or _matches; the tap is ignored",
                                             "value without an angle in _angles; the tap is ignored");
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::RectTransform* piece = _matches[i].Get()) {
        // The angle is absolute, looked up by value, and the zero duration makes it a snap: value
        // 2 gives -90 by default.
        engine::Tween::Rotate(piece->transform(), {0, 0, _angles[static_cast<std::size_t>(v)]}, 0);
    }
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    Check();
}

void MatchRotate::Check() {
    // Each value needs an answer here; entries of _answer past the end of _nums are not looked at.
    if (_nums.size() > _answer.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is shorter than _nums; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_nums[i] != _answer[i]) return;
    }
    PuzzleSupport::Run(_asset);
}
