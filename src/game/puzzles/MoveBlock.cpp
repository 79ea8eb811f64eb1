/*
 * Swaps the contents of two cells over two taps. The first tap stores the cell and its value in
 * _firstPos and _first; the second checks both cells, exchanges the values, redraws and tests the
 * answer. A _firstPos of -1 means that nothing is selected.
 */
#include "game/puzzles/MoveBlock.h"

#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

void MoveBlock::ScaleCell(std::size_t cell, float scale) {
    if (engine::Image* image = _images[cell].Get()) engine::Tween::Scale(image->transform(), scale, 0.2f);
}

void MoveBlock::ShowCell(std::size_t cell) {
    // Indexes _sprites unchecked: Tap has already tested both values against it.
    if (engine::Image* image = _images[cell].Get()) image->sprite = _sprites[static_cast<std::size_t>(_value[cell])];
}

void MoveBlock::Tap(int x) {
    if (isCleared) return;
    if (!PuzzleSupport::InRange(x, _value) || !PuzzleSupport::InRange(x, _images)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "cell index outside _value or _images; the tap is ignored");
        return;
    }
    const auto cell = static_cast<std::size_t>(x);
    if (_firstPos != -1) {
        // The swap shows both new contents: each must have a picture.
        const bool selectionOk =
            PuzzleSupport::InRange(_firstPos, _value) && PuzzleSupport::InRange(_firstPos, _images);
        // Checked before the sound and the swap, so a refused second tap leaves the first cell
        // selected.
        if (!selectionOk || !PuzzleSupport::InRange(_value[cell], _sprites) ||
            !PuzzleSupport::InRange(_first, _sprites)) {
            PuzzleSupport::Refuse(*this, warnedBadIndex,
                                  "selected cell or piece outside _value, _images or _sprites; the tap is ignored");
            return;
        }
    }
    PuzzleSupport::Run(_soundAsset);
    if (_firstPos == -1) {
        _first = _value[cell];
        _firstPos = x;
        ScaleCell(cell, 1.5f);
        return;
    }
    const auto first = static_cast<std::size_t>(_firstPos);
    ScaleCell(first, 1.0f);
    // The old value of the first cell survives in _first. With the default grid, tapping cell 0
    // and then 4 stores 1, then sets _value[0] to 0 and _value[4] to 1. If both taps hit one cell,
    // each assignment writes back what was there.
    _value[first] = _value[cell];
    _value[cell] = _first;
    ShowCell(first);
    ShowCell(cell);
    _firstPos = -1;
    Check();
}

void MoveBlock::Check() {
    if (_answer.size() > _value.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is longer than _value; the puzzle cannot be solved");
        return;
    }
    // Only the cells that _answer covers must match; the rest may hold anything.
    for (std::size_t i = 0; i < _answer.size(); ++i) {
        if (_answer[i] != _value[i]) return;
    }
    // Set before the clear list runs, so that taps are already refused by then.
    isCleared = true;
    PuzzleSupport::Run(_clearAsset);
}
