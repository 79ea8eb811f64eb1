/*
 * Registers the puzzle components with the loader, giving each its name, a summary and the methods
 * that can be called by name. Some also get a rule, which inspects a puzzle's data and reports
 * through the Checker what could not work in play. Two helpers serve these rules: one tests the
 * cell numbers that buttons send to Tap, the other the length of the answer. The types without a
 * rule have only the checks in their own code.
 */
#include "game/puzzles/PuzzlesTypes.h"

#include "actions/ActionListAsset.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/media/Sprite.h"
#include "game/puzzles/ColorChanger.h"
#include "game/puzzles/CountUp.h"
#include "game/puzzles/Danro.h"
#include "game/puzzles/InputNumber.h"
#include "game/puzzles/LetterController.h"
#include "game/puzzles/MashroomChanger.h"
#include "game/puzzles/MatchRotate.h"
#include "game/puzzles/MoveBlock.h"
#include "game/puzzles/RotateObj.h"
#include "game/puzzles/ScaleController.h"
#include "game/puzzles/SizeChanger.h"
#include "game/puzzles/SpriteChanger.h"
#include "game/puzzles/SpriteController.h"
#include "game/puzzles/TapBase.h"
#include "game/puzzles/TapSequence.h"

namespace {

using engine::loader::Checker;

// The taps that buttons send to `puzzle` must name one of its `count` cells.
void TapsInRange(const engine::Component& puzzle, Checker& check, std::size_t count, const char* cells) {
    // Looks only at calls to Tap that carry an argument. The name is compared as text, so it has
    // to stay the same as the one given to .Method below.
    for (const Checker::Call& call : check.CallsTo(puzzle)) {
        if (call.method != "Tap" || !call.argument) continue;
        const int n = *call.argument;
        // With count 3, the numbers 0 to 2 pass, while -1 and 3 are reported.
        if (n >= 0 && static_cast<std::size_t>(n) < count) continue;
        // The cast to int comes before the subtraction: for an empty list the range then reads
        // 0..-1, where an unsigned count would wrap to a huge number.
        check.ProblemAt(call.path + ".arg", "expected a cell of " + std::string(cells) + ", 0.." +
                                                std::to_string(static_cast<int>(count) - 1) + ", got " +
                                                std::to_string(n));
    }
}

// An answer longer than the entered values can never be matched.
template <class Puzzle>
void AnswerFits(const Puzzle& p, Checker& check) {
    // A shorter answer passes. InputNumber::Enter has the same limit at run time: a code of 4
    // digits on a display of 3 is reported here and refused there. As a template it takes any type
    // with _answer and _nums, related to TapBase or not.
    if (p._answer.size() <= p._nums.size()) return;
    check.Problem("_answer", "expected at most " + std::to_string(p._nums.size()) +
                                 " values, the length of _nums; got " + std::to_string(p._answer.size()) +
                                 " (the puzzle can never be solved)");
}

}  // namespace

