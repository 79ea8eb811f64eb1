/*
 * Four tap operations share one value array, one index test and one check. Each first calls
 * Accept, then changes _nums[n], updates the picture from the new value and calls Check. The
 * picture's state is derived from _nums, except for the turn, which is relative.
 */
#include "game/puzzles/SpriteController.h"

#include "engine/GameObject.h"
#include "engine/media/Tween.h"
#include "game/puzzles/PuzzleSupport.h"

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->gameObject().SetActive(shown);
}

}  // namespace

// needsSecond is true only for the two-picture swap, so the other operations work with a shorter
// or empty _image2.
bool SpriteController::Accept(int n, bool needsSecond) {
    if (PuzzleSupport::InRange(n, _nums) && PuzzleSupport::InRange(n, _image) &&
        (!needsSecond || PuzzleSupport::InRange(n, _image2))) {
        return true;
    }
    return PuzzleSupport::Refuse(*this, warnedBadIndex,
                                 "piece index outside _nums, _image or _image2; the tap is ignored");
}

void SpriteController::SpriteAppear(int n) {
    if (!Accept(n, false)) return;
    const auto i = static_cast<std::size_t>(n);
    // Toggle turns 0 into 1 and any other value into 0, so the picture is shown exactly when the
    // new value is 1.
    Show(_image[i], Toggle(i) == 1);
    Check();
}

void SpriteController::ChangeLeftRightSprite(int n) {
    if (!Accept(n, true)) return;
    const auto i = static_cast<std::size_t>(n);
    const bool second = Toggle(i) == 1;
    // Exactly one of the pair is active: value 0 shows _image, value 1 shows _image2.
    Show(_image[i], !second);
    Show(_image2[i], second);
    Check();
}

void SpriteController::ChangeColor(int n) {
    if (!Accept(n, false)) return;
    const auto i = static_cast<std::size_t>(n);
    const bool dark = Toggle(i) == 1;
    if (engine::Image* image = _image[i].Get()) image->color = dark ? engine::Color::black() : engine::Color::white();
    Check();
}

void SpriteController::RotateSprite(int n) {
    if (!Accept(n, false)) return;
    const auto i = static_cast<std::size_t>(n);
    _nums[i] = PuzzleSupport::Cycle(_nums[i], rotateCount);
    if (engine::Image* image = _image[i].Get()) engine::Tween::LocalRotateBy(image->transform(), -90, 0.2f);
    Check();
}

void SpriteController::Check() {
    // The loop below indexes _answer by positions of _nums, so a shorter answer has to be refused
    // first.
    if (_nums.size() > _answer.size()) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "_answer is shorter than _nums; the puzzle cannot be solved");
        return;
    }
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (_answer[i] != _nums[i]) return;
    }
    PuzzleSupport::Write("clear");
    PuzzleSupport::Run(_asset);
}
