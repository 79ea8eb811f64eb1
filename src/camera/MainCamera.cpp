/*
 * Composes the view the player sees and the overlays drawn on top of it. SetGameCamera chooses a
 * game camera, and each _LateUpdate samples it into a GameCameraData, blends that with the old
 * view during a transition, applies it, and adds the shake last. Fades and cross-fades share one
 * alpha and one timer, which _LateUpdate advances and DrawCameraFade draws. SaveData and LoadData
 * cut a transition short where the attached camera can be sampled. The aspect-ratio code keeps the
 * border size that the camera rect, the bars and the menu limits all rely on.
 */
#include "camera/MainCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "camera/BackgroundCamera.h"
#include "camera/_Camera.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/DrawList.h"
#include "engine/media/Screen.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture.h"
#include "menus/PlayerMenus.h"
#include "save/PlayerData.h"
#include "save/Serializer.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// ---- views ----

MainCamera::GameCameraData MainCamera::GameCameraData::CreateMix(const GameCameraData& other, float w,
                                                                 bool linearRotation) const {
    // Weights outside 0 to 1 give one of the two views unmixed, including its flags.
    if (w <= 0) return *this;
    if (w >= 1) return other;
    GameCameraData mix;
    // Flags cannot be blended, so the target's apply from the first mixed frame on, and only the
    // numbers glide.
    mix.is2D = other.is2D;
    mix.isOrthographic = other.isOrthographic;
    mix.usePhysicalProperties = other.usePhysicalProperties;
    mix.perspectiveOffset = other.is2D ? Vector2::Lerp(perspectiveOffset, other.perspectiveOffset, w) : Vector2::zero();
    mix.position = Vector3::Lerp(position, other.position, w);
    mix.rotation =
        linearRotation ? Quaternion::Lerp(rotation, other.rotation, w) : Quaternion::Slerp(rotation, other.rotation, w);
    mix.fieldOfView = engine::Mathf::Lerp(fieldOfView, other.fieldOfView, w);
    mix.orthographicSize = engine::Mathf::Lerp(orthographicSize, other.orthographicSize, w);
    mix.focalDistance = engine::Mathf::Lerp(focalDistance, other.focalDistance, w);
    mix.sensorSize = Vector2::Lerp(sensorSize, other.sensorSize, w);
    mix.lensShift = Vector2::Lerp(lensShift, other.lensShift, w);
    return mix;
}

engine::Camera* MainCamera::GetCamera() { return GetComponent<engine::Camera>(); }

MainCamera::GameCameraData MainCamera::SampleCamera(_Camera* c) {
    GameCameraData d;
    const engine::Transform& t = c->transform();
    d.position = t.position();
    d.rotation = t.rotation();
    d.is2D = c->Is2D();
    const Vector2 o = c->CreateRotationOffset();
    // A game camera without its own camera component projects like this one.
    const engine::Camera* camera = c->GetCamera();
    if (!camera) camera = GetCamera();
    const bool orthographic = camera ? camera->orthographic : true;
    // The rotation offset acts in one of three ways. An orthographic 2D view slides by it and a
    // perspective 2D view adds it to its vanishing point further down. A 3D view turns by five
    // degrees per unit: (1, 0.5) gives a yaw of 5 and a pitch of -2.5.
    if (d.is2D && orthographic) d.position = d.position + Vector3(o.x, o.y, 0);
    if (!d.is2D) d.rotation = d.rotation * Quaternion::Euler(-5 * o.y, 5 * o.x, 0);
    if (camera) {
        d.isOrthographic = camera->orthographic;
        d.fieldOfView = camera->fieldOfView;
        d.orthographicSize = camera->orthographicSize;
    }
    d.focalDistance = c->focalDistance;
    if (d.is2D) {
        d.perspectiveOffset = c->GetPerspectiveOffset();
        if (!orthographic) d.perspectiveOffset = d.perspectiveOffset + o;
    }
    return d;
}

MainCamera::GameCameraData MainCamera::SampleSelf() {
    GameCameraData d;
    d.position = transform().position();
    d.rotation = transform().rotation();
    if (const engine::Camera* camera = GetCamera()) {
        d.isOrthographic = camera->orthographic;
        d.fieldOfView = camera->fieldOfView;
        d.orthographicSize = camera->orthographicSize;
    }
    d.focalDistance = focalDistance;
    return d;
}

void MainCamera::ResetProjection() {
    if (engine::Camera* camera = GetCamera()) camera->ResetProjectionMatrix();
}

