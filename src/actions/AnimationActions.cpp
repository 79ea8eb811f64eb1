#include "actions/AnimationActions.h"

#include <map>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "engine/loader/Checker.h"

namespace Kelv {

namespace {

using Factory = std::function<std::shared_ptr<AnimEngine>()>;

std::map<std::string, Factory, std::less<>>& Classes() {
    static std::map<std::string, Factory, std::less<>> classes;
    return classes;
}

std::string_view EngineName(AnimationEngine e) {
    switch (e) {
        case AnimationEngine::Legacy: return "Legacy";
        case AnimationEngine::SpritesToolkit: return "SpritesToolkit";
        case AnimationEngine::SpritesNative: return "SpritesNative";
        case AnimationEngine::StateMachine: return "StateMachine";
        case AnimationEngine::SpritesNativeComplex: return "SpritesNativeComplex";
        case AnimationEngine::Custom: return "Custom";
    }
    return "Legacy";
}

// Whether a state put on `layer` can ever reach the end of its first play.
bool WillPlayThrough(const engine::Animator& a, int layer) {
    return a.CanPlay() && a.IsLayerValid(layer) && a.StateSpeed(layer) > 0;
}

// The wait of a PlayCustom after its first call: until the state has played through once.
float WaitForState(ActionAnim& action) {
    engine::Animator* a = action.runtimeAnimator.Get();
    if (a && WillPlayThrough(*a, action.layerInt) && a->NormalizedTime(action.layerInt) < 1) {
        return Action::defaultPauseTime;
    }
    action.isRunning = false;
    return 0;
}

// The first call of a PlayCustom: cross-fade, then wait when asked and the state can end.
float StartState(ActionAnim& action) {
    engine::Animator* a = action.runtimeAnimator.Get();
    if (!a || action.clip2D.empty()) return 0;
    const bool accepted = a->CrossFade(action.clip2D, action.fadeTime, action.layerInt);
    if (!action.willWait || !accepted || !WillPlayThrough(*a, action.layerInt)) {
        action.isRunning = false;
        return 0;
    }
    action.isRunning = true;
    return Action::defaultPauseTime;
}

float BlendShapeUnavailable() {
    KelvDebug::NotAvailableYet("Blend shapes (the Shapeable component)");
    return 0;
}

class AnimEngine_StateMachine final : public AnimEngine {
public:
    std::string_view ClassName() const override { return "AnimEngine_StateMachine"; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnimator =
            Action::AssignFile<engine::Animator>(parameters, action.parameterID, action.constantID, action.animator.Get());
        action.runtimeShapeObject =
            Action::AssignFile(parameters, action.parameterID, action.constantID, action.shapeObject.Get());
        if (action.methodAnimator != AnimMethodAnimator::ChangeParameterValue) return;
        switch (action.animatorParameterType) {
            case AnimatorParameterType::Float:
                action.parameterValue =
                    Action::AssignFloat(parameters, action.parameterValueParameterID, action.parameterValue);
                break;
            case AnimatorParameterType::Int:
                action.parameterValue = static_cast<float>(Action::AssignInteger(
                    parameters, action.parameterValueParameterID, static_cast<int>(action.parameterValue)));
                break;
            case AnimatorParameterType::Bool: {
                const BoolValue authored = action.parameterValue > 0 ? BoolValue::True : BoolValue::False;
                const BoolValue v = Action::AssignBoolean(parameters, action.parameterValueParameterID, authored);
                action.parameterValue = v == BoolValue::True ? 1.0f : 0.0f;
                break;
            }
            case AnimatorParameterType::Trigger: break;
        }
    }

    float ActionAnimRun(ActionAnim& action) override { return Process(action, false); }
    void ActionAnimSkip(ActionAnim& action) override {
        if (action.methodAnimator == AnimMethodAnimator::BlendShape) {
            BlendShapeUnavailable();
            return;
        }
        Process(action, true);
    }

private:
    static float Process(ActionAnim& action, bool skipping) {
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
            case AnimMethodAnimator::BlendShape: return BlendShapeUnavailable();
        }
        return 0;
    }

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

class AnimEngine_SpritesNative final : public AnimEngine {
public:
    std::string_view ClassName() const override { return "AnimEngine_SpritesNative"; }

