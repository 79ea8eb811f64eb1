/*
 * Animates an object by handing the work to an engine object that is looked up by class name.
 * AssignValues picks the engine and resolves parameters into the action's runtime fields; Run and
 * Skip then pass the action to that engine, so AssignValues has to come first. The engines hold no
 * progress of their own: a Run that has something to wait for sets the action's isRunning, and a
 * later Run clears it. The registration at the end fills the engine table, which both Create and
 * the data rule read.
 */
#include "actions/AnimationActions.h"

#include <map>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "motion/Player.h"

namespace Kelv {

namespace {

using Factory = std::function<std::shared_ptr<AnimEngine>()>;

// The table is built on the first call, so it exists however early a class is registered.
// std::less<> lets Create search with a string_view without making a std::string first.
std::map<std::string, Factory, std::less<>>& Classes() {
    static std::map<std::string, Factory, std::less<>> classes;
    return classes;
}

// Each name is the tail of a registered class name: EngineClassName puts "AnimEngine_" before it.
// Changing a name here without changing it in RegisterAnimationActions would make Create return
// null for that engine.
std::string_view EngineName(AnimationEngine e) {
    switch (e) {
        case AnimationEngine::Legacy: return "Legacy";
        case AnimationEngine::SpritesToolkit: return "SpritesToolkit";
        case AnimationEngine::SpritesNative: return "SpritesNative";
        case AnimationEngine::StateMachine: return "StateMachine";
        case AnimationEngine::SpritesNativeComplex: return "SpritesNativeComplex";
        case AnimationEngine::Custom: return "Custom";
    }
    // Reached only by an integer outside the enum's values, which is then treated as Legacy.
    return "Legacy";
}

// Whether a state put on `layer` can ever reach the end of its first play.
bool WillPlayThrough(const engine::Animator& a, int layer) {
    // The layer is tested before its speed is read, since && stops at the first false. With a
    // speed of 0 or less the normalized time would not climb to 1, and a wait for it would not
    // end.
    return a.CanPlay() && a.IsLayerValid(layer) && a.StateSpeed(layer) > 0;
}

// The wait of a PlayCustom after its first call: until the state has played through once.
float WaitForState(ActionAnim& action) {
    // The handle is weak, so an animator destroyed during the wait gives null here and ends the
    // wait.
    engine::Animator* a = action.runtimeAnimator.Get();
    // All conditions are tested again on every call, because the animator may be disabled or its
    // speed set to 0 in the middle of a wait. For example, a time of 0.4 asks for another pause,
    // while 1.2 ends the wait.
    if (a && WillPlayThrough(*a, action.layerInt) && a->NormalizedTime(action.layerInt) < 1) {
        return Action::defaultPauseTime;
    }
    // Clearing the flag together with returning 0 marks the action as finished, and lets its next
    // Run start the state anew.
    action.isRunning = false;
    return 0;
}

// The first call of a PlayCustom: cross-fade, then wait when asked and the state can end.
float StartState(ActionAnim& action) {
    engine::Animator* a = action.runtimeAnimator.Get();
    // isRunning needs no reset here, as the engines call this only when it is false.
    if (!a || action.clip2D.empty()) return 0;
    // The fade is asked for before the wait is judged, so that the speed test below looks at the
    // layer after the new state was requested, not before.
    const bool accepted = a->CrossFade(action.clip2D, action.fadeTime, action.layerInt);
    if (!action.willWait || !accepted || !WillPlayThrough(*a, action.layerInt)) {
        action.isRunning = false;
        return 0;
    }
    action.isRunning = true;
    // This is only the time until the next look, not the length of the state. WaitForState decides
    // on later calls when the state is over.
    return Action::defaultPauseTime;
}

// The first call of a BlendShape: move the key, and wait its fade when asked.
float StartShape(ActionAnim& action) {
    engine::Shapeable* shape = action.runtimeShapeObject.Get();
    // Key IDs start at 0, so a negative one means that no key is chosen.
    if (action.shapeKey < 0 || !shape) return 0;
    const bool accepted = shape->Change(action.shapeKey, action.shapeValue, action.fadeTime);
    if (!action.willWait || !accepted || action.fadeTime <= 0) {
        action.isRunning = false;
        return 0;
    }
    action.isRunning = true;
    // The whole fade is waited in one go, without polling. With a fadeTime of 0.5 the first Run
    // returns 0.5, and the next one just clears isRunning and returns 0.
    return action.fadeTime;
}

void SkipShape(const ActionAnim& action) {
    engine::Shapeable* shape = action.runtimeShapeObject.Get();
    if (action.shapeKey >= 0 && shape) shape->Change(action.shapeKey, action.shapeValue, action.fadeTime);
}

// Returns 0 so that an engine can return this call's result directly and finish the action without
// a wait.
float No2DBlendShapes(const engine::Object* context) {
    KelvDebug::LogWarning("BlendShapes not available for 2D animation.", context);
    return 0;
}

// The authored animator is passed along with the two IDs, and callers store the result in
// runtimeAnimator, so the authored handle itself stays unchanged.
engine::Animator* AssignAnimator(ActionAnim& action, ParameterList* parameters) {
    return Action::AssignFile<engine::Animator>(parameters, action.parameterID, action.constantID,
                                                action.animator.Get());
}

// This engine reads methodAnimator, where the other engines here read method. A change to the
// choice of method therefore has to be made for both fields.
class AnimEngine_StateMachine final : public AnimEngine {
public:
    std::string_view ClassName() const override { return "AnimEngine_StateMachine"; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnimator = AssignAnimator(action, parameters);
        action.runtimeShapeObject = Action::AssignFile<engine::Shapeable>(parameters, action.parameterID,
                                                                          action.constantID, action.shapeObject.Get());
        // parameterValue is used by ChangeParameterValue alone, so the other methods leave it as
        // authored.
        if (action.methodAnimator != AnimMethodAnimator::ChangeParameterValue) return;
        switch (action.animatorParameterType) {
            case AnimatorParameterType::Float:
                action.parameterValue =
                    Action::AssignFloat(parameters, action.parameterValueParameterID, action.parameterValue);
                break;
            case AnimatorParameterType::Int:
                // The one float field carries every parameter type. The cast to int cuts off the
                // fraction, so an authored 2.9 is passed on as 2, and integers beyond 16777216 may
                // lose precision when stored back.
                action.parameterValue = static_cast<float>(Action::AssignInteger(
                    parameters, action.parameterValueParameterID, static_cast<int>(action.parameterValue)));
                break;
            case AnimatorParameterType::Bool: {
                // Any value above 0 counts as true, the same test SetParameter uses. An authored
                // 0.5 becomes True and is stored as 1 if the parameter keeps it; -1 becomes False
                // and is stored as 0.
                const BoolValue authored = action.parameterValue > 0 ? BoolValue::True : BoolValue::False;
                const BoolValue v = Action::AssignBoolean(parameters, action.parameterValueParameterID, authored);
                action.parameterValue = v == BoolValue::True ? 1.0f : 0.0f;
                break;
            }
            // No parameter is read for a trigger, because SetParameter uses the authored value as
            // the mark for skipping.
            case AnimatorParameterType::Trigger: break;
        }
    }