void MainCamera::ApplyCameraData(const GameCameraData& d) {
    engine::Camera* camera = GetCamera();
    if (d.is2D) {
        perspectiveOffset = d.perspectiveOffset;
        // Only 2D views reset the projection here. For a change to a 3D camera, SetGameCamera has
        // already done it.
        ResetProjection();
    }
    transform().SetPosition(d.position);
    transform().SetRotation(d.rotation);
    shakeApplied = false;  // a fresh view carries no shake offset
    focalDistance = d.focalDistance;
    // The pose and focal distance above apply even when this object has no camera component.
    if (!camera) return;
    camera->orthographic = d.isOrthographic;
    camera->fieldOfView = d.fieldOfView;
    camera->orthographicSize = d.orthographicSize;
    if (d.is2D && !d.isOrthographic) camera->SetVanishingPoint(perspectiveOffset);
}

// ---- lifecycle ----

void MainCamera::OnAwake(bool hideWhileLoading) {
    gameObject().SetTag(engine::Camera::kMainCameraTag);
    // The argument can only raise the flag; false leaves the present setting alone.
    if (hideWhileLoading) hideSceneWhileLoading = true;
    const engine::Transform* parent = transform().parent();
    if (parent && parent->gameObject().GetName() != "_Cameras") {
        KelvDebug::LogWarning(
            "Note: The MainCamera is parented to an unknown object. Be careful when moving the parent, as it may "
            "cause mis-alignment when the MainCamera is attached to a GameCamera.",
            this);
    }
    if (SettingsManager* settings = ViriZeredoz::settingsManager(); settings && settings->forceAspectRatio) {
        // Must come before SetAspectRatio, which would otherwise measure a portrait screen
        // sideways: 1080 by 1920 would count as 1.78 instead of 0.56.
        settings->landscapeModeOnly = false;
        if (SetAspectRatio()) CreateBorderCamera();
        SetCameraRect();
    }
}

void MainCamera::OnStart() {
    ChooseFadeTexture();
    if (SceneChanger* changer = ViriZeredoz::sceneChanger(); changer && changer->textureOnTransition) {
        SetFadeTexture(changer->textureOnTransition);
    }
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    // With pause menus already on, the scene is shown at once. Otherwise it stays hidden for 0.1
    // seconds, and a pause requested meanwhile is carried out after that.
    if (menus && menus->ArePauseMenusOn()) {
        ShowScene();
        return;
    }
    Invoke("ShowScene", 0.1f, [this] {
        ShowScene();
        if (pauseWhenShown) {
            pauseWhenShown = false;
            // Passing false skips the waiting branch of PauseGame, so the request cannot queue
            // itself again.
            PauseGame(false);
        }
    });
}

void MainCamera::_LateUpdate() {
    if (const SettingsManager* settings = ViriZeredoz::settingsManager(); settings && settings->IsInLoadingScene()) {
        return;
    }
    AdvanceFade();

    _Camera* attached = attachedCamera.Get();
    const StateHandler* state = ViriZeredoz::stateHandler();
    // Only cameras seen during gameplay enter the history, so a cutscene's cameras do not displace
    // the ones GetLastGameplayCamera returns. Comparing with the latest entry keeps one camera
    // from filling both slots.
    if (state && state->IsInGameplay() && attached && attached != lastNavCamera.Get()) {
        lastNavCamera2 = lastNavCamera;
        lastNavCamera = attached;
    }

    bool viewApplied = false;
    if (attached) {
        if (mainCameraMode == MainCameraMode::NormalTransition) {
            UpdateCameraTransition();
        } else {
            currentFrameCameraData = SampleCamera(attached);
            hasFrameCameraData = true;
        }
        if (!timelineOverride && hasFrameCameraData) {
            ApplyCameraData(currentFrameCameraData);
            viewApplied = true;
        }
    }
    if (timelineOverride) viewApplied = true;  // the timeline applied its blend this frame
    // Without a fresh view the transform still holds last frame's shake. Taking it off first stops
    // the offsets from piling up frame after frame.
    if (shakeApplied && !viewApplied) {
        transform().SetPosition(unshakenPosition);
        transform().SetRotation(unshakenRotation);
    }
    shakeApplied = false;
    UpdateShake();
}

