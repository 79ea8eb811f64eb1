/*
 * The common check sets isCleared before running the clear list, so canTap() is already false when
 * that list starts.
 */
#include "game/puzzles/TapBase.h"

#include "game/puzzles/PuzzleSupport.h"

void TapBase::Check() {
    PuzzleSupport::Run(_soundAsset);
    if (!PuzzleSupport::AnswerEntered(*this, warnedBadIndex, _answer, _nums)) return;
    isCleared = true;
    PuzzleSupport::Run(_clearAsset);
}