    float ActionAnimRun(ActionAnim& action) override { return Process(action, false); }
    void ActionAnimSkip(ActionAnim& action) override {
        // Blend shapes are handled before Process, whose StartShape could set isRunning and so
        // begin a wait during a skip.
        if (action.methodAnimator == AnimMethodAnimator::BlendShape) {
            SkipShape(action);
            return;
        }
        Process(action, true);
    }

private:
    static float Process(ActionAnim& action, bool skipping) {
        // Only PlayCustom and BlendShape can set isRunning. The state is polled, while a blend
        // shape has already waited its full fade and is done at this second call.
        if (action.isRunning) {
            if (action.methodAnimator == AnimMethodAnimator::PlayCustom) return WaitForState(action);
            action.isRunning = false;
            return 0;
        }
        engine::Animator* a = action.runtimeAnimator.Get();
        switch (action.methodAnimator) {
            case AnimMethodAnimator::ChangeParameterValue:
                if (a && !action.parameterName.empty()) SetParameter(*a, action, skipping);
                return 0;
            case AnimMethodAnimator::PlayCustom:
                if (skipping) {
                    // A skipped list shows the state as it ends.
                    if (a && !action.clip2D.empty()) a->CrossFade(action.clip2D, 0, action.layerInt);
                    return 0;
                }
                return StartState(action);
            case AnimMethodAnimator::BlendShape: return StartShape(action);
        }
        return 0;
    }