void MainCamera::UpdateCameraTransition() {
    if (!(transitionTimer > 0)) return;
    transitionTimer -= engine::Time::deltaTime();
    // The last mixed view stays in currentFrameCameraData for this frame; from the next one the
    // attached camera is sampled directly.
    if (transitionTimer <= 0) {
        mainCameraMode = MainCameraMode::NormalSnap;
        transitionDuration = transitionTimer = 0;
        transitionFromCamera.Reset();
        return;
    }
    const float t = transitionTimer / transitionDuration;
    // Sampling the old camera again lets the blend start from a camera that is still moving.
    // Otherwise it starts from the view frozen when the switch was made.
    if (retainPreviousSpeed) {
        if (_Camera* previous = previousAttachedCamera.Get()) oldCameraData = SampleCamera(previous);
    }
    const GameCameraData sample = SampleCamera(attachedCamera.Get());
    // The timer counts down, so t is the share left: 0.5 s of a 2 s transition gives t = 0.25 and
    // a progress of 0.75. The move method then shapes that progress.
    const float w = DodEduz::Interpolate(1 - t, moveMethod, &timeCurve);
    currentFrameCameraData = oldCameraData.CreateMix(sample, w, moveMethod == MoveMethod::Curved);
    hasFrameCameraData = true;
}

void MainCamera::UpdateShake() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (state && state->gameState() == GameState::Paused) return;
    // A negative intensity serves as a request to stop and goes through StopShaking, so the event
    // is sent.
    if (shakeIntensity < 0) {
        StopShaking();
        return;
    }
    if (!(shakeIntensity > 0)) return;
    engine::Random& random = engine::Random::Global();
    // TranslateAndRotate passes both this test and the next one. An intensity of 2 moves the
    // camera by at most 1 unit and turns it by up to 0.4 degrees on each axis.
    if (shakeEffect != CameraShakeEffect::Rotate) {
        const std::array<float, 3> p = random.InsideUnitSphere();
        shakePosition = Vector3(p[0], p[1], p[2]) * (shakeIntensity * 0.5f);
    }
    if (shakeEffect != CameraShakeEffect::Translate) {
        shakeRotation =
            Vector3(random.Range(-shakeIntensity, shakeIntensity), random.Range(-shakeIntensity, shakeIntensity),
                    random.Range(-shakeIntensity, shakeIntensity)) *
            0.2f;
    }
    // A shake of no length ends after this step instead of dividing by zero.
    const float factor =
        shakeDuration > 0 ? engine::Mathf::Clamp01((engine::Time::time() - shakeStartTime) / shakeDuration) : 1.0f;
    // The strength falls in a straight line from its starting value, so a shake of 2 is at 1
    // halfway through. This follows the use of the intensity above, so even a shake of no length
    // shows one step.
    shakeIntensity = engine::Mathf::Lerp(shakeStartIntensity, 0, factor);

    engine::Transform& t = transform();
    // Keeps the clean pose, which the next _LateUpdate restores if no view replaces it and
    // SaveData writes in place of the shaken one.
    unshakenPosition = t.position();
    unshakenRotation = t.rotation();
    shakeApplied = true;
    t.SetPosition(unshakenPosition + shakePosition);
    t.SetLocalEulerAngles(t.localEulerAngles() + shakeRotation);
}

// ---- attaching ----

void MainCamera::SetGameCamera(_Camera* newCamera, float transitionTime, MoveMethod _moveMethod,
                               const engine::AnimationCurve* _animationCurve, bool _retainPreviousSpeed,
                               bool snapCamera) {
    if (!newCamera) return;
    _Camera* oldCamera = attachedCamera.Get();
    // Sent before any field changes, so a listener that asks for the attached camera still finds
    // the old one.
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnSwitchCamera(oldCamera, newCamera, transitionTime);

    previousAttachedCamera = oldCamera;
    // If a transition is interrupted, the last frame's data is the mixed view, so the new blend
    // starts from what is on screen. It also carries no shake. The camera's own pose serves only
    // when no view has been sampled yet.
    oldCameraData = hasFrameCameraData ? currentFrameCameraData : SampleSelf();
    retainPreviousSpeed = _retainPreviousSpeed;
    mainCameraMode = MainCameraMode::NormalSnap;
    ResetProjection();
    // Switching to the camera already attached has no camera to leave. LimitVisibility reads this
    // field to keep both sides of a blend visible.
    if (transitionTime > 0 && oldCamera != newCamera) {
        transitionFromCamera = oldCamera;
    } else {
        transitionFromCamera.Reset();
    }
    attachedCamera = newCamera;

    engine::Camera* own = GetCamera();
    if (const engine::Camera* theirs = newCamera->GetCamera(); own && theirs && theirs != own) {
        // The clip planes change at once, even when the rest of the view is blended.
        own->nearClipPlane = theirs->nearClipPlane;
        own->farClipPlane = theirs->farClipPlane;
    }
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->LimitHotspotsToCamera(newCamera);

    if (transitionTime > 0) {
        moveMethod = _moveMethod;
        mainCameraMode = MainCameraMode::NormalTransition;
        // Both effects hide the same switch, so a timed transition drops the picture of a
        // cross-fade that is still running.
        if (isCrossfading) StopCrossfade();
        transitionDuration = transitionTimer = transitionTime;
        // A custom curve is copied, so the caller's need not outlive this call. A missing one is
        // replaced by a default curve.
        timeCurve =
            (_moveMethod == MoveMethod::CustomCurve && _animationCurve) ? *_animationCurve : engine::AnimationCurve();
        // A timed transition ends here, so snapCamera has no effect on it.
        return;
    }
    // The game camera has to jump to its target before SnapToAttached samples it, or the view
    // would start at its old place.
    if (snapCamera) newCamera->MoveCameraInstant();
    SnapToAttached();
}

