#pragma once
// "Animate": makes an object's animator play a state, change a parameter, or move a blend
// shape, optionally waiting until the state has played through once.
//
// The work is done by an animation engine object, created by class name ("AnimEngine_" + the
// engine's name, or customClassName for Custom) from a table of engine classes, and kept with
// the action until its setting names another class. Every engine drives the engine's Animator
// (states by name) and Shapeable (blend shapes):
// - StateMachine: parameters, states (cross-faded over fadeTime on layerInt), blend shapes.
// - SpritesNative and SpritesNativeComplex: states of 2D sprites (cross-faded); a skip shows the
//   state near its end. The complex engine differs only for characters, which have none here.
// - Legacy: PlayCustom cross-fades into the state clip2D, StopCustom stops the layer, BlendShape
//   moves a key. playMode Loop never ends, so a waiting Loop does not wait.
// - SpritesToolkit: plays clip2D on the animator of _anim2D (else the animator) from its start;
//   only wrapMode2D Once can be waited for (Loop and PingPong never end); StopCustom stops.
// A Custom engine names a class of the table; an empty or unknown name logs "Could not create
// animation engine!".
//
// A waiting state ends on the first check at or after its normalized time 1. It ends at once
// when it can never get there: the cross-fade was refused (unknown state or layer), the animator
// is disabled, inactive or gone, or the state's speed is 0. A waiting blend shape waits
// fadeTime; a refused key (no such ID) ends at once. Blend shapes of 2D engines are refused with
// "BlendShapes not available for 2D animation.".
//
// The action's fields written at run time (runtimeAnimator, parameterName and clip2D from
// parameters, the engine) stay with the action, which an asset shares between its copies; the
// animator is a weak handle.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/media/Animator.h"
#include "engine/media/Shapeable.h"

namespace Kelv {

enum class WrapMode2D : int { Once = 0, Loop = 1, PingPong = 2 };
BOOST_DESCRIBE_ENUM(WrapMode2D, Once, Loop, PingPong)
enum class AnimMethodAnimator : int { ChangeParameterValue = 0, PlayCustom = 1, BlendShape = 2 };
BOOST_DESCRIBE_ENUM(AnimMethodAnimator, ChangeParameterValue, PlayCustom, BlendShape)
enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
BOOST_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)
enum class AnimMethod : int { PlayCustom = 0, StopCustom = 1, BlendShape = 2 };
BOOST_DESCRIBE_ENUM(AnimMethod, PlayCustom, StopCustom, BlendShape)
enum class AnimPlayMode : int { PlayOnce = 0, PlayOnceAndClamp = 1, Loop = 2 };
BOOST_DESCRIBE_ENUM(AnimPlayMode, PlayOnce, PlayOnceAndClamp, Loop)
enum class AnimationEngine : int {
    Legacy = 0,
    SpritesToolkit = 1,
    SpritesNative = 2,
    StateMachine = 3,
    SpritesNativeComplex = 4,
    Custom = 5
};
BOOST_DESCRIBE_ENUM(AnimationEngine, Legacy, SpritesToolkit, SpritesNative, StateMachine, SpritesNativeComplex, Custom)

class ActionAnim;

// An animation engine, as far as the animate action uses it.
class AnimEngine {
public:
    virtual ~AnimEngine() = default;
    virtual std::string_view ClassName() const = 0;
    virtual void ActionAnimAssignValues(ActionAnim& action, ParameterList* parameters) = 0;
    virtual float ActionAnimRun(ActionAnim& action) = 0;
    virtual void ActionAnimSkip(ActionAnim& action) = 0;

    // A new engine of the named class; null for a name no class has.
    static std::shared_ptr<AnimEngine> Create(std::string_view className);
    // Adds an engine class (a later one of the same name replaces it).
    static void RegisterClass(std::string name, std::function<std::shared_ptr<AnimEngine>()> make);
};

class ActionAnim : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    float fadeTime = 0;
    engine::Ref<engine::GameObject> _anim2D;
    engine::Ref<engine::GameObject> runtimeAnim2D;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> runtimeAnimator;
    std::string clip2D;
    int clip2DParameterID = -1;
    WrapMode2D wrapMode2D = WrapMode2D::Once;
    int layerInt = 0;
    engine::Ref<engine::Shapeable> shapeObject;
    engine::Ref<engine::Shapeable> runtimeShapeObject;
    int shapeKey = 0;
    float shapeValue = 0;
    bool isPlayer = false;
    AnimMethodAnimator methodAnimator = AnimMethodAnimator::ChangeParameterValue;
    AnimatorParameterType animatorParameterType = AnimatorParameterType::Float;
    std::string parameterName;
    int parameterNameID = -1;
    float parameterValue = 0;
    int parameterValueParameterID = -1;
    AnimMethod method = AnimMethod::PlayCustom;
    AnimPlayMode playMode = AnimPlayMode::PlayOnce;
    AnimationEngine animationEngine = AnimationEngine::Legacy;
    std::string customClassName;
    // Shared by copies of the action, as the rest of its run state.
    std::shared_ptr<AnimEngine> animEngine;

    ActionAnim();
    KELV_ACTION_CLONE(ActionAnim)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    // Makes animEngine an engine of the class the settings name (kept when it already is one).
    void ResetAnimationEngine();
    // The class the settings name (empty for Custom without a name).
    std::string EngineClassName() const;

    BOOST_DESCRIBE_CLASS(ActionAnim, (Action),
                         (parameterID, constantID, fadeTime, _anim2D, animator, clip2D, clip2DParameterID, wrapMode2D, layerInt,
                          shapeObject, shapeKey, shapeValue, isPlayer, methodAnimator, animatorParameterType,
                          parameterName, parameterNameID, parameterValue, parameterValueParameterID, method, playMode,
                          animationEngine, customClassName),
                         (), ())
};

// Registers "Animate" and the engine classes. Idempotent.
void RegisterAnimationActions();

}  // namespace Kelv
