/*
 * Gives the tapped piece its next value and shows that value's picture on both the image and the
 * button. The new value is worked out and tested against both picture tables before anything
 * changes, so a refused tap leaves the board and the sound untouched.
 */
#include "game/puzzles/SpriteChanger.h"

#include "game/puzzles/PuzzleSupport.h"

void SpriteChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _images) ||
        !PuzzleSupport::InRange(n, _buttons)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex,
                              "piece index outside _nums, _images or _buttons; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int v = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (!PuzzleSupport::InRange(v, _sprites) || !PuzzleSupport::InRange(v, _pressedImages)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex,
                              "value without a picture in _sprites or _pressedImages; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    const auto k = static_cast<std::size_t>(v);
    // An empty image or button reference is skipped, while the stored value still counts in the
    // check.
    if (engine::Image* image = _images[i].Get()) image->sprite = _sprites[k];
    if (engine::Button* button = _buttons[i].Get()) button->SetPressedSprite(_pressedImages[k]);
    // With the gate closed the picture still changes; only the comparison with the answer is
    // skipped.
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    Check();
}

void SpriteChanger::Check() {
    if (!PuzzleSupport::AnswerEntered(*this, warnedBadIndex, _answer, _nums)) return;
    PuzzleSupport::Run(_asset);
}