void MainCamera::SnapToAttached() {
    _Camera* attached = attachedCamera.Get();
    // Without a camera component on the attached camera nothing changes, and a running transition
    // goes on.
    if (!attached || !attached->GetCamera()) return;
    mainCameraMode = MainCameraMode::NormalSnap;
    transitionTimer = transitionDuration = 0;
    transitionFromCamera.Reset();
    currentFrameCameraData = SampleCamera(attached);
    hasFrameCameraData = true;
    ApplyCameraData(currentFrameCameraData);
}

_Camera* MainCamera::GetLastGameplayCamera() {
    _Camera* last = lastNavCamera.Get();
    if (!last) {
        KelvDebug::LogWarning("Could not get the last gameplay camera - was it previously set?", this);
        return nullptr;
    }
    _Camera* beforeLast = lastNavCamera2.Get();
    // When the newest entry is the one on screen, the one before it is meant: after A and then B,
    // this gives A while B is attached and B while a cutscene camera is. With no older entry the
    // newest is returned even if it is attached.
    if (beforeLast && attachedCamera.Get() == last) return beforeLast;
    return last;
}

// ---- shake ----

void MainCamera::Shake(float _shakeIntensity, float _duration, CameraShakeEffect _shakeEffect) {
    shakePosition = Vector3::zero();
    shakeRotation = Vector3::zero();
    shakeEffect = _shakeEffect;
    shakeDuration = _duration;
    // The decay is worked out from this time in UpdateShake, so a new call replaces a running
    // shake instead of adding to it.
    shakeStartTime = engine::Time::time();
    shakeIntensity = shakeStartIntensity = _shakeIntensity;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnShakeCamera(_shakeIntensity, _duration);
}

void MainCamera::StopShaking() {
    shakeIntensity = 0;
    shakePosition = Vector3::zero();
    shakeRotation = Vector3::zero();
    // Sent even when nothing was shaking, so LoadData, and SaveData without a shake, raise it too.
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnShakeCamera(0, 0);
}

// ---- fades ----

void MainCamera::ChooseFadeTexture() { actualFadeTexture = tempFadeTexture ? tempFadeTexture : fadeTexture; }

// Passing null goes back to the ordinary fadeTexture.
void MainCamera::SetFadeTexture(engine::Texture* tex) {
    tempFadeTexture = tex;
    warnedNoFadeTexture = false;
    ChooseFadeTexture();
}

void MainCamera::ReleaseFadeTexture() {
    tempFadeTexture = nullptr;
    ChooseFadeTexture();
}

void MainCamera::FadeIn(float d, bool force) {
    ChooseFadeTexture();
    // Forcing starts from a full overlay whatever is on screen now.
    if (force) {
        if (d > 0) {
            fadeDuration = fadeTimer = d;
            alpha = 1;
            fadeType = FadeType::fadeIn;
            return;
        }
    } else if (d > 0 && alpha > 0) {
        fadeDuration = d;
        // Continues from the present alpha without a jump: at 0.4 with d = 2 the timer starts at
        // 0.8, and 0.8 / 2 is 0.4 again.
        fadeTimer = alpha * d;
        fadeType = FadeType::fadeIn;
        return;
    }
    alpha = 0;
    fadeDuration = fadeTimer = 0;
    fadeType = FadeType::fadeIn;
    // A cross-fade of no length ends here, so the next fade cannot show its stale picture.
    if (isCrossfading) StopCrossfade();
    ReleaseFadeTexture();
}

