// The code-entry puzzles: counters, letter dials, the keypad and the tile pad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "game/puzzles/CountUp.h"
#include "game/puzzles/InputNumber.h"
#include "game/puzzles/LetterController.h"
#include "game/puzzles/TapSequence.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;

// Adds the comparison itself, so a warning line adds 1 and other levels add 0. It counts the whole
// log, so a test that wants its own warnings must clear the log first.
std::size_t Warnings() {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) n += line.level == engine::LogLevel::Warning;
    return n;
}

// One row of the counter table. The start list also fixes how many labels are made, and clears
// serves twice: as the expected run count of the clear list and, when above 0, as the expected
// solved state.
struct CountCase {
    const char* name;
    int maxCount;
    Ints start;
    Ints answer;
    Ints taps;
    Ints nums;
    std::vector<std::string> texts;
    int sounds;
    int clears;
};

TEST(CountUpTest, TapsCountUpWrapAndStopOnceCleared) {
    // The limit maxCount is itself a legal value: with 2, three taps take cell 0 through 1 and 2
    // back to 0, and from 8 with a limit of 9 two taps give 9 and then 0. A label is written when
    // its cell is tapped, so an untouched one stays "". In the solved row the third tap reaches
    // {2, 1}, which is why five taps make 3 sounds. The last two rows show that the comparison
    // runs over the answer's length: {1} matches {1, 0, 0}, and an empty answer matches after the
    // first tap.
    const CountCase cases[] = {
        {"wraps past maxCount", 2, {0, 0}, {9, 9}, {0, 0, 0, 1}, {0, 1}, {"0", "1"}, 4, 0},
        {"0 to 9", 9, {8, 0}, {9, 9}, {0, 0}, {0, 0}, {"0", ""}, 2, 0},
        {"solved ignores taps", 2, {0, 0}, {2, 1}, {0, 0, 1, 0, 1}, {2, 1}, {"2", "1"}, 3, 1},
        {"empty answer clears at once", 3, {0}, {}, {0, 0}, {1}, {"1"}, 1, 1},
        {"answer over the first cells", 3, {0, 0, 0}, {1}, {0}, {1, 0, 0}, {"1", "", ""}, 1, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld w;
        auto* puzzle = w.canvas->AddComponent<CountUp>();
        puzzle->maxCount = c.maxCount;
        puzzle->_nums = c.start;
        puzzle->_answer = c.answer;
        puzzle->_soundAsset = PuzzleWorld::Counted("Tick");
        puzzle->_clearAsset = PuzzleWorld::Counted("Open");
        // One label per cell: a tap on a cell without an entry in _tex would be ignored, and the
        // counts below would not move.
        for (std::size_t i = 0; i < c.start.size(); ++i) puzzle->_tex.emplace_back(w.Label("Cell" + std::to_string(i)));
        for (int n : c.taps) puzzle->Tap(n);
        EXPECT_EQ(puzzle->_nums, c.nums);
        for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(puzzle->_tex[i]->text, c.texts[i]) << i;
        EXPECT_EQ(PuzzleWorld::Runs("Tick"), c.sounds);
        EXPECT_EQ(PuzzleWorld::Runs("Open"), c.clears);
        EXPECT_EQ(puzzle->isCleared, c.clears > 0);
    }
}

TEST(CountUpTest, ButtonsReachTheTapOperationByName) {
    PuzzleWorld w;
    auto* puzzle = w.canvas->AddComponent<CountUp>();
    puzzle->maxCount = 9;
    puzzle->_nums = {0, 0};
    puzzle->_answer = {9, 9};
    // The entries may be null but must exist: the tap still counts without a label to write to,
    // while a shorter list would make it a bad index.
    puzzle->_tex = {nullptr, nullptr};
    // Goes through the registry with the operation's name as text, the way a button does. Renaming
    // Tap without its registered name would break this call though direct calls still compile. The
    // argument 1 is the second cell.
    EXPECT_TRUE(engine::TypeRegistry::Call(*puzzle, "Tap", 1));
    EXPECT_EQ(puzzle->_nums, (Ints{0, 1}));
}

TEST(LetterControllerTest, DialsTurnPlaySoundTwiceAndStopOnTheProgressVariable) {
    PuzzleWorld w;
    auto* dials = w.canvas->AddComponent<LetterController>();
    // The highest index, not the number of symbols: 2 goes with three words, indexes 0 to 2.
    dials->maxCount = 2;
    dials->_words = {"A", "B", "C"};
    dials->_nums = {0, 0};
    dials->_answer = {1, 2};
    dials->isClearVal = 1;
    dials->_texts = {w.Label("D0"), w.Label("D1")};
    dials->_soundAsset = PuzzleWorld::Counted("Click");
    dials->_clearAsset = PuzzleWorld::Counted("Open");

    // Dial 1 goes 0, 1, 2 and back to 0. Three taps at two runs of the sound list make the 6
    // clicks expected below.
    dials->Tap(1);
    dials->Tap(1);
    dials->Tap(1);  // wraps to A
    EXPECT_EQ(dials->_texts[1]->text, "A");
    EXPECT_EQ(PuzzleWorld::Runs("Click"), 6);
    // Dial 0 goes to 1 and dial 1 from 0 to 2, which gives {1, 2}, the answer, on the last of
    // these taps.
    dials->Tap(0);
    dials->Tap(1);
    dials->Tap(1);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
    // Solved but the variable is still false: the dials keep turning and clear again.
    dials->Tap(1);
    // With the tap before it, dial 1 runs 2, 0, 1, 2 and so meets the answer a second time. This
    // clear list just counts its runs and leaves variable 1 alone, so nothing stops the dials.
    dials->Tap(1);
    dials->Tap(1);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 2);

    // From here the variable blocks the tap: dial 0 stays at index 1, the "B", and no click is
    // added to the number noted before the tap.
    PuzzleWorld::SetBool(1, true);
    const int clicks = PuzzleWorld::Runs("Click");
    dials->Tap(0);
    EXPECT_EQ(dials->_texts[0]->text, "B");
    EXPECT_EQ(PuzzleWorld::Runs("Click"), clicks);
}

