/*
 * Steps one dial's value per tap, writes the symbol for it and runs the inherited check.
 */
#include "game/puzzles/LetterController.h"

#include "game/puzzles/PuzzleSupport.h"

void LetterController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    // Both the dial and its new symbol are checked before the sound or _nums, so a refused tap
    // leaves no trace.
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _texts, maxCount, _words,
                                             "dial index outside _nums or _texts; the tap is ignored",
                                             "dial value without a symbol in _words; the tap is ignored");
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    // A dial without a text still keeps its new value and counts in the check.
    if (engine::Text* text = _texts[i].Get()) text->text = _words[static_cast<std::size_t>(v)];
    Check();
}
