// The animate and change-material actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/AnimationActions.h"
#include "actions/MaterialActions.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

engine::Animator* MakeAnimator() {
    auto* a = engine::GameObject::Create("Safe")->AddComponent<engine::Animator>();
    a->stateSettings = {engine::AnimatorState{"Open", 0, 2.0f, 1.0f, false},
                        engine::AnimatorState{"Stuck", 0, 1.0f, 0.0f, false}};
    return a;
}

// A list that plays `state` with a wait, then counts "after".
ActionAnim& PlayAndWait(Cutscene& list, engine::Animator* animator, const std::string& state) {
    ActionAnim& anim = Add<ActionAnim>(list);
    anim.animationEngine = AnimationEngine::StateMachine;
    anim.methodAnimator = AnimMethodAnimator::PlayCustom;
    anim.animator = animator;
    anim.clip2D = state;
    anim.willWait = true;
    Count(list, "after");
    return anim;
}

TEST(Animate, AWaitingStateEndsOnTheFirstCheckAfterItPlayedThrough) {
    ActionsWorld w;
    engine::Animator* animator = MakeAnimator();
    Cutscene& list = ActionsWorld::MakeCutscene("Open safe");
    PlayAndWait(list, animator, "Open");
    list.Interact();
    EXPECT_EQ(animator->CurrentState(0), "Open");
    w.driver().RunFor(1.9);
    EXPECT_TRUE(Trace().empty());
    w.driver().RunFor(0.2);
    EXPECT_EQ(Trace(), (Strings{"after"}));
}

// A wait that could never end finishes at once instead of holding the list for ever.
TEST(Animate, AWaitThatCannotEndFinishesAtOnce) {
    struct Row {
        const char* why;
        std::string state;
        int layer;
        bool disable;
    };
    for (const Row& row : {Row{"unknown state", "Missing", 0, false}, Row{"speed 0", "Stuck", 0, false},
                           Row{"no such layer", "Open", 3, false}, Row{"animator disabled", "Open", 0, true}}) {
        SCOPED_TRACE(row.why);
        ActionsWorld w;
        engine::Animator* animator = MakeAnimator();
        if (row.disable) animator->SetEnabled(false);
        Cutscene& list = ActionsWorld::MakeCutscene("Open safe");
        PlayAndWait(list, animator, row.state).layerInt = row.layer;
        list.Interact();
        w.Step(2);
        EXPECT_EQ(Trace(), (Strings{"after"}));
    }
}

TEST(Animate, ParametersByKindAndTriggersThatASkipLeavesUnfired) {
    ActionsWorld w;
    engine::Animator* animator = MakeAnimator();
    ActionAnim a;
    a.animationEngine = AnimationEngine::StateMachine;
    a.animator = animator;
    a.parameterName = "Open";
    a.animatorParameterType = AnimatorParameterType::Bool;
    for (float value : {0.5f, 0.0f}) {
        a.parameterValue = value;
        a.AssignValues(nullptr);
        a.Run();
        EXPECT_EQ(animator->GetBool("Open"), value > 0);
    }
    a.parameterName = "Kick";
    a.animatorParameterType = AnimatorParameterType::Trigger;
    struct Row {
        float value;
        bool skipping;
        bool fires;
    };
    for (const Row& row : {Row{1, false, true}, Row{1, true, false}, Row{0, false, true}, Row{0, true, true}}) {
        animator->ResetTrigger("Kick");
        a.parameterValue = row.value;
        a.AssignValues(nullptr);
        row.skipping ? a.Skip() : static_cast<void>(a.Run());
        EXPECT_EQ(animator->GetTrigger("Kick"), row.fires) << row.value << " " << row.skipping;
    }
}

TEST(Animate, SkippingASpriteStateShowsItNearItsEnd) {
    ActionsWorld w;
    engine::Animator* animator = MakeAnimator();
    ActionAnim a;
    a.animationEngine = AnimationEngine::SpritesNative;
    a.animator = animator;
    a.clip2D = "Open";
    a.AssignValues(nullptr);
    a.Skip();
    EXPECT_EQ(animator->CurrentState(0), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.8f);
}

TEST(Animate, AnEngineWithoutAClassLogsAnError) {
    ActionsWorld w;
    for (AnimationEngine e : {AnimationEngine::Custom, AnimationEngine::Legacy}) {
        ActionAnim a;
        a.animationEngine = e;
        a.AssignValues(nullptr);
        EXPECT_FALSE(a.animEngine);
        engine::Log::Clear();
        EXPECT_EQ(a.Run(), 0.0f);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Could not create animation engine!"));
    }
}

TEST(ChangeMaterial, ReplacesOnlyThePositionNamedAndRefusesOthers) {
    ActionsWorld w;
    auto* red = engine::Resources::Emplace<engine::Material>("Red");
    auto* plain = engine::Resources::Emplace<engine::Material>("Plain");
    auto* shiny = engine::Resources::Emplace<engine::Material>("Shiny");
    auto* lamp = engine::GameObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<engine::SpriteRenderer>();
    renderer->SetMaterials({plain, shiny});

    ActionChangeMaterial change;
    change.obToAffect = lamp;
    change.newMaterial = red;
    change.materialIndex = 1;
    change.AssignValues(nullptr);
    change.Run();
    EXPECT_EQ(renderer->materials, (std::vector<engine::Material*>{plain, red}));
    for (int index : {2, -1}) {
        engine::Log::Clear();
        change.materialIndex = index;
        change.Run();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot change material"));
        EXPECT_EQ(renderer->materials, (std::vector<engine::Material*>{plain, red}));
    }
}

}  // namespace
}  // namespace Kelv::test
