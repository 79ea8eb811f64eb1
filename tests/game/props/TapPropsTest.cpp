// The tap props: marks that follow their piece, arrows that turn and mirror, the counting cat,
// and the whack-a-mole board with its key reveal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/props/CatController.h"
#include "game/props/ChairSwitch.h"
#include "game/props/MoguraController.h"
#include "game/props/PropsTypes.h"
#include "game/props/RabitController.h"
#include "game/props/SantaController.h"
#include "support/TestHelpers.h"

namespace puzzle_test {
namespace {

using test_helpers::Warnings;

using Ints = std::vector<int>;

// Reads the image object's own active flag, so the answer says nothing of whether its parents are
// active.
bool Shown(const engine::Image* mark) { return mark->gameObject().activeSelf(); }

// Builds either kind of mark prop with one set-up. The caller passes a pointer to the member that
// holds the marks, because the two classes give that list different names. The answer is always
// {2, 1}, so only a prop with two pieces can reach it.
template <class Prop>
Prop* MarkedProp(PuzzleWorld& w, std::vector<engine::Ref<engine::Image>> Prop::*marks, int pieces) {
    auto* prop = w.canvas->AddComponent<Prop>();
    prop->maxCount = 2;
    prop->_nums.assign(static_cast<std::size_t>(pieces), 0);
    prop->_answer = {2, 1};
    // Variable 1 is also the one the "Solved" list sets to true, so solving the prop makes it
    // refuse later taps. Variable 2, used for canClear, stays false until a test sets it.
    prop->isClearVal = 1;
    prop->canClear = 2;
    prop->_soundAsset = PuzzleWorld::Counted("Tap");
    prop->_clearAsset = PuzzleWorld::Setting("Solved", 1);
    for (int i = 0; i < pieces; ++i) {
        engine::Image* mark = w.Piece("Mark" + std::to_string(i))->gameObject().GetComponent<engine::Image>();
        // Marks start hidden, so a mark that is seen later must have been shown by a tap.
        mark->gameObject().SetActive(false);
        (prop->*marks).emplace_back(mark);
    }
    return prop;
}

// With maxCount 2 the value runs 0, 1, 2, 0, and the mark is hidden again when it returns to 0.
// Piece 1 is never tapped in that round, so its mark has to stay hidden throughout.
TEST(MarkPropsTest, MarksFollowTheirPieceAndHideWhenTheValueWraps) {
    PuzzleWorld w;
    auto* chairs = MarkedProp(w, &ChairSwitch::_x, 2);
    chairs->Tap(0);
    EXPECT_TRUE(Shown(chairs->_x[0].Get()));
    chairs->Tap(0);
    chairs->Tap(0);  // 2 wraps to 0
    EXPECT_EQ(chairs->_nums, (Ints{0, 0}));
    EXPECT_FALSE(Shown(chairs->_x[0].Get()));
    EXPECT_FALSE(Shown(chairs->_x[1].Get()));
    // Three taps with two sounds each give 6.
    EXPECT_EQ(PuzzleWorld::Runs("Tap"), 6);  // on the tap and in the check

    // The board goes {1, 0}, {2, 0}, {2, 1}, and only the last equals the answer. Variable 2 is
    // still false here, so the chairs clear without it.
    for (int n : {0, 0, 1}) chairs->Tap(n);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 1);
    chairs->Tap(1);  // the clear list set isClearVal: refused
    EXPECT_EQ(chairs->_nums, (Ints{2, 1}));
}

TEST(MarkPropsTest, RabbitsCompareOnlyWhileCanClearIsTrue) {
    PuzzleWorld w;
    auto* rabbits = MarkedProp(w, &RabitController::_rabits, 2);
    // These taps already reach the answer {2, 1}, but variable 2 is false, so each tap logs the
    // closed gate and "Solved" does not run.
    for (int n : {0, 0, 1}) rabbits->Tap(n);
    EXPECT_TRUE(Shown(rabbits->_rabits[1].Get()));
    EXPECT_EQ(w.driver().LogCount("canClear is false"), 3u);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 0);
    EXPECT_EQ(PuzzleWorld::Runs("Tap"), 3);  // no check, no second sound

    PuzzleWorld::SetBool(2, true);
    // Opening the gate compares nothing by itself; a tap has to do it. Piece 1 goes 1, 2, 0, 1,
    // and only the third tap restores {2, 1}.
    rabbits->Tap(1);
    rabbits->Tap(1);
    rabbits->Tap(1);  // back to 1, answer entered
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 1);
}

