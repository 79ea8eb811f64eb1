#include "game/puzzles/ColorChanger.h"

#include "game/puzzles/PuzzleSupport.h"

void ColorChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _images)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _images; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int v = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (!PuzzleSupport::InRange(v, _colors)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "value without a colour in _colors; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::Image* image = _images[i].Get()) image->color = _colors[static_cast<std::size_t>(v)];
    Check();
}
