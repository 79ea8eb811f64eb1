/*
 * Turns repeated swipe callbacks into one run of the back list, with canSwipe as the latch until
 * SwipeEnd().
 */
#include "game/props/SwipeDetect.h"

#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void SwipeDetect::Swipe() {
    PuzzleSupport::Write("swipeBack");
    if (PropSupport::InCutscene() || !canSwipe) return;
    canSwipe = false;
    PuzzleSupport::Write("runAction");
    PuzzleSupport::Run(_backAsset);
}

void SwipeDetect::SwipeEnd() { canSwipe = true; }