TEST(LetterControllerTest, ClearListSetsTheVariableBeforeTheNextTapOfTheSameFrame) {
    PuzzleWorld w;
    auto* dials = w.canvas->AddComponent<LetterController>();
    dials->maxCount = 1;
    dials->_words = {"X", "Y"};
    dials->_nums = {0};
    dials->_answer = {1};
    dials->isClearVal = 2;
    dials->_texts = {w.Label("D0")};
    // Unlike the counting lists, this one also sets variable 2, the one that isClearVal names.
    dials->_clearAsset = PuzzleWorld::Setting("Solved", 2);
    dials->Tap(0);
    // Checked with no frame in between: the list has to finish its work inside the Tap call.
    EXPECT_TRUE(PuzzleWorld::GetBool(2));
    // If the variable were set a frame later, these two taps would turn the dial from 1 to 0 and
    // back to 1, and "Solved" would run twice.
    dials->Tap(0);
    dials->Tap(0);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 1);
    EXPECT_EQ(dials->_nums, Ints{1});
}

TEST(InputNumberTest, KeypadShiftsDigitsAndAnswersWrongAndRightCodes) {
    PuzzleWorld w;
    auto* keypad = w.canvas->AddComponent<InputNumber>();
    keypad->_nums = {0, 0, 0, 0};
    keypad->_answer = {4, 1, 7, 2};
    keypad->_tex = w.Label("Display");
    keypad->_soundAsset = PuzzleWorld::Counted("Key");
    keypad->_errorSoundAsset = PuzzleWorld::Counted("Wrong");
    keypad->_clearSoundAsset = PuzzleWorld::Counted("Right");
    keypad->_asset = PuzzleWorld::Counted("OpenSafe");

    // Digits enter at the right and push the rest left: 0009, 0094, 0941.
    for (int d : {9, 4, 1}) keypad->Tap(d);
    EXPECT_EQ(keypad->_tex->text, "0941");
    // A wrong code clears the digits as well as the display, so the next entry starts from zeros.
    keypad->Enter();
    EXPECT_EQ(keypad->_tex->text, "0000");
    EXPECT_EQ(keypad->_nums, (Ints{0, 0, 0, 0}));
    EXPECT_EQ(PuzzleWorld::Runs("Wrong"), 1);

    // The row becomes 0003, 0034, 0341, 3417 and 4172. With the three earlier digits that makes 8
    // key sounds.
    for (int d : {3, 4, 1, 7, 2}) keypad->Tap(d);  // the 3 leaves at the left
    EXPECT_EQ(keypad->_tex->text, "4172");
    EXPECT_EQ(PuzzleWorld::Runs("Key"), 8);
    keypad->Enter();
    EXPECT_TRUE(keypad->isClear);
    EXPECT_EQ(keypad->_tex->text, "success");
    // Once solved, a digit neither changes the display nor plays the key sound.
    keypad->Tap(5);
    EXPECT_EQ(keypad->_tex->text, "success");
    EXPECT_EQ(PuzzleWorld::Runs("Key"), 8);
    // Enter, unlike the digits, still works after the solution: the right-code sound and the
    // opening list run again, and the wrong-code sound stays at its one run.
    keypad->Enter();
    EXPECT_EQ(PuzzleWorld::Runs("Right"), 2);
    EXPECT_EQ(PuzzleWorld::Runs("OpenSafe"), 2);
    EXPECT_EQ(PuzzleWorld::Runs("Wrong"), 1);
}

