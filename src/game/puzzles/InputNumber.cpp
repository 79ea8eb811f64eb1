/*
 * Keeps the typed digits in _nums, whose length never changes, and mirrors them in the text. Tap
 * shifts, Enter compares, and isClear stops further digits after a success.
 */
#include "game/puzzles/InputNumber.h"

#include <string>

#include "engine/NumberText.h"
#include "game/puzzles/PuzzleSupport.h"

void InputNumber::Show(const std::string& text) {
    if (engine::Text* display = _tex.Get()) display->text = text;
}

void InputNumber::Tap(int n) {
    if (isClear) return;
    if (_nums.empty()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "the display _nums has no digits; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    // Dropping one digit before adding one keeps the length: 0, 0, 1 with key 2 becomes 0, 1, 2.
    _nums.erase(_nums.begin());
    _nums.push_back(n);
    std::string shown;
    for (int digit : _nums) shown += engine::FormatInt(digit);
    Show(shown);
}

void InputNumber::Enter() {
    if (_answer.size() > _nums.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex,
                              "_answer is longer than the display _nums; the puzzle cannot be solved");
        return;
    }
    // Compares from the left over the answer's length only, so the code 1, 2 also accepts a
    // display of 1, 2, 7. The first mismatch resets the display and ends the test.
    for (std::size_t i = 0; i < _answer.size(); ++i) {
        if (_answer[i] == _nums[i]) continue;
        for (int& digit : _nums) digit = 0;
        Show(std::string(_nums.size(), '0'));
        PuzzleSupport::Run(_errorSoundAsset);
        return;
    }
    isClear = true;
    PuzzleSupport::Run(_clearSoundAsset);
    Show("success");
    PuzzleSupport::Run(_asset);
}