    void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) override {
        action.runtimeAnimator =
            Action::AssignFile<engine::Animator>(parameters, action.parameterID, action.constantID, action.animator.Get());
    }

    float ActionAnimRun(ActionAnim& action) override {
        if (action.isRunning) return WaitForState(action);
        engine::Animator* a = action.runtimeAnimator.Get();
        if (!a || action.clip2D.empty()) return 0;
        switch (action.method) {
            case AnimMethod::PlayCustom: return StartState(action);
            case AnimMethod::BlendShape:
                KelvDebug::LogWarning("BlendShapes not available for 2D animation.", &a->gameObject());
                return 0;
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
};

}  // namespace

// ---- engines ----

void AnimEngine::RegisterClass(std::string name, Factory make) { Classes()[std::move(name)] = std::move(make); }

std::shared_ptr<AnimEngine> AnimEngine::Create(std::string_view className) {
    const auto& classes = Classes();
    const auto it = classes.find(className);
    return it == classes.end() ? nullptr : it->second();
}

// ---- Animate ----

ActionAnim::ActionAnim() {
    category = ActionCategory::Object;
    title = "Animate";
}

std::string ActionAnim::EngineClassName() const {
    if (animationEngine == AnimationEngine::Custom) return customClassName;
    return "AnimEngine_" + std::string(EngineName(animationEngine));
}

void ActionAnim::ResetAnimationEngine() {
    const std::string name = EngineClassName();
    if (name.empty()) return;
    if (animEngine && animEngine->ClassName() == name) return;
    if (std::shared_ptr<AnimEngine> made = AnimEngine::Create(name)) animEngine = std::move(made);
}

void ActionAnim::AssignValues(ParameterList* parameters) {
    ResetAnimationEngine();
    parameterName = AssignString(parameters, parameterNameID, parameterName);
    clip2D = AssignString(parameters, clip2DParameterID, clip2D);
    if (animEngine) animEngine->ActionAnimAssignValues(*this, parameters);
}

float ActionAnim::Run() {
    if (!animEngine) {
        KelvDebug::LogError("Could not create animation engine!");
        return 0;
    }
    return animEngine->ActionAnimRun(*this);
}

void ActionAnim::Skip() {
    if (animEngine) animEngine->ActionAnimSkip(*this);
}

void RegisterAnimationActions() {
    AnimEngine::RegisterClass("AnimEngine_StateMachine", [] { return std::make_shared<AnimEngine_StateMachine>(); });
    AnimEngine::RegisterClass("AnimEngine_SpritesNative", [] { return std::make_shared<AnimEngine_SpritesNative>(); });
    RegisterAction<ActionAnim>("ActionAnim")
        .Summary("Animate: plays an animator state (optionally waiting until it has played through), or sets an "
                 "animator parameter.")
        .Rule([](const ActionAnim& a, engine::loader::Checker& check) {
            if (!AnimEngine::Create(a.EngineClassName())) {
                check.Problem("animationEngine", "no animation engine \"" + a.EngineClassName() +
                                                     "\" (expected StateMachine 3 or SpritesNative 2)");
                return;
            }
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            const bool plays = a.animationEngine == AnimationEngine::SpritesNative
                                   ? a.method == AnimMethod::PlayCustom
                                   : a.methodAnimator == AnimMethodAnimator::PlayCustom;
            if (plays && a.clip2DParameterID < 0 && a.clip2D.empty())
                check.Problem("clip2D", "expected the name of the state to play");
            if (a.animationEngine == AnimationEngine::StateMachine &&
                a.methodAnimator == AnimMethodAnimator::ChangeParameterValue && a.parameterNameID < 0 &&
                a.parameterName.empty())
                check.Problem("parameterName", "expected the name of the animator parameter to set");
            if (a.layerInt < 0) check.Problem("layerInt", "expected an animator layer, from 0");
        });
}

}  // namespace Kelv
