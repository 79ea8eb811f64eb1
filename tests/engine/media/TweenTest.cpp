#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/Time.h"
#include "engine/media/Tween.h"

namespace media_test {
namespace {

using engine::Ease;
using engine::Object;
using engine::Quaternion;
using engine::Tween;
using engine::TweenEase;
using engine::TweenLoop;
using engine::TweenSequence;
using engine::Vector2;
using engine::Vector3;

// Steps of 0.02 s; the first frame of an Engine has no delta, so every test starts after it.
class TweenTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        Step();
        canvas = MakeCanvas();
        piece = MakeImage(canvas->gameObject(), "Piece", {100, 100});
    }
    engine::Transform& T() { return piece->transform(); }
    float ZAngle() { return T().localEulerAngles().z; }

    engine::Canvas* canvas = nullptr;
    engine::Image* piece = nullptr;
};

TEST(TweenEaseTest, EveryCurveRunsFromZeroToOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(TweenEase::Evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(TweenEase::Evaluate(static_cast<Ease>(e), 1), 1);
    }
    // The default is OutQuad; unknown stored values read as the default.
    EXPECT_FLOAT_EQ(TweenEase::Evaluate(Ease::Default, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(TweenEase::Evaluate(static_cast<Ease>(99), 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(TweenEase::Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_GT(TweenEase::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots, not clamped
}

TEST_F(TweenTest, BounceSequenceEndsAfterBothStepsAndCallsBackInOrder) {
    std::vector<std::string> calls;
    TweenSequence bounce = Tween::Sequence();
    bounce.Append(Tween::ScaleY(T(), 1.3f, 0.1f).OnComplete([&] { calls.push_back("up"); }))
        .Append(Tween::ScaleY(T(), 1.0f, 0.1f).SetEase(Ease::Linear))
        .OnComplete([&] {
            calls.push_back("done");
            // Finished before its callback: a new bounce may start from here.
            EXPECT_FALSE(Tween::ActiveCount() > 0);
        });
    EXPECT_FLOAT_EQ(T().localScale().y, 1.0f);  // nothing before the first update

    Step(5);  // 0.1 s: the first step ends exactly
    EXPECT_FLOAT_EQ(T().localScale().y, 1.3f);
    EXPECT_EQ(calls, std::vector<std::string>{"up"});
    Step(2);  // halfway down, linear
    EXPECT_NEAR(T().localScale().y, 1.18f, 1e-4);
    EXPECT_EQ(T().localScale().x, 1.0f);
    Step(2);
    EXPECT_TRUE(bounce.IsActive());
    Step();
    EXPECT_FLOAT_EQ(T().localScale().y, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "done"}));
    EXPECT_FALSE(bounce.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RelativeTurnsStartedFasterThanTheyRunAddUp) {
    // Eight -45 degree turns of 0.1 s, one per 0.02 s frame: they overlap, and still make one
    // full turn; the value seen mid-way is the sum of every turn's share so far.
    for (int i = 0; i < 8; ++i) {
        Tween::LocalRotateBy(T(), -45, 0.1f).SetEase(Ease::Linear);
        Step();
    }
    // The first turn is done (5 frames), the eighth has had one frame.
    Step(4);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A full turn (the quaternion reads -identity, the same rotation).
    EXPECT_LT(Quaternion::Angle(T().localRotation(), Quaternion::identity()), 1e-3f) << ZAngle();

    // Two overlapping turns equal one turn of their sum.
    Tween::LocalRotateBy(T(), -45, 0.1f);
    Step(2);
    Tween::LocalRotateBy(T(), -45, 0.1f);
    Step(5);
    EXPECT_NEAR(ZAngle(), 270.0f, 1e-3);
}

TEST_F(TweenTest, AbsoluteTurnTakesTheShortWayAndZeroLengthAppliesAtTheNextUpdate) {
    T().SetLocalEulerAngles({0, 0, 350});
    Tween::LocalRotate(T(), {0, 0, 10}, 0.1f).SetEase(Ease::Linear);
    Step(3);  // 60 %: 350 + 12
    EXPECT_NEAR(ZAngle(), 2.0f, 1e-3);
    Step(2);
    EXPECT_NEAR(ZAngle(), 10.0f, 1e-3);

    Tween::Rotate(T(), {0, 0, 90}, 0);
    EXPECT_NEAR(ZAngle(), 10.0f, 1e-3);  // not yet: at the frame's tween update
    Step();
    EXPECT_NEAR(T().eulerAngles().z, 90.0f, 1e-3);
}

TEST_F(TweenTest, TweensDieWithTargetOrLinkWithoutCallingBack) {
    int called = 0;
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    Tween::ScaleY(T(), 2, 0.1f).SetLink(*owner).OnComplete([&] { ++called; });
    TweenSequence seq = Tween::Sequence();
    seq.Append(Tween::Scale(T(), 3, 0.1f)).OnComplete([&] { ++called; });
    Step(2);
    Object::DestroyImmediate(owner);
    Step();
    EXPECT_EQ(Tween::ActiveCount(), 2);  // the sequence and its step
    Object::DestroyImmediate(&piece->gameObject());
    Step(10);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroAndLoopsYoyoUntilKilled) {
    Tween yoyo = Tween::LocalMoveY(T(), 100, 0.1f).SetEase(Ease::Linear).SetLoops(Tween::kEndless, TweenLoop::Yoyo);
    Step(5);
    EXPECT_NEAR(T().localPosition().y, 100, 1e-3);
    Step(3);  // back down 60 %
    EXPECT_NEAR(T().localPosition().y, 40, 1e-3);
    engine::Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(T().localPosition().y, 40, 1e-3);
    engine::Time::SetTimeScale(1);
    yoyo.Kill(true);  // endless: just stops
    EXPECT_FALSE(yoyo.IsActive());
    Step(2);
    EXPECT_NEAR(T().localPosition().y, 40, 1e-3);
}

// An incremental loop starts each round where the last one ended and adds the same change again,
// for moves and for absolute turns alike; a finite count stops after its last round.
TEST_F(TweenTest, IncrementalLoopsAddTheSameChangeEachRound) {
    Tween::LocalMoveY(T(), 30, 0.1f).SetEase(Ease::Linear).SetLoops(3, TweenLoop::Incremental);
    Step(5);
    EXPECT_NEAR(T().localPosition().y, 30, 1e-3);
    Step(5);
    EXPECT_NEAR(T().localPosition().y, 60, 1e-3);
    Step(3);  // 60 % into the third round
    EXPECT_NEAR(T().localPosition().y, 78, 1e-3);
    Step(12);
    EXPECT_NEAR(T().localPosition().y, 90, 1e-3) << "three rounds, then it stops";

    Tween::LocalRotate(T(), {0, 0, 40}, 0.1f).SetEase(Ease::Linear).SetLoops(2, TweenLoop::Incremental);
    Step(5);
    EXPECT_NEAR(ZAngle(), 40, 1e-2);
    Step(5);
    EXPECT_NEAR(ZAngle(), 80, 1e-2);
    Step(10);
    EXPECT_NEAR(ZAngle(), 80, 1e-2);
}

TEST_F(TweenTest, KillCompleteJumpsToTheEndAndSizeDoesNotSnap) {
    int called = 0;
    Tween size = Tween::Size(*piece->rectTransform(), {115, 115}, 0.1f).SetEase(Ease::Linear);
    Step();
    EXPECT_NEAR(piece->rectTransform()->size().x, 103.0f, 1e-3);  // 20 % of 15, not rounded
    Tween::ScaleX(T(), -1, 1.0f).OnComplete([&] { ++called; }).Kill(true);
    EXPECT_EQ(T().localScale().x, -1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Tween::KillAll(piece->gameObject()), 1);  // the size tween, by its object
    EXPECT_FALSE(size.IsActive());
}

}  // namespace
}  // namespace media_test
