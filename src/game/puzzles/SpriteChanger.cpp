#include "game/puzzles/SpriteChanger.h"

#include "game/puzzles/PuzzleSupport.h"

void SpriteChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _images) ||
        !PuzzleSupport::InRange(n, _buttons)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums, _images or _buttons; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int v = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (!PuzzleSupport::InRange(v, _sprites) || !PuzzleSupport::InRange(v, _pressedImages)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "value without a picture in _sprites or _pressedImages; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    const auto k = static_cast<std::size_t>(v);
    if (engine::Image* image = _images[i].Get()) image->sprite = _sprites[k];
    if (engine::Button* button = _buttons[i].Get()) button->SetPressedSprite(_pressedImages[k]);
    if (!PuzzleSupport::GetBool(canClear)) {
        PuzzleSupport::Write("canClear is false");
        return;
    }
    Check();
}

void SpriteChanger::Check() {
    if (_answer.size() > _nums.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is longer than _nums; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _answer.size(); ++i) {
        if (_answer[i] != _nums[i]) return;
    }
    PuzzleSupport::Run(_asset);
}
