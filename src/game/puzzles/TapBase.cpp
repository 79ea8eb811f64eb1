#include "game/puzzles/TapBase.h"

#include "game/puzzles/PuzzleSupport.h"

void TapBase::Check() {
    PuzzleSupport::Run(_soundAsset);
    if (_answer.size() > _nums.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is longer than _nums; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _answer.size(); ++i) {
        if (_answer[i] != _nums[i]) return;
    }
    isCleared = true;
    PuzzleSupport::Run(_clearAsset);
}
