/*
 * Starts camera effects on the main camera, which is looked up afresh in each call. AssignValues
 * settles the target and the times, Run starts the effect, and Skip brings about its end state
 * with a time of 0. Where an effect is waited for, Run works in two passes: the first sets
 * isRunning and returns the seconds to wait, the second finds the flag set, clears it and returns
 * 0. The flag must therefore be clear whenever Run returns 0, or the next start would be taken for
 * the end of a wait.
 */
#include "actions/CameraActions.h"

#include "actions/ActionRegistration.h"
#include "camera/GameCamera2D.h"
#include "camera/_Camera.h"
#include "core/ViriZeredoz.h"
#include "engine/media/Texture.h"

namespace Kelv {

// ---- Switch ----

ActionCamera::ActionCamera() {
    category = ActionCategory::Camera;
    title = "Switch";
    description =
        "Moves the MainCamera to the position, rotation and field of view of a specified GameCamera. Can be "
        "instantaneous or transition over time.";
}

// The resolved time overwrites the setting itself, so Run reads a single field; the camera
// resolves into runtimeLinkedCamera and leaves the design reference alone.
void ActionCamera::AssignValues(ParameterList* parameters) {
    runtimeLinkedCamera = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get());
    transitionTime = AssignFloat(parameters, transitionTimeParameterID, transitionTime);
}

// With returnToLast the linked camera is ignored and the last gameplay camera is asked for at the
// moment of the call. The result may be null, which both callers test.
_Camera* ActionCamera::Target(MainCamera& mainCamera) const {
    return returnToLast ? mainCamera.GetLastGameplayCamera() : runtimeLinkedCamera.Get();
}

float ActionCamera::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return 0;
    _Camera* target = Target(*mainCamera);
    // Tested before isRunning is set, so a run with nothing to do leaves no wait behind.
    if (!target || target == mainCamera->attachedCamera.Get()) return 0;
    isRunning = true;
    mainCamera->SetGameCamera(target, transitionTime, moveMethod, &timeCurve, retainPreviousSpeed, true);
    // A transitionTime of 2 with willWait returns 2 and keeps the flag for the second pass;
    // without willWait, or with a time of 0, the flag is cleared again below and the list goes
    // straight on.
    if (willWait && transitionTime > 0) return transitionTime;
    isRunning = false;
    return 0;
}

void ActionCamera::Skip() {
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return;
    // Unlike Run, a target that is already attached is not passed over: a skip in the middle of a
    // transition must still issue the switch with time 0.
    if (_Camera* target = Target(*mainCamera))
        mainCamera->SetGameCamera(target, 0, moveMethod, &timeCurve, false, true);
}

// ---- Crossfade ----

ActionCameraCrossfade::ActionCameraCrossfade() {
    category = ActionCategory::Camera;
    title = "Crossfade";
}

void ActionCameraCrossfade::AssignValues(ParameterList* parameters) {
    runtimeLinkedCamera = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get());
    transitionTime = AssignFloat(parameters, transitionTimeParameterID, transitionTime);
    // The last gameplay camera is fixed here and not in Run, so Run and Skip share one target. It
    // replaces the linked camera even when it is null, in which case both do nothing.
    if (returnToLast) {
        if (MainCamera* mainCamera = ViriZeredoz::mainCamera())
            runtimeLinkedCamera = mainCamera->GetLastGameplayCamera();
    }
}

float ActionCameraCrossfade::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    _Camera* target = runtimeLinkedCamera.Get();
    if (!mainCamera || !target || target == mainCamera->attachedCamera.Get()) return 0;
    // The target is put in its place before the crossfade begins, so the new picture is not taken
    // from a camera still on its way.
    target->MoveCameraInstant();
    mainCamera->Crossfade(transitionTime, target);
    if (transitionTime > 0 && willWait) {
        isRunning = true;
        return transitionTime;
    }
    return 0;
}

// Ends in a plain switch of zero length. A crossfade has no move method or curve of its own, hence
// Linear and null.
void ActionCameraCrossfade::Skip() {
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    _Camera* target = runtimeLinkedCamera.Get();
    if (!mainCamera || !target) return;
    target->MoveCameraInstant();
    mainCamera->SetGameCamera(target, 0, MoveMethod::Linear, nullptr, false, true);
}

