// The object-state puzzles: pieces that turn, snap, grow, change picture or colour, scale,
// slide or trade places.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/media/Button.h"
#include "engine/media/Sprite.h"
#include "game/puzzles/ColorChanger.h"
#include "game/puzzles/Danro.h"
#include "game/puzzles/LetterController.h"
#include "game/puzzles/MashroomChanger.h"
#include "game/puzzles/MatchRotate.h"
#include "game/puzzles/MoveBlock.h"
#include "game/puzzles/RotateObj.h"
#include "game/puzzles/ScaleController.h"
#include "game/puzzles/SizeChanger.h"
#include "game/puzzles/SpriteChanger.h"
#include "game/puzzles/SpriteController.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;
using engine::Quaternion;
using engine::RectTransform;
using engine::Ref;

// World z angle in degrees; a turn of -90 reads as 270.
float ZAngle(const RectTransform* piece) { return piece->transform().eulerAngles().z; }

// Makes a sprite with no texture. The tests compare sprite pointers only, so each picture needs a
// distinct object but no pixels.
engine::Sprite* MakeSprite(const std::string& name) {
    return engine::Resources::Emplace<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 1, 1});
}

// Each tap turns a piece by -45 degrees and raises its value, which wraps after eight taps. Piece
// 0 alone cannot solve the board, because the answer also needs piece 1 at 2.
TEST(RotateObjTest, EightFastTapsTurnOnceRoundAndTheAnswerClearsOnce) {
    PuzzleWorld w;
    auto* dial = w.canvas->AddComponent<RotateObj>();
    dial->_obj = {w.Piece("A"), w.Piece("B"), w.Piece("C")};
    dial->_answer = {0, 2, 0};
    dial->_soundAsset = PuzzleWorld::Counted("Turn");
    dial->_asset = PuzzleWorld::Counted("Open");

    // One tap a frame, faster than the 0.1 s turn: the turns overlap and still add up.
    for (int i = 0; i < 8; ++i) {
        dial->Tap(0);
        w.Step();
    }
    // Lets the last turn, started one frame ago, run to its end.
    w.Step(6);
    EXPECT_EQ(dial->_nums[0], 0);
    // Compares rotations, not z angles, because a full turn may read as just under 360 instead of
    // 0.
    EXPECT_LT(Quaternion::Angle(dial->_obj[0]->transform().localRotation(), Quaternion::identity()), 1e-3f);
    EXPECT_EQ(PuzzleWorld::Runs("Turn"), 8);

    // Makes {0, 1, 0}, one step short of the answer, so nothing may open yet.
    dial->Tap(1);
    w.Step(2);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 0);
    dial->Tap(1);  // -90 degrees, solved
    w.Step(6);
    EXPECT_NEAR(ZAngle(dial->_obj[1].Get()), 270.0f, 1e-3);
    EXPECT_TRUE(dial->isClear);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
    EXPECT_TRUE(w.driver().LogContains("clear"));
    // The board is cleared, so this tap is refused before its sound: "Turn" stays at 8 + 2 = 10.
    dial->Tap(2);
    EXPECT_EQ(dial->_nums[2], 0);
    EXPECT_EQ(PuzzleWorld::Runs("Turn"), 10);
}

// The answer {1, 0} is reached by the very first tap, but variable 4 is false, so the list stays
// idle. The "Open" list does not set variable 3, which is why the solved board goes on taking taps
// until the test sets it.
TEST(MatchRotateTest, SnapsToItsAnglesAndIsGatedByCanClear) {
    PuzzleWorld w;
    auto* match = w.canvas->AddComponent<MatchRotate>();
    match->_matches = {w.Piece("M0"), w.Piece("M1")};
    match->_nums = {0, 0};
    match->_answer = {1, 0};
    match->isClearVal = 3;
    match->canClear = 4;
    match->_asset = PuzzleWorld::Counted("Open");

    const float expected[] = {90, 270, 0};  // -90 reads 270
    for (float angle : expected) {
        match->Tap(0);
        // One frame is enough, since the piece jumps to its angle without a gradual turn.
        w.Step();
        EXPECT_NEAR(ZAngle(match->_matches[0].Get()), angle, 1e-3);
    }
    // Every tap logs the closed gate, whether or not the board matches after it.
    EXPECT_EQ(w.driver().LogCount("canClear is false"), 3u);

    match->Tap(0);  // matches, but the gate is closed
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 0);
    PuzzleWorld::SetBool(4, true);
    // Piece 1 goes 1, 2, 0 while piece 0 stays at 1, so only the third tap gives {1, 0} and runs
    // the list.
    match->Tap(1);
    match->Tap(1);
    match->Tap(1);  // back to 0: matching again
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
    // Piece 0 goes 2, 0, 1, leaving the answer and coming back to it, which runs the list a second
    // time.
    match->Tap(0);
    match->Tap(0);
    match->Tap(0);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 2);  // solved boards run their list again
    // Variable 3 is isClearVal. Once it is true the tap is refused and the value stays at 1.
    PuzzleWorld::SetBool(3, true);
    match->Tap(0);
    EXPECT_EQ(match->_nums[0], 1);
}