void RegisterPuzzlesTypes() {
    using engine::loader::RegisterComponent;
    // Check is registered here once; the types below that name TapBase as their base add just
    // their own Tap.
    RegisterComponent<TapBase>("TapBase")
        .Summary("The cycling tap puzzles' common part: values, answer, clear and sound lists.")
        .Method("Check", &TapBase::Check);
    // These puzzles' Tap(n) steps the value _nums[n], and Check compares _nums with _answer.
    // (The rule sits on each type, not on TapBase: other TapBase types check their own.)
    const auto tapsStepNums = [](const TapBase& p, Checker& check) {
        // Taking a TapBase reference lets this one rule serve every type below that derives from
        // it and steps _nums.
        AnswerFits(p, check);
        // Covers _nums only. A shorter second list, such as _tex in CountUp, is still caught by
        // the tap itself.
        TapsInRange(p, check, p._nums.size(), "_nums");
    };
    RegisterComponent<CountUp>("CountUp")
        .Summary("Number cells that count up on each tap and wrap at maxCount.")
        .Base<TapBase>()
        .Method("Tap", &CountUp::Tap)
        .Rule(tapsStepNums);
    RegisterComponent<LetterController>("LetterController")
        .Summary("Dials that step through the symbols of _words on each tap.")
        .Base<TapBase>()
        .Method("Tap", &LetterController::Tap)
        .Rule(tapsStepNums);
    // Not a TapBase, so it brings its own rule. The argument of its Tap is a digit to enter, not a
    // cell, which is why TapsInRange is not used.
    RegisterComponent<InputNumber>("InputNumber")
        .Summary("A number keypad: digit keys shift into the display, Enter tests it against the code.")
        .Method("Tap", &InputNumber::Tap)
        .Method("Enter", &InputNumber::Enter)
        .Rule([](const InputNumber& p, Checker& check) {
            AnswerFits(p, check);
            // The display joins the values' digits: a key of 12 or -3 shows as several digits.
            for (const Checker::Call& call : check.CallsTo(p)) {
                // The order of the tests matters: the argument is read only once it is known to
                // exist. A key of 12 would take one entry of _nums but two characters of the
                // display.
                if (call.method != "Tap" || !call.argument || (*call.argument >= 0 && *call.argument <= 9)) continue;
                check.ProblemAt(call.path + ".arg", "expected a digit 0..9, got " + std::to_string(*call.argument));
            }
        });
    RegisterComponent<TapSequence>("TapSequence")
        .Summary("Tiles whose most recent taps must match a sequence; each tap bounces its tile.")
        .Method("Tap", &TapSequence::Tap)
        .Method("Check", &TapSequence::Check)
        .Rule([](const TapSequence& p, Checker& check) {
            // Reported separately, since neither of the two helpers looks at _maxCount.
            if (p._maxCount < 1) {
                check.Problem("_maxCount",
                              "expected at least 1 (the taps the pad remembers), got " + std::to_string(p._maxCount));
            }
            AnswerFits(p, check);
            // The tap numbers are held against the tiles in _images here, not against _nums as in
            // the cycling puzzles.
            TapsInRange(p, check, p._images.size(), "_images");
        });

    RegisterComponent<RotateObj>("RotateObj").Summary("Puzzle: pieces that turn a fixed step on each tap until they match.").Method("Tap", &RotateObj::Tap);
    // AnswerFits would be the wrong test for this type: MatchRotate::Check needs an _answer at
    // least as long as _nums, the opposite limit. A short one is warned about when the check runs.
    RegisterComponent<MatchRotate>("MatchRotate").Summary("Puzzle: pieces that snap to the angle of their value on each tap until they match.").Method("Tap", &MatchRotate::Tap).Method("Check", &MatchRotate::Check);
    RegisterComponent<SizeChanger>("SizeChanger").Summary("Puzzle: pieces that grow by steps on each tap until they match.").Method("Tap", &SizeChanger::Tap);
    RegisterComponent<SpriteChanger>("SpriteChanger").Summary("Puzzle: pieces whose picture and pressed picture change on each tap until they match.")
        .Method("Tap", &SpriteChanger::Tap)
        .Method("Check", &SpriteChanger::Check);
    // Check can be called by name as well as through Tap, and such a direct call does not pass the
    // canClear test.
    RegisterComponent<MashroomChanger>("MashroomChanger").Summary("Puzzle: pieces that change picture on each tap until they match.")
        .Method("Tap", &MashroomChanger::Tap)
        .Method("Check", &MashroomChanger::Check);
    RegisterComponent<ColorChanger>("ColorChanger")
        .Summary("Pieces whose colour steps through the colours on each tap.")
        .Base<TapBase>()
        .Method("Tap", &ColorChanger::Tap)
        .Rule(tapsStepNums);
    RegisterComponent<ScaleController>("ScaleController")
        .Summary("Pieces whose scale steps through the sizes on each tap.")
        .Base<TapBase>()
        .Method("Tap", &ScaleController::Tap)
        .Rule(tapsStepNums);
    // Keeps its cells in _value and has no _nums, so AnswerFits would not compile for it. Tap and
    // Check test the lengths themselves.
    RegisterComponent<MoveBlock>("MoveBlock").Summary("Puzzle: blocks that trade places on a grid, two taps a move.").Method("Tap", &MoveBlock::Tap).Method("Check", &MoveBlock::Check);
    // Like MatchRotate, it needs an answer for each entry of _nums, so AnswerFits does not suit it
    // either.
    RegisterComponent<Danro>("Danro").Summary("Puzzle: three rows of two sliding parts worked by buttons, solved by one pattern.").Method("Tap", &Danro::Tap).Method("Check", &Danro::Check);
    // None of these methods is called Tap, so TapsInRange would pass over every call to them.
    RegisterComponent<SpriteController>("SpriteController").Summary("Puzzle board of pictures worked by four kinds of button: show, swap, darken, turn.")
        .Method("SpriteAppear", &SpriteController::SpriteAppear)
        .Method("ChangeLeftRightSprite", &SpriteController::ChangeLeftRightSprite)
        .Method("ChangeColor", &SpriteController::ChangeColor)
        .Method("RotateSprite", &SpriteController::RotateSprite)
        .Method("Check", &SpriteController::Check);
}