TEST(SantaControllerTest, ArrowsTurnToTheValuesAngleAndMirrorAtTwo) {
    PuzzleWorld w;
    auto* santa = w.canvas->AddComponent<SantaController>();
    santa->maxCount = 2;
    santa->_nums = {0};
    // 9 lies outside the values 0 to 2, so no tap can bring the board to its answer.
    santa->_answer = {9};
    // Indexed by the value: 1 turns the arrow to 90 degrees and 2 to 180.
    santa->_angles = {0, 90, 180};
    santa->canClear = 2;
    engine::RectTransform* arrow = w.Piece("Arrow");
    santa->_arrows = {arrow};
    engine::Transform& t = arrow->transform();

    struct Step {
        float angle;
        float scaleX;
    };
    // 1: turned, scale untouched; 2: mirrored; 0: plain again.
    for (const Step& s : {Step{90, 1}, Step{180, -1}, Step{0, 1}}) {
        santa->Tap(0);
        w.Step(7);  // the 0.1 s turn
        // Adding 360 before the remainder brings a negative reading into the expected range: -180
        // becomes 180, and 360 becomes 0.
        EXPECT_NEAR(std::fmod(t.localEulerAngles().z + 360.0f, 360.0f), s.angle, 0.01f) << s.angle;
        EXPECT_FLOAT_EQ(t.localScale().x, s.scaleX) << s.angle;
    }
    // Mirrored by hand while the value is 0, so the next tap shows that value 1 leaves the x scale
    // alone instead of setting it back to 1.
    t.SetLocalScale({-1, 1, 1});
    santa->Tap(0);  // 1 leaves the mirroring as it is
    w.Step(7);
    EXPECT_FLOAT_EQ(t.localScale().x, -1);
    // Three taps in the loop and one after it, each logging once while variable 2 is false.
    EXPECT_EQ(w.driver().LogCount("canClear is false"), 4u);
}

TEST(CatControllerTest, CountsWithoutSoundOrCheck) {
    PuzzleWorld w;
    auto* cat = w.canvas->AddComponent<CatController>();
    cat->maxCount = 1;
    cat->_nums = {0, 0};
    cat->_answer = {};
    cat->isClearVal = 1;
    cat->_soundAsset = PuzzleWorld::Counted("Tap");
    cat->_clearAsset = PuzzleWorld::Counted("Solved");
    for (int n : {0, 1, 1, 1}) cat->Tap(n);
    EXPECT_EQ(cat->_nums, (Ints{1, 1}));
    // Neither count can be negative, so a sum of 0 proves that both lists stayed idle.
    EXPECT_EQ(PuzzleWorld::Runs("Tap") + PuzzleWorld::Runs("Solved"), 0);
    // Variable 1 is the cat's isClearVal; once it is true the tap leaves the counts as they were.
    PuzzleWorld::SetBool(1, true);
    cat->Tap(0);
    EXPECT_EQ(cat->_nums, (Ints{1, 1}));
}

TEST(TapPropsIndexTest, TapsOutsideTheListsAreIgnoredWithOneWarningEach) {
    PuzzleWorld w;
    // Empties the log after the world has started, so that only warnings from the taps below are
    // counted.
    engine::Log::Clear();
    auto* chairs = MarkedProp(w, &ChairSwitch::_x, 1);
    chairs->_nums = {0, 0};  // one mark short
    auto* rabbits = MarkedProp(w, &RabitController::_rabits, 1);
    auto* santa = w.canvas->AddComponent<SantaController>();
    santa->maxCount = 2;
    santa->_nums = {0};
    santa->_angles = {0};  // no angle for the value 1
    santa->_arrows = {w.Piece("Arrow")};
    auto* cat = w.canvas->AddComponent<CatController>();
    cat->_nums = {0};
    auto* moles = w.canvas->AddComponent<MoguraController>();
    moles->_nums = {0, 0};
    moles->_moguras = {w.Piece("Mole")->gameObject()};

    // 1 is the first index past the shorter list, -1 lies before the start, and 5 is past the end
    // of both lists.
    for (int n : {1, -1, 5}) {
        chairs->Tap(n);
        rabbits->Tap(n);
        cat->Tap(n);
        moles->Tap(n);
    }
    // The index is valid here, but the next value has no angle. The second tap has to be ignored
    // too, without another warning.
    santa->Tap(0);
    santa->Tap(0);
    EXPECT_EQ(chairs->_nums, (Ints{0, 0}));
    EXPECT_EQ(rabbits->_nums, (Ints{0}));
    EXPECT_EQ(santa->_nums, (Ints{0}));
    EXPECT_EQ(cat->_nums, (Ints{0}));
    EXPECT_EQ(moles->_nums, (Ints{0, 0}));
    // Chairs and rabbits both count under "Tap", so 0 shows that an ignored tap stops before its
    // sound.
    EXPECT_EQ(PuzzleWorld::Runs("Tap"), 0);
    // Fourteen taps are ignored in all, but each of the five props warns only once.
    EXPECT_EQ(Warnings(), 5u);
}