TEST(SizeChangerTest, GrowsWithoutSnappingAndWrapsToTheFirstSide) {
    PuzzleWorld w;
    auto* sizes = w.canvas->AddComponent<SizeChanger>();
    sizes->_obj = {w.Piece("S0"), w.Piece("S1"), w.Piece("S2"), w.Piece("S3")};
    // The first tap already solves the board, and variable 5 is open, so "Open" runs once. The
    // three later taps go through 2, 3 and 0, which do not match.
    sizes->_answer = {1, 0, 0, 0};
    sizes->canClear = 5;
    PuzzleWorld::SetBool(5, true);
    sizes->_asset = PuzzleWorld::Counted("Open");

    sizes->Tap(0);
    w.Step(3);  // halfway through the 0.1 s change
    const float mid = sizes->_obj[0]->size().x;
    EXPECT_GT(mid, 100.0f);
    EXPECT_LT(mid, 115.0f);
    // A side that was rounded to whole units on the way would equal its own integer part.
    EXPECT_NE(mid, static_cast<float>(static_cast<int>(mid)));
    w.Step(3);
    EXPECT_FLOAT_EQ(sizes->_obj[0]->size().y, 115.0f);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
    // Three taps in one frame start overlapping changes. The side must still end at 100, the size
    // for value 0, and not at that of a change begun earlier.
    for (int i = 0; i < 3; ++i) sizes->Tap(0);
    w.Step(6);
    EXPECT_EQ(sizes->_nums[0], 0);
    EXPECT_FLOAT_EQ(sizes->_obj[0]->size().x, 100.0f);
}

// Both changers index the picture list by value. The first also keeps a list of pressed pictures,
// indexed the same way, for its button.
TEST(PictureChangersTest, PicturesFollowTheValueAndTheButtonGetsItsPressedPicture) {
    PuzzleWorld w;
    std::vector<engine::Sprite*> pictures = {MakeSprite("p0"), MakeSprite("p1"), MakeSprite("p2")};
    std::vector<engine::Sprite*> pressed = {MakeSprite("q0"), MakeSprite("q1"), MakeSprite("q2")};

    auto* changer = w.canvas->AddComponent<SpriteChanger>();
    RectTransform* piece = w.Piece("P0");
    auto* button = piece->gameObject().AddComponent<engine::Button>();
    changer->_sprites = pictures;
    changer->_pressedImages = pressed;
    changer->maxCount = 2;
    changer->_nums = {0};
    changer->_answer = {2};
    changer->_images = {piece->gameObject().GetComponent<engine::Image>()};
    changer->_buttons = {button};
    changer->canClear = 6;
    PuzzleWorld::SetBool(6, true);
    changer->_asset = PuzzleWorld::Counted("Open");
    // The value becomes 1, so the image shows pictures[1] and the button takes pressed[1].
    changer->Tap(0);
    EXPECT_EQ(changer->_images[0]->sprite, pictures[1]);
    EXPECT_EQ(button->pressedSprite(), pressed[1]);
    // The value becomes 2, the answer, and variable 6 is true, so the list runs.
    changer->Tap(0);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);

    auto* mushrooms = w.canvas->AddComponent<MashroomChanger>();
    mushrooms->_sprites = pictures;
    // 2 is the last value, so the tap wraps to 0 and shows the first picture again.
    mushrooms->_nums = {2};
    mushrooms->_answer = {0};
    mushrooms->_images = {w.Piece("M0")->gameObject().GetComponent<engine::Image>()};
    mushrooms->canClear = 7;  // closed
    mushrooms->Tap(0);
    EXPECT_EQ(mushrooms->_images[0]->sprite, pictures[0]);
    // Comes from the mushrooms alone, because variable 6 was true for both taps of the other
    // changer.
    EXPECT_EQ(w.driver().LogCount("canClear is false"), 1u);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
}