// A code is compared cell by cell to its very ends: one wrong first or last digit never opens.
TEST(InputNumberTest, ACodeWrongOnlyInItsFirstOrLastDigitIsRefused) {
    struct Case {
        const char* name;
        Ints taps;
        bool opens;
    };
    const Case cases[] = {
        {"last digit wrong", {4, 1, 7, 3}, false},
        {"first digit wrong", {5, 1, 7, 2}, false},
        {"right", {4, 1, 7, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so digits, solved state and run counts do not carry over from
        // the row before.
        PuzzleWorld w;
        auto* keypad = w.canvas->AddComponent<InputNumber>();
        keypad->_nums = {0, 0, 0, 0};
        keypad->_answer = {4, 1, 7, 2};
        // The sound lists stay unset here: keys and Enter must work without them.
        keypad->_asset = PuzzleWorld::Counted("OpenSafe");
        for (int d : c.taps) keypad->Tap(d);
        keypad->Enter();
        EXPECT_EQ(keypad->isClear, c.opens);
        EXPECT_EQ(PuzzleWorld::Runs("OpenSafe"), c.opens ? 1 : 0);
    }
}

// A pad of four tiles with a memory of five taps. A tap is compared with the answer when its
// bounce ends, so the tests have to step the world between taps.
class TapSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        pad = w.canvas->AddComponent<TapSequence>();
        for (int i = 0; i < 4; ++i) pad->_images.emplace_back(w.Piece("Tile" + std::to_string(i)));
        // -1 is the index of no tile, so the untouched memory cannot match the answer or part of
        // it.
        pad->_nums = {-1, -1, -1, -1, -1};
        // Five taps on four tiles: tile 0 both opens and closes the sequence.
        pad->_answer = {0, 1, 2, 3, 0};
        pad->_soundAsset = PuzzleWorld::Counted("Tap");
        pad->_clearAsset = PuzzleWorld::Counted("Solved");
    }
    // A tap and its whole bounce (0.2 s at 60 frames a second).
    void TapAndBounce(int n) {
        pad->Tap(n);
        // 12 frames at 1/60 s make the 0.2 s. With fewer, the pad would still be closed and the
        // next tap would be dropped.
        w.Step(12);
    }
    PuzzleWorld w;
    TapSequence* pad = nullptr;
};

TEST_F(TapSequenceTest, BounceDropsTapsAndEndsWithTheCheck) {
    pad->Tap(2);
    // 6 of 12 frames, where the tile stands at 1.3 times its height.
    w.Step(6);  // top of the bounce
    EXPECT_NEAR(pad->_images[2]->transform().localScale().y, 1.3f, 1e-4);
    pad->Tap(3);  // dropped, not queued
    // Frame 11 of 12: the pad is still closed. The single step after it ends the bounce and opens
    // the pad again.
    w.Step(5);
    EXPECT_FALSE(pad->canTap);
    w.Step();
    EXPECT_TRUE(pad->canTap);
    EXPECT_FLOAT_EQ(pad->_images[2]->transform().localScale().y, 1.0f);
    // The newest tap stands at the right end. The dropped 3 left no trace, neither here nor in the
    // sound count.
    EXPECT_EQ(pad->_nums, (Ints{-1, -1, -1, -1, 2}));
    EXPECT_EQ(PuzzleWorld::Runs("Tap"), 1);
}