// Sets up a board of five lowered moles and a hidden key. The world is a member, so it is complete
// before SetUp adds pieces to it, and the raw pointers to the board and key are good only while it
// lives.
class MoguraTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterPropsTypes();
        board = w.canvas->AddComponent<MoguraController>();
        board->_nums = {0, 0, 0, 0, 0};
        board->_answer = {1, 0, 1, 0, 0};
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& mole = w.Piece("Mole" + std::to_string(i))->gameObject();
            // Only the y scale is 0, which puts the mole down; Height reads the same axis.
            mole.transform().SetLocalScale({1, 0, 1});
            board->_moguras.emplace_back(&mole);
        }
        key = &w.Piece("Key")->gameObject();
        key->SetActive(false);
        board->_keyObj = key;
        board->_clearAsset = PuzzleWorld::Counted("Solved");
        board->_getItem = PuzzleWorld::Counted("GetKey");
    }
    float Height(std::size_t i) const { return board->_moguras[i]->transform().localScale().y; }
    Kelv::StateHandler& State() const { return *Kelv::ViriZeredoz::stateHandler(); }

    PuzzleWorld w;
    MoguraController* board = nullptr;
    engine::GameObject* key = nullptr;
};

TEST_F(MoguraTest, TapsRaiseAndLowerMolesUntilTheBoardIsCleared) {
    board->Tap(0);
    board->Tap(1);
    w.Step(10);  // 0.15 s
    EXPECT_FLOAT_EQ(Height(0), 1);
    board->Tap(1);
    w.Step(10);
    EXPECT_FLOAT_EQ(Height(1), 0);
    // Mole 1 is down again, so this tap makes {1, 0, 1, 0, 0}, the answer. The board clears within
    // the tap, before another frame runs.
    board->Tap(2);
    EXPECT_TRUE(board->isCleared);
    EXPECT_EQ(PuzzleWorld::Runs("Solved"), 1);
    board->Tap(3);
    EXPECT_EQ(board->_nums, (Ints{1, 0, 1, 0, 0}));
}

TEST_F(MoguraTest, TheRevealHoldsACutsceneShowsTheKeyAndGivesItOnce) {
    for (int n : {0, 2}) board->Tap(n);
    w.Step(10);
    board->HideAll();
    board->HideAll();  // ignored: one reveal at a time
    EXPECT_TRUE(State().IsInCutscene());
    // Thirty frames are about half a second: the moles are down, but the key is not due yet.
    w.Step(30);
    EXPECT_FLOAT_EQ(Height(0), 0);
    EXPECT_FALSE(key->activeSelf());
    w.Step(40);  // past 1 s, and the fifth mole's 0.1 s
    EXPECT_TRUE(key->activeSelf());
    // Mole 4 was never tapped; the reveal itself raises it.
    EXPECT_FLOAT_EQ(Height(4), 1);
    EXPECT_TRUE(State().IsInCutscene());
    w.Step(60);  // past 2 s
    EXPECT_FALSE(key->activeSelf());
    EXPECT_FALSE(State().IsInCutscene());
    EXPECT_EQ(PuzzleWorld::Runs("GetKey"), 1);
    EXPECT_FALSE(board->revealing());
}

TEST_F(MoguraTest, ARevealCutShortEndsTheCutscene) {
    board->HideAll();
    // Stops between the 1 s and 2 s marks, when the key is out and the cutscene is still running.
    w.Step(70);
    board->gameObject().SetActive(false);  // as a scene change would
    EXPECT_FALSE(State().IsInCutscene());
    EXPECT_FALSE(key->activeSelf());
    // Together with the first 70 frames this passes 2 s, so a reveal that was still alive would
    // have given the key by now.
    w.Step(70);
    EXPECT_EQ(PuzzleWorld::Runs("GetKey"), 0);
    board->gameObject().SetActive(true);
    board->HideAll();  // a new reveal may start
    w.Step(125);
    EXPECT_EQ(PuzzleWorld::Runs("GetKey"), 1);
    EXPECT_FALSE(State().IsInCutscene());
}

TEST_F(MoguraTest, AShortBoardStillRevealsTheKey) {
    engine::Log::Clear();
    // Removes the fifth mole, which the reveal raises beside the key. The reveal must still run to
    // its end, or the cutscene would never be released.
    board->_moguras.resize(3);
    board->HideAll();
    w.Step(125);
    EXPECT_EQ(PuzzleWorld::Runs("GetKey"), 1);
    EXPECT_FALSE(State().IsInCutscene());
    EXPECT_EQ(Warnings(), 1u);
}

}  // namespace
}  // namespace puzzle_test