TEST(TapBaseSubclassTest, ColourChangerSoundsTwiceScaleControllerOnce) {
    PuzzleWorld w;
    auto* colours = w.canvas->AddComponent<ColorChanger>();
    colours->maxCount = 1;
    colours->_colors = {engine::Color::white(), engine::Color::red()};
    colours->_nums = {0};
    colours->_answer = {1};
    colours->_images = {w.Piece("C0")->gameObject().GetComponent<engine::Image>()};
    colours->_soundAsset = PuzzleWorld::Counted("Paint");
    colours->_clearAsset = PuzzleWorld::Counted("Open");
    colours->Tap(0);
    EXPECT_TRUE(colours->_images[0]->color == engine::Color::red());
    // One tap gives two sounds: one for the tap and one in the check.
    EXPECT_EQ(PuzzleWorld::Runs("Paint"), 2);
    EXPECT_TRUE(colours->isCleared);

    auto* scales = w.canvas->AddComponent<ScaleController>();
    scales->maxCount = 2;
    // Indexed by the value, so the first tap moves the scale to 1.25.
    scales->_scales = {1.0f, 1.25f, 1.5f};
    scales->_nums = {0};
    scales->_answer = {2};
    scales->_t = {w.Piece("T0")};
    scales->_soundAsset = PuzzleWorld::Counted("Grow");
    scales->_clearAsset = PuzzleWorld::Counted("Done");
    scales->Tap(0);
    w.Step(12);
    EXPECT_FLOAT_EQ(scales->_t[0]->transform().localScale().x, 1.25f);
    // Brings the value to 2, the answer, and clears the board. The next tap is refused before its
    // sound, so "Grow" stops at 2 and the value does not wrap to 0.
    scales->Tap(0);
    scales->Tap(0);  // cleared: refused
    EXPECT_EQ(PuzzleWorld::Runs("Grow"), 2);
    EXPECT_EQ(PuzzleWorld::Runs("Done"), 1);
    EXPECT_EQ(scales->_nums[0], 2);
}

// The board starts as {1, 2, 3, 4, 0, 0, 0, 0, 0}, with 0 for an empty cell. A first tap selects a
// cell and enlarges it, and a second tap on another cell swaps the two.
TEST(MoveBlockTest, SelectThenSwapMovesAPieceIntoTheEmptyCell) {
    PuzzleWorld w;
    auto* grid = w.canvas->AddComponent<MoveBlock>();
    // Sprites are indexed by the block number, not by the cell: entry 0 is the empty picture, and
    // 1 to 4 are the blocks.
    for (int i = 0; i < 5; ++i) grid->_sprites.push_back(MakeSprite("b" + std::to_string(i)));
    for (int i = 0; i < 9; ++i)
        grid->_images.emplace_back(w.Piece("Cell" + std::to_string(i))->gameObject().GetComponent<engine::Image>());
    // The starting board with cells 0 and 8 exchanged, so a single swap solves it.
    grid->_answer = {0, 2, 3, 4, 0, 0, 0, 0, 1};
    grid->_clearAsset = PuzzleWorld::Counted("Open");

    grid->Tap(3);
    w.Step(12);
    EXPECT_FLOAT_EQ(grid->_images[3]->transform().localScale().x, 1.5f);
    grid->Tap(3);  // the selected cell again: deselected, nothing moves
    w.Step(12);
    EXPECT_FLOAT_EQ(grid->_images[3]->transform().localScale().x, 1.0f);
    EXPECT_EQ(grid->_value, (Ints{1, 2, 3, 4, 0, 0, 0, 0, 0}));

    // Selects block 1 in cell 0. The tap on the empty cell 8 then exchanges both values and both
    // pictures.
    grid->Tap(0);
    grid->Tap(8);
    EXPECT_EQ(grid->_value, (Ints{0, 2, 3, 4, 0, 0, 0, 0, 1}));
    EXPECT_EQ(grid->_images[8]->sprite, grid->_sprites[1]);
    EXPECT_EQ(grid->_images[0]->sprite, grid->_sprites[0]);
    // -1 means that no cell is selected; the swap has to reset it, or the next tap would count as
    // a second one.
    EXPECT_EQ(grid->_firstPos, -1);
    EXPECT_TRUE(grid->isCleared);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
}