void MainCamera::FadeOut(float d, bool force) {
    ChooseFadeTexture();
    // A value just above 0 makes DrawCameraFade draw the overlay from the first frame.
    if (alpha <= 0) alpha = 0.01f;
    fadeType = FadeType::fadeOut;
    if (force) {
        if (d > 0) {
            alpha = 0.01f;
            fadeDuration = fadeTimer = d;
            return;
        }
    } else if (d > 0 && alpha < 1) {
        alpha = engine::Mathf::Clamp01(alpha);
        // Only the rest of the fade is run: at an alpha of 0.25 with d = 4, three seconds remain.
        fadeTimer = (1 - alpha) * d;
        fadeDuration = d;
        return;
    }
    alpha = 1;
    fadeDuration = fadeTimer = 0;
}

void MainCamera::FadeOut(float d, engine::Texture* tempTex, bool force) {
    // The texture must be set first, because the other overload picks the active texture as it
    // starts.
    if (tempTex) SetFadeTexture(tempTex);
    FadeOut(d, force);
}

bool MainCamera::isFading() const {
    // Judged by alpha and not by the timer, so a finished fade-out, with the screen fully covered,
    // does not count as fading.
    return (fadeType == FadeType::fadeOut && alpha < 1) || (fadeType == FadeType::fadeIn && alpha > 0);
}

void MainCamera::AdvanceFade() {
    if (!(fadeTimer > 0)) return;
    fadeTimer -= engine::Time::deltaTime();
    const float progress = fadeDuration > 0 ? fadeTimer / fadeDuration : 0;
    alpha = engine::Mathf::Clamp01(fadeType == FadeType::fadeOut ? 1 - progress : progress);
    if (fadeTimer > 0) return;
    fadeTimer = fadeDuration = 0;
    // Pins alpha to its exact end, since the last step rarely lands on zero. A cross-fade ends
    // together with its fade and gives up its picture.
    alpha = fadeType == FadeType::fadeIn ? 0 : 1;
    if (isCrossfading) StopCrossfade();
}

void MainCamera::StopCrossfade() {
    isCrossfading = false;
    alpha = 0;
    crossfadePicture.reset();
}

void MainCamera::Crossfade(float duration, _Camera* linkedCamera) {
    StopRoutine(crossfadeRoutine);
    // The camera travels as a Ref because the routine resumes later. If the camera is gone by
    // then, SetGameCamera returns at once and the picture fades over the unchanged view.
    crossfadeRoutine = StartRoutine(CrossfadeRoutine(duration, engine::Ref<_Camera>(linkedCamera)));
}

engine::Routine MainCamera::CrossfadeRoutine(float duration, engine::Ref<_Camera> linkedCamera) {
    // The screenshot needs a finished frame, still seen through the old camera, so the switch
    // waits until after it.
    co_await engine::EndOfFrame{};
    // The new picture replaces the old one before the old one is dropped.
    std::unique_ptr<engine::Texture> picture = engine::ScreenCapture::CaptureScreenshotAsTexture();
    crossfadePicture = std::move(picture);
    warnedNoCrossfade = false;
    mainCameraMode = MainCameraMode::NormalSnap;
    transitionDuration = transitionTimer = 0;
    isCrossfading = true;
    // The zero time matters: a timed switch would call StopCrossfade and discard the picture just
    // taken.
    SetGameCamera(linkedCamera.Get(), 0, MoveMethod::Linear, nullptr, false, true);
    // Covers the screen with the picture, and the fade-in then uncovers the new camera beneath it.
    FadeOut(0, true);
    FadeIn(duration, true);
}

void MainCamera::DrawCameraFade() {
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    // While the scene is hidden the texture is drawn at full strength, whatever alpha says.
    if (hideSceneWhileLoading && renderFading) {
        if (actualFadeTexture) engine::DrawList::AddOverlay(actualFadeTexture, screen, engine::Color::white());
        return;
    }
    if (!(alpha > 0)) {
        // A temporary texture lasts until its fade has cleared, after which the ordinary one
        // returns.
        if (tempFadeTexture && !isFading()) ReleaseFadeTexture();
        return;
    }
    // Handled before the renderFading test, so a cross-fade is drawn even with ordinary fades
    // switched off.
    if (isCrossfading) {
        if (crossfadePicture) {
            engine::DrawList::AddOverlay(crossfadePicture.get(), screen, engine::Color(1, 1, 1, alpha));
        } else if (!warnedNoCrossfade) {
            warnedNoCrossfade = true;
            KelvDebug::LogWarning("Cannot crossfade as the crossfade texture was not succesfully generated.", this);
        }
        return;
    }
    if (!renderFading) return;
    if (!actualFadeTexture) {
        // Once per texture change: the pass runs every frame.
        if (!warnedNoFadeTexture) {
            warnedNoFadeTexture = true;
            KelvDebug::LogWarning("Cannot fade camera as no fade texture has been assigned.", this);
        }
        return;
    }
    engine::DrawList::AddOverlay(actualFadeTexture, screen, engine::Color(1, 1, 1, alpha));
}

