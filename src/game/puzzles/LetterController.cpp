#include "game/puzzles/LetterController.h"

#include "game/puzzles/PuzzleSupport.h"

void LetterController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _texts)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "dial index outside _nums or _texts; the tap is ignored");
        return;
    }
    const int v = PuzzleSupport::Cycle(_nums[static_cast<std::size_t>(n)], maxCount);
    if (!PuzzleSupport::InRange(v, _words)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "dial value without a symbol in _words; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    const auto i = static_cast<std::size_t>(n);
    _nums[i] = v;
    if (engine::Text* text = _texts[i].Get()) text->text = _words[static_cast<std::size_t>(v)];
    Check();
}