// The grid is compared to its last cell: a board right but for the bottom-right block stays shut.
TEST(MoveBlockTest, ABoardWrongOnlyInItsFirstOrLastCellDoesNotClear) {
    struct Case {
        const char* name;
        // The wrong answers differ from the reached board in one cell only, at either end, so a
        // comparison that skipped the first or the last cell would wrongly clear.
        Ints answer;
        bool clears;
    };
    // After the swap of cells 0 and 8 the board reads {0, 2, 3, 4, 0, 0, 0, 0, 1}.
    const Case cases[] = {
        {"last cell differs", {0, 2, 3, 4, 0, 0, 0, 0, 2}, false},
        {"first cell differs", {1, 2, 3, 4, 0, 0, 0, 0, 1}, false},
        {"same board", {0, 2, 3, 4, 0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case also resets the run counts, so "Open" starts from 0.
        PuzzleWorld w;
        auto* grid = w.canvas->AddComponent<MoveBlock>();
        for (int i = 0; i < 5; ++i) grid->_sprites.push_back(MakeSprite("b" + std::to_string(i)));
        for (int i = 0; i < 9; ++i)
            grid->_images.emplace_back(w.Piece("Cell" + std::to_string(i))->gameObject().GetComponent<engine::Image>());
        grid->_answer = c.answer;
        grid->_clearAsset = PuzzleWorld::Counted("Open");
        grid->Tap(0);
        grid->Tap(8);
        EXPECT_EQ(grid->isCleared, c.clears);
        EXPECT_EQ(PuzzleWorld::Runs("Open"), c.clears ? 1 : 0);
    }
}

// The rows are compared to the last row: the bottom row alone wrong keeps the panel shut.
TEST(DanroTest, RowsWrongOnlyInTheFirstOrLastRowDoNotOpen) {
    struct Case {
        const char* name;
        // Compared with the rows {1, 0, 1}. Each wrong answer differs in a single outer row, so
        // leaving that row out of the comparison would open the panel.
        Ints answer;
        bool opens;
    };
    // One tap on the top row (button 0) and one on the bottom row (button 2): rows {1, 0, 1}.
    const Case cases[] = {
        {"bottom row differs", {1, 0, 2}, false},
        {"top row differs", {2, 0, 1}, false},
        {"all rows agree", {1, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld w;
        auto* rows = w.canvas->AddComponent<Danro>();
        rows->_top = {w.Piece("T0"), w.Piece("T1")};
        rows->_middle = {w.Piece("M0"), w.Piece("M1")};
        rows->_bottom = {w.Piece("B0"), w.Piece("B1")};
        rows->_answer = c.answer;
        // Variable 8 is set to true below, so only the comparison of the rows can keep the panel
        // shut.
        rows->canClear = 8;
        PuzzleWorld::SetBool(8, true);
        rows->_asset = PuzzleWorld::Counted("Open");
        // Leaves the rows at {1, 0, 0}, which matches none of the answers; the second tap decides
        // the case.
        rows->Tap(0);
        rows->Tap(2);
        EXPECT_EQ(rows->_nums, (Ints{1, 0, 1}));
        EXPECT_EQ(PuzzleWorld::Runs("Open") > 0, c.opens);
    }
}

// Bit 0 of a row's value raises its first part and bit 1 its second: 20 is up and -20 is down.
// Value 2 is binary 10, so only the second part is up.
TEST(DanroTest, RowsCountInTwoBitsAndBothPartsComeDownFromState3) {
    PuzzleWorld w;
    auto* rows = w.canvas->AddComponent<Danro>();
    rows->_top = {w.Piece("T0"), w.Piece("T1")};
    rows->_middle = {w.Piece("M0"), w.Piece("M1")};
    rows->_bottom = {w.Piece("B0"), w.Piece("B1")};
    rows->_answer = {0, 3, 0};
    rows->canClear = 8;
    PuzzleWorld::SetBool(8, true);
    rows->_asset = PuzzleWorld::Counted("Open");

    struct Step {
        float part0, part1;
    };
    // The positions after values 1, 2, 3 and 0, in the order the four taps reach them.
    const Step states[] = {{20, -20}, {-20, 20}, {20, 20}, {-20, -20}};
    for (const Step& s : states) {
        rows->Tap(1);
        // Six frames cover the 0.1 s move, so the positions are read at rest.
        w.Step(6);
        EXPECT_NEAR(rows->_middle[0]->transform().localPosition().y, s.part0, 1e-3);
        EXPECT_NEAR(rows->_middle[1]->transform().localPosition().y, s.part1, 1e-3);
    }
    EXPECT_EQ(rows->_nums[1], 0);
    // The third tap makes {0, 3, 0}, the answer, and runs the list; the fourth moves on to 0 and
    // must not run it again.
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);  // passed through state 3
    rows->Tap(5);                             // top row by the rule, but _nums has no entry 5: refused
    EXPECT_EQ(rows->_nums, (Ints{0, 0, 0}));
}

// Four different operations share one value list, and each writes the entry at its own index. With
// an answer of all ones, the board matches only after every operation has stored its value.
TEST(SpriteControllerTest, EveryOperationStoresItsValueAndTheBoardClearsEachTimeItMatches) {
    PuzzleWorld w;
    auto* board = w.canvas->AddComponent<SpriteController>();
    for (int i = 0; i < 4; ++i)
        board->_image.emplace_back(w.Piece("I" + std::to_string(i))->gameObject().GetComponent<engine::Image>());
    // Entry 0 is null because only index 1 is used for a left-right change that succeeds.
    board->_image2 = {nullptr, w.Piece("J1")->gameObject().GetComponent<engine::Image>()};
    board->_nums = {0, 0, 0, 0};
    board->_answer = {1, 1, 1, 1};
    board->_asset = PuzzleWorld::Counted("Open");

    board->SpriteAppear(0);
    EXPECT_TRUE(board->_image[0]->gameObject().activeSelf());
    // Hides the picture in _image and shows its partner at the same index in _image2.
    board->ChangeLeftRightSprite(1);
    EXPECT_FALSE(board->_image[1]->gameObject().activeSelf());
    EXPECT_TRUE(board->_image2[1]->gameObject().activeSelf());
    board->ChangeColor(2);
    EXPECT_TRUE(board->_image[2]->color == engine::Color::black());
    // The fourth entry becomes 1, which completes {1, 1, 1, 1} and runs the list for the first
    // time.
    board->RotateSprite(3);  // the turn is counted in _nums
    EXPECT_EQ(board->_nums, (Ints{1, 1, 1, 1}));
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 1);
    // The value goes 2, 3, 0, 1, so it leaves the answer and matches again on the last turn only:
    // a second run, not a fourth.
    for (int i = 0; i < 4; ++i) board->RotateSprite(3);
    EXPECT_EQ(board->_nums[3], 1);
    EXPECT_EQ(PuzzleWorld::Runs("Open"), 2);
    w.Step(14);
    // Five turns make -450 degrees, which is -90 after one full turn and reads as 270.
    EXPECT_NEAR(ZAngle(board->_image[3]->rectTransform()), 270.0f, 1e-2);  // five -90 degree turns
    board->ChangeLeftRightSprite(2);                                       // _image2 has no entry 2: refused
    EXPECT_EQ(board->_nums[2], 1);
}

// Tables shorter than the values that index them: the tap is ignored before it changes anything,
// with one warning per puzzle.
// Puzzles that keep a value list beside a piece list take a tap only where both have an entry:
// the last cell of each works, the first cell past either list's end is ignored.
struct ParallelKind {
    // Shown in the failure trace, to tell which puzzle broke.
    const char* name;
    // Makes the puzzle with `values` entries in _nums and `pieces` pieces; returns its _nums.
    std::function<Ints&(PuzzleWorld&, std::size_t values, std::size_t pieces)> make;
    // Taps the puzzle that the latest call of make created, so make has to come first.
    std::function<void(int)> tap;
};

// Wraps one puzzle class in a ParallelKind, so that classes with different piece lists can go
// through the same test. `setup` gets the puzzle, the world and a piece index, and has to add one
// piece for each call.
template <class P, class Setup>
ParallelKind Parallel(const char* name, Setup setup) {
    // Both functions hold this shared pointer to a pointer: make fills it and tap reads it. Each
    // call of make replaces the puzzle, and the stored pointer is of use only while that world
    // lives.
    auto puzzle = std::make_shared<P*>(nullptr);
    return {name,
            [puzzle, setup](PuzzleWorld& w, std::size_t values, std::size_t pieces) -> Ints& {
                *puzzle = w.canvas->AddComponent<P>();
                (*puzzle)->_nums = Ints(values, 0);
                // Runs after _nums has its size, which the ScaleController set-up relies on when
                // it sizes its answer. Plain settings such as maxCount are simply written again
                // for each piece.
                for (std::size_t i = 0; i < pieces; ++i) setup(**puzzle, w, i);
                return (*puzzle)->_nums;
            },
            [puzzle](int n) { (*puzzle)->Tap(n); }};
}

// Makes a piece named after its index and returns the Image that Piece puts on it.
engine::Image* CellImage(PuzzleWorld& w, std::size_t i) {
    return w.Piece("I" + std::to_string(i))->gameObject().GetComponent<engine::Image>();
}

// Each puzzle is built twice, once with more values than pieces and once with fewer, so a bound
// taken from only one of the lists fails in one of the two rounds.
TEST(StatePuzzleIndexTest, EachParallelListBoundsTheTapAtItsOwnEnd) {
    engine::Sprite* sprite = MakeSprite("s");
    const ParallelKind kinds[] = {
        Parallel<ColorChanger>("ColorChanger",
                               [](ColorChanger& p, PuzzleWorld& w, std::size_t i) {
                                   p.maxCount = 1;
                                   // Two entries cover the values 0 and 1, so the colour table
                                   // never limits the tap and only the two parallel lists do.
                                   p._colors = {engine::Color::white(), engine::Color::white()};
                                   p._images.emplace_back(CellImage(w, i));
                               }),
        Parallel<LetterController>("LetterController",
                                   [](LetterController& p, PuzzleWorld& w, std::size_t i) {
                                       p.maxCount = 1;
                                       p._words = {"A", "B"};
                                       p._texts.emplace_back(w.Label("T" + std::to_string(i)));
                                   }),
        Parallel<MashroomChanger>("MashroomChanger",
                                  [sprite](MashroomChanger& p, PuzzleWorld& w, std::size_t i) {
                                      p.maxCount = 1;
                                      p._sprites = {sprite, sprite};
                                      p._images.emplace_back(CellImage(w, i));
                                  }),
        Parallel<MatchRotate>("MatchRotate",
                              [](MatchRotate& p, PuzzleWorld& w, std::size_t i) {
                                  p.maxCount = 1;
                                  p._matches.emplace_back(w.Piece("M" + std::to_string(i)));
                              }),
        Parallel<ScaleController>("ScaleController",
                                  [](ScaleController& p, PuzzleWorld& w, std::size_t i) {
                                      p.maxCount = 1;
                                      p._answer = Ints(p._nums.size(), 5);  // never cleared, so every tap is taken
                                      p._scales = {1, 2};
                                      p._t.emplace_back(w.Piece("S" + std::to_string(i)));
                                  }),
        Parallel<SizeChanger>("SizeChanger",
                              [](SizeChanger& p, PuzzleWorld& w, std::size_t i) {
                                  // This class spells its limit _maxCount, unlike the other kinds
                                  // here.
                                  p._maxCount = 1;
                                  p._obj.emplace_back(w.Piece("Z" + std::to_string(i)));
                              }),
    };
    for (const ParallelKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (auto [values, pieces] : {std::pair<std::size_t, std::size_t>{3, 2}, {2, 3}}) {
            SCOPED_TRACE(std::to_string(values) + " values, " + std::to_string(pieces) + " pieces");
            PuzzleWorld w;
            // Refers to the list inside the puzzle, so later taps show up in it; it must not be
            // used after this round's world is gone.
            Ints& nums = kind.make(w, values, pieces);
            const std::size_t shorter = std::min(values, pieces);
            // With 3 values and 2 pieces, index 2 has a value but no piece; with 2 and 3 it has a
            // piece but no value. The tap must be ignored both times.
            kind.tap(static_cast<int>(shorter));  // one past the shorter list
            EXPECT_EQ(nums, Ints(values, 0));
            kind.tap(0);
            // Index 1, the last one that both lists hold.
            kind.tap(static_cast<int>(shorter) - 1);
            // Gives {1, 1, 0} for three values and {1, 1} for two.
            Ints expected(values, 0);
            expected.front() = 1;
            expected[shorter - 1] = 1;
            EXPECT_EQ(nums, expected);
        }
    }
}

// Six puzzles are each given one table that is too short for a tap. The tap has to be refused
// before the value changes, and each puzzle may warn once.
TEST(StatePuzzleIndexTest, ShortTablesIgnoreTheTapWithOneWarning) {
    PuzzleWorld w;
    // Drops whatever was logged while the world started, because the whole log is counted at the
    // end.
    engine::Log::Clear();
    engine::Image* image = w.Piece("Img")->gameObject().GetComponent<engine::Image>();
    RectTransform* piece = w.Piece("Rt");
    engine::Sprite* sprite = MakeSprite("s");
    // Holds one check for each puzzle. They run after all the taps, so they would also catch a tap
    // on a later puzzle that changed an earlier one, and their number is the number of warnings
    // expected.
    std::vector<std::function<bool()>> unchanged;

    auto* turn = w.canvas->AddComponent<RotateObj>();
    turn->_obj = {piece};  // three values, one piece
    turn->Tap(2);
    unchanged.push_back([turn] { return turn->_nums == Ints{0, 0, 0}; });

    auto* match = w.canvas->AddComponent<MatchRotate>();
    match->_matches = {piece};
    match->_nums = {0};
    match->_angles = {0};  // no angle for value 1
    match->Tap(0);
    unchanged.push_back([match] { return match->_nums == Ints{0}; });

    auto* sizes = w.canvas->AddComponent<SizeChanger>();
    sizes->_obj = {piece, piece, piece, piece};
    sizes->_size = {100};
    // Has a side for value 0 only, so the step to value 1 cannot be shown.
    sizes->Tap(0);
    unchanged.push_back([sizes] { return sizes->_nums == Ints{0, 0, 0, 0}; });

    auto* pictures = w.canvas->AddComponent<SpriteChanger>();
    pictures->_nums = {0};
    pictures->_images = {image};
    // A null button keeps the entry count right; the list that is too short is _pressedImages.
    pictures->_buttons = {nullptr};
    pictures->_sprites = {sprite, sprite};
    pictures->_pressedImages = {sprite};  // no pressed picture for value 1
    pictures->Tap(0);
    unchanged.push_back([pictures] { return pictures->_nums == Ints{0}; });

    auto* colours = w.canvas->AddComponent<ColorChanger>();
    colours->maxCount = 1;
    colours->_nums = {0};
    colours->_images = {image};
    // One colour, for value 0, while maxCount allows the value 1.
    colours->_colors = {engine::Color::white()};
    colours->Tap(0);
    unchanged.push_back([colours] { return colours->_nums == Ints{0}; });

    auto* grid = w.canvas->AddComponent<MoveBlock>();
    // All nine cells share one image, since only the number of entries matters here.
    grid->_images = std::vector<Ref<engine::Image>>(9, image);
    grid->_sprites = {sprite, sprite, sprite};  // no picture for pieces 3 and 4
    // A valid selection: cell 0 holds block 1, which has a picture. It is accepted without a
    // warning.
    grid->Tap(0);
    grid->Tap(3);  // swapping piece 4 in would show a picture that does not exist
    // The refused swap keeps both the board and the selection, so _firstPos is still 0 and not -1.
    unchanged.push_back([grid] { return grid->_value == Ints{1, 2, 3, 4, 0, 0, 0, 0, 0} && grid->_firstPos == 0; });

    for (std::size_t i = 0; i < unchanged.size(); ++i) EXPECT_TRUE(unchanged[i]()) << i;
    std::size_t warnings = 0;
    // The comparison adds 1 for a warning and 0 for a line of another level.
    for (const engine::LogLine& line : engine::Log::Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, unchanged.size());
    // 7 is past the end of both of its lists, so this tap is ignored as well, but the puzzle has
    // used up its one warning.
    turn->Tap(7);  // warned already
    // Compares the number of all lines with the warnings counted above, so the log may hold no
    // line of another level either.
    EXPECT_EQ(engine::Log::Lines().size(), warnings);
}

}  // namespace
}  // namespace puzzle_test