// ---- pausing ----

void MainCamera::PauseGame(bool canWait) {
    // Pausing now would freeze a scene nobody has seen yet, so the request is kept for the
    // callback in OnStart.
    if (hideSceneWhileLoading && canWait) {
        pauseWhenShown = true;
        return;
    }
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->gameState(GameState::Paused);
    if (SceneSettings* settings = ViriZeredoz::sceneSettings()) settings->PauseGame();
}

// Withdraws only a request that is still waiting; a game already paused stays paused.
void MainCamera::CancelPauseGame() { pauseWhenShown = false; }

void MainCamera::SetFirstPerson() {
    // First-person cameras are a feature of 3D games that this framework does not ship.
}

// ---- timeline control ----

void MainCamera::SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight, float _shakeIntensity) {
    if (!cam1 && !cam2) {
        ReleaseTimelineOverride();
        return;
    }
    timelineOverride = true;
    // A missing first camera is replaced by the main camera's own present view. A missing second
    // one repeats the first, which makes the weight irrelevant.
    const GameCameraData from = cam1 ? SampleCamera(cam1) : SampleSelf();
    const GameCameraData to = cam2 ? SampleCamera(cam2) : from;
    ApplyCameraData(from.CreateMix(to, cam2Weight, false));
    if (_shakeIntensity > 0) {
        // Re-armed every evaluated frame, so the decay of the shake step never takes hold.
        shakeEffect = CameraShakeEffect::TranslateAndRotate;
        shakeIntensity = shakeStartIntensity = _shakeIntensity * 0.2f;
        shakeStartTime = engine::Time::time();
        shakeDuration = 1;
    } else if (shakeIntensity > 0) {
        StopShaking();
    }
}

void MainCamera::ReleaseTimelineOverride() {
    // From the next _LateUpdate the attached camera supplies the view again. The shake is cleared
    // directly, without the event that StopShaking sends.
    timelineOverride = false;
    shakeIntensity = 0;
}

// ---- saving ----

void MainCamera::SaveData(PlayerData& playerData) {
    // Ends a running transition first, so the saved pose is the attached camera's and not a point
    // halfway between two.
    SnapToAttached();
    // An ID of 0 stands for no camera and remains when the attached one belongs to another scene.
    playerData.gameCamera = 0;
    if (_Camera* attached = attachedCamera.Get()) {
        if (attached->gameObject().scene() != &engine::SceneManager::GetActiveScene()) {
            KelvDebug::LogWarning("Cannot save the active camera '" + attached->gameObject().GetName() +
                                      "' as it is not in the active scene.",
                                  this);
        } else {
            playerData.gameCamera = Serializer::GetConstantID(&attached->gameObject());
        }
    }
    playerData.lastNavCamera = lastNavCamera ? Serializer::GetConstantID(&lastNavCamera->gameObject()) : 0;
    playerData.lastNavCamera2 = lastNavCamera2 ? Serializer::GetConstantID(&lastNavCamera2->gameObject()) : 0;
    if (IsShaking()) {
        // Stores the strength left now with the full duration, so a loaded shake starts weaker but
        // runs its whole length again.
        playerData.shakeIntensity = shakeIntensity;
        playerData.shakeDuration = shakeDuration;
        playerData.shakeEffect = static_cast<int>(shakeEffect);
    } else {
        playerData.shakeIntensity = 0;
        playerData.shakeDuration = 0;
        playerData.shakeEffect = 0;
        StopShaking();
    }
    // The unshaken pose: a saved game never keeps one frame's shake offset.
    const bool shaken = shakeApplied;
    const Vector3 position = shaken ? unshakenPosition : transform().position();
    const Vector3 angles = shaken ? unshakenRotation.eulerAngles() : transform().eulerAngles();
    playerData.mainCameraLocX = position.x;
    playerData.mainCameraLocY = position.y;
    playerData.mainCameraLocZ = position.z;
    playerData.mainCameraRotX = angles.x;
    playerData.mainCameraRotY = angles.y;
    playerData.mainCameraRotZ = angles.z;
}