    // Process has checked that the animator exists and the name is not empty. The skipping flag
    // matters to triggers alone: one with value 0 fires in a run and in a skip, one with value 1
    // fires only in a run.
    static void SetParameter(engine::Animator& a, const ActionAnim& action, bool skipping) {
        const std::string& name = action.parameterName;
        switch (action.animatorParameterType) {
            case AnimatorParameterType::Float: a.SetFloat(name, action.parameterValue); break;
            case AnimatorParameterType::Int: a.SetInteger(name, static_cast<int>(action.parameterValue)); break;
            case AnimatorParameterType::Bool: a.SetBool(name, action.parameterValue > 0); break;
            case AnimatorParameterType::Trigger:
                // A value of 1 or more marks a trigger that a skipped list leaves unfired.
                if (!skipping || action.parameterValue < 1) a.SetTrigger(name);
                break;
        }
    }
};

// The object side of both sprite engines; the complex one differs only for characters.
class AnimEngine_SpritesNative final : public AnimEngine {
public:
    // One class serves two registered names. Each object must report the name it was registered
    // under, because ResetAnimationEngine compares it with the wanted name to decide whether to
    // keep the engine.
    explicit AnimEngine_SpritesNative(std::string_view className) : className(className) {}
    std::string_view ClassName() const override { return className; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnimator = AssignAnimator(action, parameters);
    }

    float ActionAnimRun(ActionAnim& action) override {
        // No test of the method is needed, since only PlayCustom sets isRunning in this engine.
        if (action.isRunning) return WaitForState(action);
        engine::Animator* a = action.runtimeAnimator.Get();
        if (!a || action.clip2D.empty()) return 0;
        switch (action.method) {
            case AnimMethod::PlayCustom: return StartState(action);
            case AnimMethod::BlendShape: return No2DBlendShapes(&a->gameObject());
            case AnimMethod::StopCustom: return 0;
        }
        return 0;
    }

    void ActionAnimSkip(ActionAnim& action) override {
        engine::Animator* a = action.runtimeAnimator.Get();
        if (!a || action.clip2D.empty() || action.method != AnimMethod::PlayCustom) return;
        // Near the end, so that the state's last frames show.
        a->Play(action.clip2D, action.layerInt, 0.8f);
    }

private:
    // A view that owns no text, so the text must outlive the engine. The registrations pass string
    // literals, which last as long as the program.
    std::string_view className;
};

// States by name with a play mode, and blend shapes.
class AnimEngine_Legacy final : public AnimEngine {
public:
    std::string_view ClassName() const override { return "AnimEngine_Legacy"; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnimator = AssignAnimator(action, parameters);
        action.runtimeShapeObject = Action::AssignFile<engine::Shapeable>(parameters, action.parameterID,
                                                                          action.constantID, action.shapeObject.Get());
    }

    float ActionAnimRun(ActionAnim& action) override {
        if (action.isRunning) {
            // As in the state machine engine, a state is polled until it ends, while a blend shape
            // is finished at its second call.
            if (action.method == AnimMethod::PlayCustom) return WaitForState(action);
            action.isRunning = false;
            return 0;
        }
        engine::Animator* a = action.runtimeAnimator.Get();
        switch (action.method) {
            case AnimMethod::PlayCustom:
                if (!a || action.clip2D.empty()) return 0;
                // Only Loop is set apart. PlayOnce and PlayOnceAndClamp both go on to StartState
                // and may be waited for.
                if (action.playMode == AnimPlayMode::Loop) {
                    a->CrossFade(action.clip2D, action.fadeTime, action.layerInt);  // a loop never ends: no wait
                    return 0;
                }
                return StartState(action);
            case AnimMethod::StopCustom:
                if (a) a->Stop(action.layerInt);
                return 0;
            case AnimMethod::BlendShape: return StartShape(action);
        }
        return 0;
    }

    void ActionAnimSkip(ActionAnim& action) override {
        engine::Animator* a = action.runtimeAnimator.Get();
        switch (action.method) {
            case AnimMethod::PlayCustom:
                if (!a || action.clip2D.empty()) return;
                // A skipped list shows a played-once state at its end, a loop from its start.
                a->Play(action.clip2D, action.layerInt, action.playMode == AnimPlayMode::Loop ? 0.0f : 1.0f);
                return;
            case AnimMethod::StopCustom:
                if (a) a->Stop(action.layerInt);
                return;
            case AnimMethod::BlendShape: SkipShape(action); return;
        }
    }
};

// Sprite states played from their start on the animator of _anim2D; only Once can be waited for.
class AnimEngine_SpritesToolkit final : public AnimEngine {
public:
    std::string_view ClassName() const override { return "AnimEngine_SpritesToolkit"; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnim2D = Action::AssignFile(parameters, action.parameterID, action.constantID, action._anim2D.Get());
        engine::GameObject* sprite = action.runtimeAnim2D.Get();
        // An Animator on the sprite object wins. The action's own animator is looked up only when
        // there is no sprite object or it has no such component.
        engine::Animator* own = sprite ? sprite->GetComponent<engine::Animator>() : nullptr;
        action.runtimeAnimator = own ? own : AssignAnimator(action, parameters);
    }