TEST_F(TapSequenceTest, GateVariable37DecidesAndOnlyTheLastFiveTapsCount) {
    // Six taps into five places: the leading 3 is pushed out at the left and the memory equals the
    // answer, yet the gate variable is false and nothing is solved.
    for (int n : {3, 0, 1, 2, 3, 0}) TapAndBounce(n);
    EXPECT_EQ(pad->_nums, (Ints{0, 1, 2, 3, 0}));
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 0);  // gate closed

    // Opening the gate does not solve by itself, although the memory already matches: the check
    // comes with the end of a bounce, and the next tap shifts the memory to 1 2 3 0 1.
    PuzzleWorld::SetBool(TapSequence::kGateVariable, true);
    TapAndBounce(1);  // ... 1 2 3 0 1
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 0);
    for (int n : {2, 3, 0}) TapAndBounce(n);  // ... 0 1 2 3 0
    EXPECT_TRUE(pad->isClear);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 1);
    // On a solved pad the tap starts no bounce, so canTap stays true, and the memory still ends in
    // the 0 of the solution.
    pad->Tap(1);
    EXPECT_TRUE(pad->canTap);
    EXPECT_EQ(pad->_nums.back(), 0);
}

TEST_F(TapSequenceTest, ASequenceWrongOnlyInItsFirstOrLastTapDoesNotSolve) {
    PuzzleWorld::SetBool(TapSequence::kGateVariable, true);
    for (int n : {0, 1, 2, 3, 1}) TapAndBounce(n);  // last tap wrong
    EXPECT_FALSE(pad->isClear);
    // Five taps replace the whole memory, so the wrong last tap from the round before plays no
    // part here.
    for (int n : {1, 1, 2, 3, 0}) TapAndBounce(n);  // first of the last five wrong
    EXPECT_FALSE(pad->isClear);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 0);
    for (int n : {0, 1, 2, 3, 0}) TapAndBounce(n);
    EXPECT_TRUE(pad->isClear);
}

TEST_F(TapSequenceTest, ABounceWhoseTileIsDestroyedFreesThePad) {
    pad->Tap(1);
    // Destroys the tile in the middle of its bounce, so the end of the bounce, which would open
    // the pad, does not come.
    engine::Object::DestroyImmediate(&pad->_images[1]->gameObject());
    w.Step(20);
    EXPECT_FALSE(pad->canTap);  // no callback from a dead tween
    // Accepted although canTap is still false: a bounce whose tile is gone must not lock the pad
    // for good. The 0 in the memory proves that the tap was taken.
    pad->Tap(0);
    EXPECT_EQ(pad->_nums.back(), 0);
}

// Lists and taps that do not agree: the tap is ignored before anything changes, and the puzzle
// warns once.
TEST(TapPuzzleIndexTest, BadIndexesAreIgnoredWithOneWarning) {
    PuzzleWorld w;
    // Warnings() counts the whole log, so the total at the end needs an empty start.
    engine::Log::Clear();
    auto* counters = w.canvas->AddComponent<CountUp>();
    counters->maxCount = 9;
    counters->_nums = {0, 0};
    counters->_tex = {nullptr};  // shorter than _nums
    counters->_soundAsset = PuzzleWorld::Counted("Tick");
    // Index 1 is valid for _nums but not for _tex. Together with -1 and 7 these are three bad
    // taps, and they share one warning.
    counters->Tap(1);
    counters->Tap(-1);
    counters->Tap(7);
    EXPECT_EQ(counters->_nums, (Ints{0, 0}));
    EXPECT_EQ(PuzzleWorld::Runs("Tick"), 0);

    auto* dials = w.canvas->AddComponent<LetterController>();
    // From value 1 the next step would be 2, which maxCount allows but the two words do not cover.
    // The dial must stay at 1 instead of taking a value it cannot show.
    dials->maxCount = 3;  // more values than symbols
    dials->_words = {"A", "B"};
    dials->_nums = {1};
    dials->_texts = {nullptr};
    dials->Tap(0);
    EXPECT_EQ(dials->_nums, Ints{1});

    auto* keypad = w.canvas->AddComponent<InputNumber>();
    keypad->Tap(3);  // no display digits
    // The one digit equals the first of the answer, but the lengths differ, and that must not
    // count as solved.
    keypad->_nums = {1};
    keypad->_answer = {1, 2};
    keypad->Enter();
    EXPECT_FALSE(keypad->isClear);

    auto* pad = w.canvas->AddComponent<TapSequence>();
    pad->Tap(0);  // no tiles
    EXPECT_TRUE(pad->canTap);
    // One warning for each of the four puzzles, although the counters had three bad taps and the
    // keypad two bad calls.
    EXPECT_EQ(Warnings(), 4u);
}

}  // namespace
}  // namespace puzzle_test