// ---- Fade ----

ActionFade::ActionFade() {
    category = ActionCategory::Camera;
    title = "Fade";
    description =
        "Fades the camera in or out. The fade speed can be adjusted, as can the overlay texture – this is black by "
        "default.";
}

void ActionFade::AssignValues(ParameterList* parameters) {
    fadeSpeed = AssignFloat(parameters, fadeSpeedParameterID, fadeSpeed);
    tempTexture = AssignObject<engine::Texture>(parameters, tempTextureParameterID, tempTexture);
}

// Shared by Run, which passes fadeSpeed, and Skip, which passes 0. A crossfade under way is
// stopped first so that the two effects do not overlap. isInstant turns any time into 0 and, for a
// fade in, also forces completion whatever forceCompleteTransition says.
void ActionFade::RunSelf(MainCamera* mainCam, float time) {
    if (!mainCam) return;
    if (mainCam->isCrossfading) mainCam->StopCrossfade();
    if (fadeType == FadeType::fadeOut) {
        // tempTexture counts only with setTexture; otherwise null is passed even if a texture is
        // assigned.
        mainCam->FadeOut(isInstant ? 0 : time, setTexture ? tempTexture : nullptr, forceCompleteTransition);
    } else {
        mainCam->FadeIn(isInstant ? 0 : time, isInstant ? true : forceCompleteTransition);
    }
}

float ActionFade::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return 0;
    RunSelf(mainCamera, fadeSpeed);
    // fadeSpeed is a duration, not a rate: 0.5 fades for half a second and waits equally long.
    if (willWait && !isInstant && fadeSpeed > 0) {
        isRunning = true;
        return fadeSpeed;
    }
    return 0;
}

// The pointer goes in untested because RunSelf returns on null.
void ActionFade::Skip() { RunSelf(ViriZeredoz::mainCamera(), 0); }

// ---- Shake ----

ActionCameraShake::ActionCameraShake() {
    category = ActionCategory::Camera;
    title = "Shake";
    description =
        "Causes the camera to shake, giving an earthquake screen effect. The method of shaking, i.e. moving or "
        "rotating, depends on the type of camera the Main Camera is linked to.";
}

void ActionCameraShake::AssignValues(ParameterList* parameters) {
    shakeIntensity = AssignInteger(parameters, shakeIntensityParameterID, shakeIntensity);
    duration = AssignFloat(parameters, durationParameterID, duration);
}

void ActionCameraShake::DoShake(MainCamera& mainCam, float intensity, float shakeDuration) const {
    // A 2D follow camera moves in smaller world units, so it shakes twice as hard per point.
    const bool followCamera2D = dynamic_cast<const GameCamera2D*>(mainCam.attachedCamera.Get()) != nullptr;
    // An intensity of 10 becomes about 0.30 with a 2D follow camera and about 0.15 otherwise. With
    // no camera attached the cast yields null, so the divisor is 67.
    mainCam.Shake(intensity / (followCamera2D ? 33.0f : 67.0f), shakeDuration, cameraShakeEffect);
}

float ActionCameraShake::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return 0;
    DoShake(*mainCamera, static_cast<float>(shakeIntensity), duration);
    if (willWait && duration > 0) {
        isRunning = true;
        return duration;
    }
    return 0;
}

void ActionCameraShake::Skip() {
    // Zero strength and zero length replace the shake in progress instead of adding a new one.
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) DoShake(*mainCamera, 0, 0);
}

void RegisterCameraActions() {
    RegisterAction<ActionCamera>("ActionCamera").Summary("Switch camera: makes a game camera the main camera's, at once or over a transition.");
    RegisterAction<ActionCameraCrossfade>("ActionCameraCrossfade").Summary("Cross-fade camera: cross-fades the view to a game camera.");
    RegisterAction<ActionFade>("ActionFade").Summary("Fade: fades the screen out or in over a time.");
    RegisterAction<ActionCameraShake>("ActionCameraShake").Summary("Shake camera: shakes the view for a time at a strength.");
}

}  // namespace Kelv