void MainCamera::LoadData(const PlayerData& playerData, bool snapCamera) {
    StopShaking();
    if (playerData.shakeIntensity > 0 && playerData.shakeDuration > 0) {
        Shake(playerData.shakeIntensity, playerData.shakeDuration,
              static_cast<CameraShakeEffect>(playerData.shakeEffect));
    }
    _Camera* saved = Serializer::returnComponent<_Camera>(playerData.gameCamera);
    // A camera that is already attached is set again only when the caller asks for a snap.
    if (saved && (saved != attachedCamera.Get() || snapCamera)) {
        SetGameCamera(saved, 0, MoveMethod::Linear, nullptr, false, true);
    }
    // An ID that finds no camera leaves the present history entry in place.
    if (_Camera* last = Serializer::returnComponent<_Camera>(playerData.lastNavCamera)) lastNavCamera = last;
    if (_Camera* last2 = Serializer::returnComponent<_Camera>(playerData.lastNavCamera2)) lastNavCamera2 = last2;
    // Lasts only if the attached camera cannot be sampled; otherwise SnapToAttached below replaces
    // it with that camera's view.
    transform().SetPosition(Vector3(playerData.mainCameraLocX, playerData.mainCameraLocY, playerData.mainCameraLocZ));
    transform().SetEulerAngles(
        Vector3(playerData.mainCameraRotX, playerData.mainCameraRotY, playerData.mainCameraRotZ));
    // Otherwise the next _LateUpdate could put the pose from before loading back over the loaded
    // one.
    shakeApplied = false;
    ResetProjection();
    SnapToAttached();
}

// ---- forced aspect ratio ----

float MainCamera::ForcedAspectRatio() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || !settings->forceAspectRatio) return 0;
    // Written as a negated test so that NaN is refused along with zero and negative ratios. The
    // result 0 tells callers that no ratio is forced.
    if (!(settings->wantedAspectRatio > 0) || !std::isfinite(settings->wantedAspectRatio)) {
        if (!warnedBadAspect) {
            warnedBadAspect = true;
            KelvDebug::LogWarning("Cannot force an aspect ratio of " + std::to_string(settings->wantedAspectRatio) +
                                      ": the wanted aspect ratio must be above 0.",
                                  this);
        }
        return 0;
    }
    return settings->wantedAspectRatio;
}

Vector2 MainCamera::GetMainGameViewSize(bool accountForForcedAspectRatio) {
    // At least one pixel each way, so the divisions by width and height cannot hit zero.
    Vector2 size(static_cast<float>(std::max(engine::Screen::width(), 1)),
                 static_cast<float>(std::max(engine::Screen::height(), 1)));
    if (!accountForForcedAspectRatio) return size;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || !settings->forceAspectRatio || !(settings->wantedAspectRatio > 0)) return size;
    const float a = size.x / size.y;
    const float r = settings->wantedAspectRatio;
    // The longer side is cut: at a wanted ratio of 1.6, a 2000 by 1000 screen keeps 1600 by 1000,
    // and a 1000 by 1000 screen keeps 1000 by 625.
    if (a > r) {
        size.x = size.x * r / a;
    } else {
        size.y = size.y * a / r;
    }
    return size;
}

bool MainCamera::SetAspectRatio() {
    const Vector2 size = GetMainGameViewSize(false);
    const float w = size.x;
    const float h = size.y;
    float a = w / h;
    if (const SettingsManager* settings = ViriZeredoz::settingsManager();
        settings && settings->landscapeModeOnly && h > w) {
        a = h / w;
    }
    const float r = ForcedAspectRatio();
    // No bars are needed, so the border camera goes too and the zero width makes SetCameraRect
    // fill the screen.
    if (!(r > 0) || engine::Mathf::Approximately(a, r)) {
        borderWidth = 0;
        borderOrientation = MenuOrientation::Horizontal;
        if (engine::Camera* border = borderCam.Get()) engine::Object::Destroy(&border->gameObject());
        borderCam.Reset();
        return false;
    }
    if (a > r) {
        // The border is a fraction of the screen for each side: a ratio of 2 against 1.6 gives
        // 0.1, which is two bars of 200 pixels on a width of 2000. Vertical means bars at the left
        // and right.
        borderWidth = (1 - r / a) / 2;
        borderOrientation = MenuOrientation::Vertical;
        borderRect1 = engine::Rect(0, 0, w * borderWidth, h);
        borderRect2 = engine::Rect(w * (1 - borderWidth), 0, w * borderWidth, h);
    } else {
        borderWidth = (1 - a / r) / 2;
        borderOrientation = MenuOrientation::Horizontal;
        borderRect1 = engine::Rect(0, 0, w, h * borderWidth);
        borderRect2 = engine::Rect(0, h * (1 - borderWidth), w, h * borderWidth);
    }
    return true;
}

