/*
 * Records taps in a sliding window and compares them with the answer once the tile's bounce has
 * ended. Tap locks the pad through canTap, and the bounce's completion callback unlocks it and
 * calls Check; if no bounce can run, Tap does both itself.
 */
#include "game/puzzles/TapSequence.h"

#include "game/puzzles/PuzzleSupport.h"

void TapSequence::Tap(int n) {
    // A bounce whose tile was destroyed never calls back; the pad must not stay locked.
    if (bouncing && !bounce.IsActive()) {
        // bouncing marks a lock taken by a bounce. When canTap was set to false elsewhere and no
        // bounce was started, the lock stays.
        bouncing = false;
        canTap = true;
    }
    if (isClear || !canTap) return;
    if (!PuzzleSupport::InRange(n, _images) || !_images[static_cast<std::size_t>(n)]) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "tile index outside _images; the tap is ignored");
        return;
    }
    canTap = false;
    PuzzleSupport::Run(_soundAsset);
    _nums.push_back(n);
    const std::size_t keep = _maxCount > 0 ? static_cast<std::size_t>(_maxCount) : 0;
    // Drops the oldest taps: with _maxCount 5, a sixth entry removes the first.
    if (_nums.size() > keep) _nums.erase(_nums.begin(), _nums.end() - static_cast<std::ptrdiff_t>(keep));

    engine::Transform& tile = _images[static_cast<std::size_t>(n)]->transform();
    engine::TweenSequence seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::ScaleY(tile, 1.3f, 0.1f)).Append(engine::Tween::ScaleY(tile, 1.0f, 0.1f));
    // The callback uses this, so the sequence is linked to this component.
    seq.SetLink(*this).OnComplete([this] {
        bouncing = false;
        canTap = true;
        Check();
    });
    bounce = seq;
    bouncing = seq.IsActive();
    if (!bouncing) {
        // No tweening without an engine frame: finish the tap at once.
        canTap = true;
        Check();
    }
}

void TapSequence::Check() {
    // While the variable is false, taps are still recorded and only the comparison is skipped.
    if (!PuzzleSupport::GetBool(kGateVariable)) return;
    if (_nums.size() > _answer.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex,
                              "more recorded taps than _answer has entries; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_nums[i] != _answer[i]) return;
    }
    // Set before the clear list starts, so further taps are refused from then on.
    isClear = true;
    PuzzleSupport::Run(_clearAsset);
}
