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
#include "engine/media/Shapeable.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv::test {
namespace {

using Strings = std::vector<std::string>;

// "Open" plays through in 2 seconds at speed 1. "Stuck" has speed 0, so its time never advances
// and a wait for its end could not finish. The timings in the tests below depend on these values.
engine::Animator* MakeAnimator() {
    auto* a = engine::GameObject::Create("Safe")->AddComponent<engine::Animator>();
    a->stateSettings = {engine::AnimatorState{"Open", 0, 2.0f, 1.0f, false},
                        engine::AnimatorState{"Stuck", 0, 1.0f, 0.0f, false}};
    return a;
}

// A list that plays `state` with a wait, then counts "after".
ActionAnim& PlayAndWait(Cutscene& list, engine::Animator* animator, const std::string& state) {
    // The action is returned so that a test can still change it before it starts the list.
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
    // 1.9 seconds falls just short of the 2 second state, so the list must still be waiting. The
    // further 0.2 brings the total to 2.1, past the end.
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
    // Each row spoils one thing and leaves the rest valid, so a failure points at a single cause.
    for (const Row& row : {Row{"unknown state", "Missing", 0, false}, Row{"speed 0", "Stuck", 0, false},
                           Row{"no such layer", "Open", 3, false}, Row{"animator disabled", "Open", 0, true}}) {
        SCOPED_TRACE(row.why);
        ActionsWorld w;
        engine::Animator* animator = MakeAnimator();
        if (row.disable) animator->SetEnabled(false);
        Cutscene& list = ActionsWorld::MakeCutscene("Open safe");
        PlayAndWait(list, animator, row.state).layerInt = row.layer;
        list.Interact();
        // Two frames are far less than the 2 seconds of "Open", so seeing "after" this early means
        // that the wait was dropped and did not merely run out.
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
    // A Bool parameter is true for a value above zero. 0.5 is used because cutting it down to an
    // integer would wrongly give false.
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
    // Run fires the trigger whatever the value. Skip fires it only when the value is 0; with 1 the
    // trigger is left alone.
    for (const Row& row : {Row{1, false, true}, Row{1, true, false}, Row{0, false, true}, Row{0, true, true}}) {
        // Clears what the previous row fired, so that GetTrigger reports this row alone.
        animator->ResetTrigger("Kick");
        a.parameterValue = row.value;
        a.AssignValues(nullptr);
        // Both branches of the conditional must have the same type, so the float that Run returns
        // is cast to void.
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
    // Skipping jumps to 0.8 of the state, which for the 2 second "Open" is 1.6 seconds in.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.8f);
}

TEST(Animate, AnEngineWithoutAClassLogsAnError) {
    ActionsWorld w;
    // A missing name and a name that matches no class end the same way: animEngine stays empty
    // after AssignValues.
    for (const char* name : {"", "AnimEngine_Nowhere"}) {
        ActionAnim a;
        a.animationEngine = AnimationEngine::Custom;
        a.customClassName = name;
        a.AssignValues(nullptr);
        EXPECT_FALSE(a.animEngine);
        // Cleared after AssignValues, so the error found below was logged by Run. Run also returns
        // 0, which asks for no wait.
        engine::Log::Clear();
        EXPECT_EQ(a.Run(), 0.0f);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Could not create animation engine!"));
    }
}

// Every engine but the sprite ones moves blend shapes, and a waiting change waits its fade.
TEST(Animate, BlendShapesMoveTheirKeyAndWaitTheFade) {
    struct Row {
        AnimationEngine engine;
        bool moves;
    };
    for (const Row& row : {Row{AnimationEngine::StateMachine, true}, Row{AnimationEngine::Legacy, true},
                           Row{AnimationEngine::SpritesNative, false}, Row{AnimationEngine::SpritesToolkit, false}}) {
        SCOPED_TRACE(static_cast<int>(row.engine));
        ActionsWorld w;
        engine::Animator* animator = MakeAnimator();
        auto* face = animator->gameObject().AddComponent<engine::Shapeable>();
        // One key with ID 2 that starts at 0, so a value still at 0 afterwards shows that the
        // engine did not move it.
        face->keys = {{"Smile", 2, 0}};
        Cutscene& list = ActionsWorld::MakeCutscene("Smile");
        ActionAnim& anim = Add<ActionAnim>(list);
        anim.animationEngine = row.engine;
        // Both method fields are set, and below them both the animator and the sprite object, so
        // that one setup serves all four engines.
        anim.methodAnimator = AnimMethodAnimator::BlendShape;
        anim.method = AnimMethod::BlendShape;
        anim.animator = animator;
        anim._anim2D = &animator->gameObject();
        anim.clip2D = "Open";
        anim.shapeObject = face;
        anim.shapeKey = 2;
        anim.shapeValue = 60;
        anim.fadeTime = 1;
        anim.willWait = true;
        Count(list, "after");
        engine::Log::Clear();
        list.Interact();
        // Halfway through the fade of 1 second, an engine that moves the shape is still waiting
        // and the trace is empty. The sprite engines have already gone on to "after". The next 0.6
        // seconds bring the total to 1.1, past the end of the fade.
        w.driver().RunFor(0.5);
        EXPECT_EQ(Trace().empty(), row.moves);
        w.driver().RunFor(0.6);
        EXPECT_EQ(Trace(), (Strings{"after"}));
        EXPECT_FLOAT_EQ(face->GetValue(2), row.moves ? 60.0f : 0.0f);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "BlendShapes not available for 2D animation."),
                  !row.moves);
    }
}

TEST(Animate, APlayerBlendShapeWithoutAShapeableWarns) {
    ActionsWorld w;
    ActionAnim a;
    a.animationEngine = AnimationEngine::StateMachine;
    a.methodAnimator = AnimMethodAnimator::BlendShape;
    a.isPlayer = true;
    // Cleared before AssignValues because that call, not Run, logs the warning. Run then returns
    // 0, so a list would not wait.
    engine::Log::Clear();
    a.AssignValues(nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot BlendShape Player since cannot find Shapeable"));
    EXPECT_EQ(a.Run(), 0.0f);
}

// Legacy and the sprite toolkit wait only for states that end; looping modes go straight on.
TEST(Animate, PlayModesThatNeverEndAreNotWaitedForAndStopEmptiesTheLayer) {
    struct Row {
        AnimationEngine engine;
        AnimPlayMode playMode;
        WrapMode2D wrapMode;
        bool waits;
    };
    // PlayOnceAndClamp counts as a mode that ends. The Legacy rows differ in playMode and the
    // toolkit rows in wrapMode2D, as each of these engines takes its looping from a different
    // field.
    const Row rows[] = {
        {AnimationEngine::Legacy, AnimPlayMode::PlayOnce, WrapMode2D::Once, true},
        {AnimationEngine::Legacy, AnimPlayMode::PlayOnceAndClamp, WrapMode2D::Once, true},
        {AnimationEngine::Legacy, AnimPlayMode::Loop, WrapMode2D::Once, false},
        {AnimationEngine::SpritesToolkit, AnimPlayMode::PlayOnce, WrapMode2D::Once, true},
        {AnimationEngine::SpritesToolkit, AnimPlayMode::PlayOnce, WrapMode2D::PingPong, false},
        {AnimationEngine::SpritesNativeComplex, AnimPlayMode::PlayOnce, WrapMode2D::Once, true},
    };
    for (const Row& row : rows) {
        // The three enum values are folded into one number, which only labels the failing row.
        SCOPED_TRACE(static_cast<int>(row.engine) * 10 + static_cast<int>(row.playMode) * 3 +
                     static_cast<int>(row.wrapMode));
        ActionsWorld w;
        engine::Animator* animator = MakeAnimator();
        Cutscene& list = ActionsWorld::MakeCutscene("Open safe");
        // PlayAndWait sets the action up for the state machine. The engine and its mode fields are
        // replaced below, before Interact starts the list.
        ActionAnim& anim = PlayAndWait(list, animator, "Open");
        anim.animationEngine = row.engine;
        anim.method = AnimMethod::PlayCustom;
        anim.playMode = row.playMode;
        anim.wrapMode2D = row.wrapMode;
        if (row.engine == AnimationEngine::SpritesToolkit) {
            anim.animator = nullptr;
            anim._anim2D = &animator->gameObject();  // the toolkit finds the animator on its sprite object
        }
        list.Interact();
        EXPECT_EQ(animator->CurrentState(0), "Open");
        // 1 second is halfway through "Open": a list that waits has traced nothing yet, and one
        // that does not wait has already counted "after". At 2.1 seconds in all, both have.
        w.driver().RunFor(1.0);
        EXPECT_EQ(Trace().empty(), row.waits);
        w.driver().RunFor(1.1);
        EXPECT_EQ(Trace(), (Strings{"after"}));
        if (row.engine == AnimationEngine::SpritesNativeComplex) continue;  // it has no StopCustom

        // Stopping uses a separate action outside the list. It gets both the animator and the
        // sprite object, so the same lines work for Legacy and for the toolkit.
        ActionAnim stop;
        stop.animationEngine = row.engine;
        stop.method = AnimMethod::StopCustom;
        stop.animator = animator;
        stop._anim2D = &animator->gameObject();
        stop.AssignValues(nullptr);
        stop.Run();
        // An empty name means that no state is playing on the layer.
        EXPECT_EQ(animator->CurrentState(0), "");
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
    // With two materials the valid positions are 0 and 1, so 2 is one past the end and -1 is below
    // the start. Both must warn and leave the earlier change in place.
    for (int index : {2, -1}) {
        engine::Log::Clear();
        change.materialIndex = index;
        // Run reads materialIndex each time, so no new AssignValues call is needed after changing
        // it.
        change.Run();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Cannot change material"));
        EXPECT_EQ(renderer->materials, (std::vector<engine::Material*>{plain, red}));
    }
}

}  // namespace
}  // namespace Kelv::test
