/*
 * Steps one piece's value per tap, recolours its image from the new value and hands over to the
 * inherited check.
 */
#include "game/puzzles/ColorChanger.h"

#include "game/puzzles/PuzzleSupport.h"

void ColorChanger::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    // Works out the new value without storing it, so a refused tap plays no sound and changes
    // nothing.
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _images, maxCount, _colors,
                                             "piece index outside _nums or _images; the tap is ignored",
                                             "value without a colour in _colors; the tap is ignored");
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::Image* image = _images[i].Get()) image->color = _colors[static_cast<std::size_t>(v)];
    Check();
}