void MainCamera::CreateBorderCamera() {
    // Several paths call this, so an existing border camera is kept.
    if (borderCam) return;
    engine::GameObject* object = engine::GameObject::Create("BorderCamera", gameObject().scene());
    if (!object) return;
    object->transform().SetParent(&transform(), false);
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    // Drawn before the other cameras and showing no objects, it only clears the screen to black.
    // The main camera then covers everything but the bars.
    camera->depth = std::numeric_limits<int>::min();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black();
    camera->cullingMask = 0;
    borderCam = camera;
}

void MainCamera::SetCameraRect() {
    // The border is computed before the rect that depends on it, and the extra camera object is
    // made only in a running game.
    if (SetAspectRatio() && engine::Time::IsGameRunning()) CreateBorderCamera();
    if (engine::Camera* camera = GetCamera()) {
        if (borderOrientation == MenuOrientation::Horizontal) {
            camera->rect = engine::Rect(0, borderWidth, 1, 1 - 2 * borderWidth);
        } else {
            camera->rect = engine::Rect(borderWidth, 0, 1 - 2 * borderWidth, 1);
        }
    }
    if (StateHandler* state = ViriZeredoz::stateHandler()) {
        for (BackgroundCamera* background : state->BackgroundCameras()) background->UpdateRect();
    }
    CalculateCanvasAspectCorrection();
}

void MainCamera::DrawBorders() {
    // Outside a running game the border is measured again on each draw, so it follows a resized
    // window.
    if (!engine::Time::IsGameRunning() && ForcedAspectRatio() > 0) SetAspectRatio();
    if (!(borderWidth > 0)) return;
    if (!fadeTexture && !warnedNoBorderTexture) {
        warnedNoBorderTexture = true;
        KelvDebug::LogWarning("Cannot draw camera borders because no Fade texture is assigned in the MainCamera!",
                              this);
    }
    // Without a texture the bars are what the black camera behind would show: black.
    const engine::Color tint = fadeTexture ? engine::Color::white() : engine::Color::black();
    engine::DrawList::AddOverlay(fadeTexture, borderRect1, tint);
    engine::DrawList::AddOverlay(fadeTexture, borderRect2, tint);
}

engine::Rect MainCamera::LimitMenuToAspect(engine::Rect rect) const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || !settings->forceAspectRatio || !(borderWidth > 0)) return rect;
    const Vector2 size = GetMainGameViewSize(false);
    if (borderOrientation == MenuOrientation::Vertical) {
        const float b = std::trunc(borderWidth * size.x);
        // With bars of 200 on a width of 2000, a menu at 50 moves to 200 and is narrowed to at
        // most 1600. One from 1700 to 2000 moves left to 1500 and keeps its width.
        if (rect.x < b) {
            rect.x = b;
            if (rect.width > size.x - 2 * b) rect.width = size.x - 2 * b;
        } else if (rect.x + rect.width > size.x - b) {
            rect.x = size.x - b - rect.width;
        }
    } else {
        const float b = std::trunc(borderWidth * size.y);
        if (rect.y < b) {
            rect.y = b;
            if (rect.height > size.y - 2 * b) rect.height = size.y - 2 * b;
        } else if (rect.y + rect.height > size.y - b) {
            rect.y = size.y - b - rect.height;
        }
    }
    return rect;
}

void MainCamera::CalculateCanvasAspectCorrection() {
    const Vector2 inner = GetMainGameViewSize(true);
    const Vector2 full = GetMainGameViewSize(false);
    // For 1600 by 1000 inside 2000 by 1000 the scale is (0.8, 1) and the offset (200, 0). A point
    // at x = 0 then lands on 200, the inner edge of the left bar, and the centre stays where it
    // is.
    aspectRatioScaleCorrection = Vector2(inner.x / full.x, inner.y / full.y);
    aspectRatioOffsetCorrection = Vector2((full.x - inner.x) / 2, (full.y - inner.y) / 2);
}

Vector2 MainCamera::CorrectScreenPositionForCanvas(Vector2 p) {
    // A computed scale is above 0, so zero on both axes means it has not been worked out yet.
    if (aspectRatioScaleCorrection.x == 0 && aspectRatioScaleCorrection.y == 0) CalculateCanvasAspectCorrection();
    return Vector2(p.x * aspectRatioScaleCorrection.x + aspectRatioOffsetCorrection.x,
                   p.y * aspectRatioScaleCorrection.y + aspectRatioOffsetCorrection.y);
}

Vector2 MainCamera::GetWindowViewportDifference() {
    // Without bars the offset really is zero, so it is computed again on each call with the same
    // result.
    if (aspectRatioOffsetCorrection.x == 0 && aspectRatioOffsetCorrection.y == 0) CalculateCanvasAspectCorrection();
    return aspectRatioOffsetCorrection;
}

}  // namespace Kelv