    float ActionAnimRun(ActionAnim& action) override {
        if (action.isRunning) return WaitForState(action);
        engine::Animator* a = action.runtimeAnimator.Get();
        if (!a) return 0;
        switch (action.method) {
            case AnimMethod::PlayCustom: {
                if (action.clip2D.empty()) return 0;
                // StartState is not used here because it cross-fades and knows nothing of
                // wrapMode2D. Play begins at time 0 with no fade, so fadeTime has no effect in
                // this engine.
                const bool accepted = a->Play(action.clip2D, action.layerInt, 0);
                // Every condition must hold for a wait. A Once state with willWait set and speed 1
                // is polled by WaitForState from the next call on; the same state with Loop
                // returns 0 at once.
                if (!accepted || !action.willWait || action.wrapMode2D != WrapMode2D::Once ||
                    !WillPlayThrough(*a, action.layerInt)) {
                    return 0;
                }
                action.isRunning = true;
                return Action::defaultPauseTime;
            }
            case AnimMethod::StopCustom: a->Stop(action.layerInt); return 0;
            case AnimMethod::BlendShape: return No2DBlendShapes(&a->gameObject());
        }
        return 0;
    }

    void ActionAnimSkip(ActionAnim& action) override {
        engine::Animator* a = action.runtimeAnimator.Get();
        if (!a) return;
        if (action.method == AnimMethod::StopCustom) a->Stop(action.layerInt);
        if (action.method != AnimMethod::PlayCustom || action.clip2D.empty()) return;
        // A Once state is shown at its end (time 1). Loop and PingPong have no end, so they start
        // from 0 and play on.
        a->Play(action.clip2D, action.layerInt, action.wrapMode2D == WrapMode2D::Once ? 1.0f : 0.0f);
    }
};

// Picks the field that the chosen engine reads: methodAnimator for StateMachine, method for all
// other settings, Custom included.
bool UsesBlendShape(const ActionAnim& a) {
    return a.animationEngine == AnimationEngine::StateMachine ? a.methodAnimator == AnimMethodAnimator::BlendShape
                                                               : a.method == AnimMethod::BlendShape;
}

// Judged by the setting alone, so Custom does not count as 2D whatever class it names.
bool Is2D(AnimationEngine e) {
    return e == AnimationEngine::SpritesNative || e == AnimationEngine::SpritesNativeComplex ||
           e == AnimationEngine::SpritesToolkit;
}

}  // namespace

// ---- engines ----

void AnimEngine::RegisterClass(std::string name, Factory make) { Classes()[std::move(name)] = std::move(make); }

std::shared_ptr<AnimEngine> AnimEngine::Create(std::string_view className) {
    const auto& classes = Classes();
    const auto it = classes.find(className);
    // The factory runs at each successful lookup, so every call gives a new engine.
    return it == classes.end() ? nullptr : it->second();
}

// ---- Animate ----

ActionAnim::ActionAnim() {
    category = ActionCategory::Object;
    title = "Animate";
}

// The result must match a key of the engine table. For example, the StateMachine setting gives
// "AnimEngine_StateMachine", while Custom uses its own text with no prefix added.
std::string ActionAnim::EngineClassName() const {
    if (animationEngine == AnimationEngine::Custom) return customClassName;
    return "AnimEngine_" + std::string(EngineName(animationEngine));
}

void ActionAnim::ResetAnimationEngine() {
    const std::string name = EngineClassName();
    if (name.empty()) return;
    // Keeping an engine of the right class saves making a new one on each AssignValues.
    if (animEngine && animEngine->ClassName() == name) return;
    // The engine is replaced only when a new one was made, so this method never turns a set
    // animEngine into null.
    if (std::shared_ptr<AnimEngine> made = AnimEngine::Create(name)) animEngine = std::move(made);
}

void ActionAnim::AssignValues(ParameterList* parameters) {
    // This has to come first, because the engine chosen here resolves the animator and the shape
    // below.
    ResetAnimationEngine();
    parameterName = AssignString(parameters, parameterNameID, parameterName);
    clip2D = AssignString(parameters, clip2DParameterID, clip2D);
    if (animEngine) animEngine->ActionAnimAssignValues(*this, parameters);
    // Runs after the engine's own assignment, which also writes runtimeShapeObject; in the other
    // order the player's shape would be overwritten.
    if (isPlayer && UsesBlendShape(*this)) {
        Player* player = ViriZeredoz::player();
        engine::Shapeable* shape = player ? player->GetComponent<engine::Shapeable>() : nullptr;
        // Null is stored on purpose of this order too: without a shape on the player, StartShape
        // does nothing, and the object found by the engine is not moved in the player's place.
        runtimeShapeObject = shape;
        if (!shape) KelvDebug::LogWarning("Cannot BlendShape Player since cannot find Shapeable script on Player.");
    }
}

float ActionAnim::Run() {
    // Null until AssignValues has made an engine, and still null when the settings name no
    // registered class.
    if (!animEngine) {
        KelvDebug::LogError("Could not create animation engine!");
        return 0;
    }
    return animEngine->ActionAnimRun(*this);
}

// Without an engine a skip does nothing and logs nothing, unlike Run.
void ActionAnim::Skip() {
    if (animEngine) animEngine->ActionAnimSkip(*this);
}

void RegisterAnimationActions() {
    // Each key must equal what ClassName returns for the object made. If they differed,
    // ResetAnimationEngine would build a new engine on every AssignValues.
    AnimEngine::RegisterClass("AnimEngine_StateMachine", [] { return std::make_shared<AnimEngine_StateMachine>(); });
    AnimEngine::RegisterClass("AnimEngine_SpritesNative",
                              [] { return std::make_shared<AnimEngine_SpritesNative>("AnimEngine_SpritesNative"); });
    AnimEngine::RegisterClass("AnimEngine_SpritesNativeComplex", [] {
        return std::make_shared<AnimEngine_SpritesNative>("AnimEngine_SpritesNativeComplex");
    });
    AnimEngine::RegisterClass("AnimEngine_Legacy", [] { return std::make_shared<AnimEngine_Legacy>(); });
    AnimEngine::RegisterClass("AnimEngine_SpritesToolkit", [] { return std::make_shared<AnimEngine_SpritesToolkit>(); });
    RegisterAction<ActionAnim>("ActionAnim")
        .Summary("Animate: plays an animator state (optionally waiting until it has played through), or sets an "
                 "animator parameter.")
        .Rule([](const ActionAnim& a, engine::loader::Checker& check) {
            // Makes an engine only to learn whether the name is registered, and drops it at once.
            // The problem is reported on the field that the name came from.
            if (!AnimEngine::Create(a.EngineClassName())) {
                check.Problem(a.animationEngine == AnimationEngine::Custom ? "customClassName" : "animationEngine",
                              "no animation engine \"" + a.EngineClassName() +
                                  "\" (expected Legacy 0, SpritesToolkit 1, SpritesNative 2, StateMachine 3, "
                                  "SpritesNativeComplex 4, or Custom 5 with a known class)");
                // The checks below depend on which engine is used, so they are left out when there
                // is none.
                return;
            }
            // A negative parameterID means that the object does not come from a parameter, so its
            // constantID is checked instead.
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            const bool plays = a.animationEngine == AnimationEngine::StateMachine
                                   ? a.methodAnimator == AnimMethodAnimator::PlayCustom
                                   : a.method == AnimMethod::PlayCustom;
            // An empty name is accepted when a parameter is to supply it at run time.
            if (plays && a.clip2DParameterID < 0 && a.clip2D.empty())
                check.Problem("clip2D", "expected the name of the state to play");
            if (a.animationEngine == AnimationEngine::StateMachine &&
                a.methodAnimator == AnimMethodAnimator::ChangeParameterValue && a.parameterNameID < 0 &&
                a.parameterName.empty())
                check.Problem("parameterName", "expected the name of the animator parameter to set");
            // The else below keeps a 2D engine from also being told about its shapeKey, which
            // would not help as long as the method itself is refused.
            if (UsesBlendShape(a) && Is2D(a.animationEngine))
                check.Problem("method", "blend shapes are not available for 2D animation (expected PlayCustom 0 or "
                                        "StopCustom 1)");
            else if (UsesBlendShape(a) && a.shapeKey < 0)
                check.Problem("shapeKey", "expected the ID of a blend-shape key, from 0");
            if (a.layerInt < 0) check.Problem("layerInt", "expected an animator layer, from 0");
        });
}

}  // namespace Kelv
