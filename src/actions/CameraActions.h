#pragma once
// The camera actions: switch the main camera to a game camera (at once or over a transition),
// cross-fade to one, fade the screen out or in, and shake the view. Without a main camera each
// is a no-op that does not wait.
//
// A switch or cross-fade to the camera already attached does nothing and does not wait. Shake
// intensities are whole numbers in design data and are scaled down as floats for the main
// camera (÷ 33 for a 2D follow camera, ÷ 67 otherwise), so small intensities still shake.

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "camera/MainCamera.h"
#include "engine/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "motion/MoveMethod.h"

namespace engine {
class Texture;
}

namespace Kelv {

class _Camera;

// "Switch": attaches a game camera (or the last gameplay camera), waiting for the transition.
class ActionCamera : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<_Camera> linkedCamera;
    engine::Ref<_Camera> runtimeLinkedCamera;
    float transitionTime = 0;
    int transitionTimeParameterID = -1;
    engine::AnimationCurve timeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    MoveMethod moveMethod = MoveMethod::Linear;
    bool returnToLast = false;
    bool retainPreviousSpeed = false;

    ActionCamera();
    KELV_ACTION_CLONE(ActionCamera)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionCamera, (Action),
                         (constantID, parameterID, linkedCamera, transitionTime, transitionTimeParameterID, timeCurve,
                          moveMethod, returnToLast, retainPreviousSpeed),
                         (), ())

private:
    _Camera* Target(MainCamera& mainCamera) const;
};

// "Crossfade": attaches a game camera at once while the old picture fades away over it.
class ActionCameraCrossfade : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<_Camera> linkedCamera;
    engine::Ref<_Camera> runtimeLinkedCamera;
    float transitionTime = 0;
    int transitionTimeParameterID = -1;
    bool returnToLast = false;

    ActionCameraCrossfade();
    KELV_ACTION_CLONE(ActionCameraCrossfade)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionCameraCrossfade, (Action),
                         (parameterID, constantID, linkedCamera, transitionTime, transitionTimeParameterID,
                          returnToLast),
                         (), ())
};

// "Fade": fades the screen out (covering it) or in (clearing it).
class ActionFade : public Action {
public:
    FadeType fadeType = FadeType::fadeIn;
    bool isInstant = false;
    float fadeSpeed = 0.5f;
    int fadeSpeedParameterID = -1;
    bool setTexture = false;
    engine::Texture* tempTexture = nullptr;
    int tempTextureParameterID = -1;
    bool forceCompleteTransition = true;

    ActionFade();
    KELV_ACTION_CLONE(ActionFade)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionFade, (Action),
                         (fadeType, isInstant, fadeSpeed, fadeSpeedParameterID, setTexture, tempTexture,
                          tempTextureParameterID, forceCompleteTransition),
                         (), ())

private:
    void RunSelf(MainCamera* mainCam, float time);
};

// "Shake": an earthquake effect of the view.
class ActionCameraShake : public Action {
public:
    int shakeIntensity = 1;
    int shakeIntensityParameterID = -1;
    float duration = 1;
    int durationParameterID = -1;
    CameraShakeEffect cameraShakeEffect = CameraShakeEffect::TranslateAndRotate;

    ActionCameraShake();
    KELV_ACTION_CLONE(ActionCameraShake)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionCameraShake, (Action),
                         (shakeIntensity, shakeIntensityParameterID, duration, durationParameterID, cameraShakeEffect),
                         (), ())

private:
    void DoShake(MainCamera& mainCam, float intensity, float shakeDuration) const;
};

// Registers the four actions for design data. Idempotent.
void RegisterCameraActions();

}  // namespace Kelv
