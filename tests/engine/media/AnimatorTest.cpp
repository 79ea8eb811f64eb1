// The animator: states on layers, time that runs on game time and keeps counting past one play,
// cross-fades that report the target at once, and typed parameters.

#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/Time.h"
#include "engine/media/Animator.h"

namespace media_test {
namespace {

using engine::Animator;
using engine::AnimatorState;

class AnimatorTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        Step();
        animator = engine::GameObject::Create("Door")->AddComponent<Animator>();
        animator->layerCount = 2;
        // Read as name, layer, length in seconds, speed and looping. Glow has layer 1 to itself,
        // and Frozen has speed 0.
        animator->stateSettings = {AnimatorState{"Open", 0, 2.0f, 1.0f, false},
                                   AnimatorState{"Spin", 0, 0.5f, 1.0f, true},
                                   AnimatorState{"Frozen", 0, 1.0f, 0.0f, false},
                                   AnimatorState{"Glow", 1, 1.0f, 2.0f, false}};
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ACrossFadeShowsTheTargetAtOnceAndTimeRunsOnTheGameClock) {
    ASSERT_TRUE(animator->Play("Spin"));
    // Spin runs for 0.1 s first, so the 0 expected after the cross-fade shows that Open starts
    // from its own beginning and takes nothing over from Spin.
    Step(5);
    ASSERT_TRUE(animator->CrossFade("Open", 0.1f, 0));
    EXPECT_EQ(animator->CurrentState(0), "Open");  // before any update
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0);
    // These steps also outlast the 0.1 s fade, so the transition is over.
    Step(10);  // 0.2 s of a 2 s state
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->NormalizedTime(0), 0.1f, 1e-4f);
    engine::Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.1f, 1e-4f);  // a paused game holds the state
    // The scale is static and could outlive this test, so it is put back. The checks above it are
    // EXPECTs, which carry on after a failure and still reach this line.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ALoopingStateKeepsCountingPastOnePlay) {
    animator->Play("Spin", 0, 0);
    Step(60);  // 1.2 s of a 0.5 s loop
    // 1.2 / 0.5 = 2.4: two whole plays and 0.4 of a third, not wrapped back to 0.4.
    EXPECT_NEAR(animator->NormalizedTime(0), 2.4f, 1e-3f);
    EXPECT_TRUE(animator->IsLooping(0));
}

TEST_F(AnimatorTest, LayersSpeedsAndRefusals) {
    ASSERT_TRUE(animator->Play("Glow", 1, 0.5f));
    Step(5);  // 0.1 s at speed 2 of a 1 s state
    // 0.5 at the start plus 0.1 * 2 / 1 gives 0.7.
    EXPECT_NEAR(animator->NormalizedTime(1), 0.7f, 1e-4f);
    // Playing on layer 1 leaves layer 0 without a state, which reads as an empty name.
    EXPECT_EQ(animator->CurrentState(0), "");

    EXPECT_FALSE(animator->CrossFade("Missing", 0, 0));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "has no state \"Missing\""));
    // With layerCount 2 the valid layers are 0 and 1, so 2 and -1 are refused, and reading the
    // time of layer 5 gives 0.
    EXPECT_FALSE(animator->Play("Open", 2, 0));
    EXPECT_FALSE(animator->Play("Open", -1, 0));
    EXPECT_EQ(animator->NormalizedTime(5), 0);

    animator->Play("Frozen");
    EXPECT_EQ(animator->StateSpeed(0), 0);
    EXPECT_TRUE(animator->PlayHash(Animator::StateHash("Open"), 0, 0.25f));
    EXPECT_EQ(animator->CurrentState(0), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.25f);
    // A hash that matches no state is refused, just as an unknown name is.
    EXPECT_FALSE(animator->PlayHash(12345, 0, 0));
}

TEST_F(AnimatorTest, StateHashesAreFixedAcrossRuns) {
    // Saved games carry these numbers: a change of hash would lose every saved state.
    EXPECT_EQ(Animator::StateHash("Open"), Animator::StateHash(std::string("Op") + "en"));
    // 2166136261 is above the largest int32, so the cast wraps it to -2128831035.
    EXPECT_EQ(Animator::StateHash(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_NE(Animator::StateHash("Open"), Animator::StateHash("open"));
}

TEST_F(AnimatorTest, ParametersKeepTheirKindsAndDeclaredOrder) {
    animator->parameters = {{"Speed", engine::AnimatorParameterType::Float}, {"Hit", engine::AnimatorParameterType::Trigger}};
    animator->SetFloat("Speed", 0.5f);
    // Count and Open are not declared above. Setting them appends them with the kind of the setter
    // used, so Count lands at index 2 as an Int and the list grows to four, while Speed and Hit
    // keep their places.
    animator->SetInteger("Count", 3);
    animator->SetBool("Open", true);
    animator->SetTrigger("Hit");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_TRUE(animator->GetTrigger("Hit"));
    animator->ResetTrigger("Hit");
    EXPECT_FALSE(animator->GetTrigger("Hit"));
    ASSERT_EQ(animator->parameters.size(), 4u);
    EXPECT_EQ(animator->parameters[1].name, "Hit");
    EXPECT_EQ(animator->parameters[2].type, engine::AnimatorParameterType::Int);
}

}  // namespace
}  // namespace media_test
