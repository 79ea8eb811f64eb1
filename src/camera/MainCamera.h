#pragma once
// MainCamera: the framework component on the one camera that renders. It never chooses a view:
// it follows the attached game camera (_Camera), copying that camera's view every frame, or
// blending from the old view to the new one over a transition; it adds a decaying random shake,
// draws full-screen fades and cross-fades, and lets a timeline drive the view.
//
// Per-frame step (_LateUpdate, called by the state owner after the game cameras' updates and
// before the parallax layers):
// 1. nothing in the loading scene;  2. advance the fade;  3. during gameplay remember the
// attached camera as the last navigation camera;  4. sample (or blend towards) the attached
// camera and apply the view, unless a timeline overrides it;  5. shake, unless paused.
//
// Decisions kept here:
// - The shake offsets are added to the unshaken pose of this frame (the view just applied, or
//   the pose left before the previous shake when no view was applied), so they never build up.
// - A shake of no duration ends after its first step; a negative intensity stops it.
// - Starting a fade or a camera transition ends a cross-fade only when one runs, so a covered
//   screen stays covered until it is faded in.
// - A cross-fade of no length ends at once; a new capture frees the previous picture.
// - Fades advance on scaled game time, so they freeze while the game is paused.
// - On the frame a transition ends, the previous frame's blend is shown once more; the exact
//   view arrives on the next frame.
//
// Fade drawing (DrawCameraFade) and the aspect-ratio bars (DrawBorders) are screen overlays of
// the draw list, added in the interface pass.

#include <memory>

#include <boost/describe/class.hpp>

#include "core/FadeType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/media/AnimationCurve.h"
#include "engine/media/Rect.h"
#include "engine/media/Texture.h"
#include "motion/MoveMethod.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Kelv {

class _Camera;
struct PlayerData;

enum class MainCameraMode : int { NormalSnap = 0, NormalTransition = 1 };
enum class CameraShakeEffect : int { Translate = 0, Rotate = 1, TranslateAndRotate = 2 };
// Where the aspect-ratio bars are: above and below, or left and right.
enum class MenuOrientation : int { Horizontal = 0, Vertical = 1 };

class MainCamera : public engine::Component {
public:
    // A view: where a camera is and how it projects. A value: mixing never aliases its inputs.
    struct GameCameraData {
        engine::Vector3 position;
        engine::Quaternion rotation;
        bool isOrthographic = true;
        float fieldOfView = 60;
        float orthographicSize = 5;
        float focalDistance = 10;
        bool is2D = false;
        engine::Vector2 perspectiveOffset;
        bool usePhysicalProperties = false;
        engine::Vector2 sensorSize{36, 24};
        engine::Vector2 lensShift;

        // The view between this one (w <= 0) and `other` (w >= 1); rotations blend linearly
        // (normalised) when `linearRotation`, else spherically.
        GameCameraData CreateMix(const GameCameraData& other, float otherDataWeight, bool linearRotation) const;
    };

    // ---- design data ----
    engine::Texture* fadeTexture = nullptr;
    engine::Ref<_Camera> attachedCamera;
    bool renderFading = true;
    int drawDepth = -1000;
    bool hideSceneWhileLoading = true;

    // ---- state ----
    engine::Texture* tempFadeTexture = nullptr;
    engine::Ref<_Camera> lastNavCamera;
    engine::Ref<_Camera> lastNavCamera2;
    engine::Ref<_Camera> transitionFromCamera;
    MainCameraMode mainCameraMode = MainCameraMode::NormalSnap;
    bool isCrossfading = false;
    engine::Vector2 perspectiveOffset;
    float fadeDuration = 0;
    float fadeTimer = 0;
    float alpha = 0;
    FadeType fadeType = FadeType::fadeIn;
    GameCameraData currentFrameCameraData;
    bool hasFrameCameraData = false;
    MoveMethod moveMethod = MoveMethod::Linear;
    float transitionDuration = 0;
    float transitionTimer = 0;
    engine::AnimationCurve timeCurve;
    engine::Ref<_Camera> previousAttachedCamera;
    GameCameraData oldCameraData;
    bool retainPreviousSpeed = false;
    engine::Texture* actualFadeTexture = nullptr;
    float shakeStartTime = 0;
    float shakeDuration = 0;
    float shakeStartIntensity = 0;
    CameraShakeEffect shakeEffect = CameraShakeEffect::Translate;
    float shakeIntensity = 0;
    engine::Vector3 shakePosition;
    engine::Vector3 shakeRotation;
    float focalDistance = 10;
    bool timelineOverride = false;

    // ---- lifecycle, called by the scene checker and the state owner ----
    void OnAwake(bool hideWhileLoading = true);
    void OnStart();
    void _LateUpdate();
    void DrawCameraFade();
    void DrawBorders();

    // ---- attaching ----
    // Attaches `newCamera`: at once (time <= 0, moving it to its target first when snapCamera)
    // or blending over `transitionTime` seconds of game time. Null changes nothing.
    void SetGameCamera(_Camera* newCamera, float transitionTime = 0, MoveMethod _moveMethod = MoveMethod::Linear,
                       const engine::AnimationCurve* _animationCurve = nullptr, bool _retainPreviousSpeed = false,
                       bool snapCamera = true);
    void SnapToAttached();
    // The camera to return to: the previous navigation camera when the last one is attached.
    _Camera* GetLastGameplayCamera();
    engine::Camera* GetCamera();

    // ---- shake ----
    void Shake(float _shakeIntensity, float _duration, CameraShakeEffect _shakeEffect);
    void StopShaking();
    bool IsShaking() const { return shakeIntensity > 0; }

    // ---- fades ----
    // From the present opacity unless forced; a duration <= 0 completes at once.
    void FadeIn(float _fadeDuration, bool forceCompleteTransition = true);
    void FadeOut(float _fadeDuration, bool forceCompleteTransition = true);
    void FadeOut(float _fadeDuration, engine::Texture* tempTex, bool forceCompleteTransition);
    bool isFading() const;
    float GetFadeAlpha() const { return alpha; }
    void SetFadeTexture(engine::Texture* tex);
    void ReleaseFadeTexture();
    void StopCrossfade();
    // Captures the screen at the end of this frame, attaches `_linkedCamera` at once and fades
    // the captured picture out over `_transitionDuration`.
    void Crossfade(float _transitionDuration, _Camera* _linkedCamera);
    const engine::Texture* crossfadeTexture() const { return crossfadePicture.get(); }
    void HideScene() { hideSceneWhileLoading = true; }
    void ShowScene() { hideSceneWhileLoading = false; }

    // ---- pausing ----
    void PauseGame(bool canWait = false);
    void CancelPauseGame();

    // ---- timeline control ----
    void SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight, float _shakeIntensity = 0);
    void ReleaseTimelineOverride();

    engine::Vector2 GetPerspectiveOffset() const { return perspectiveOffset; }
    void SetFirstPerson();

    // ---- forced aspect ratio ----
    // With the settings' forceAspectRatio the camera draws into a centred viewport of the
    // wanted ratio and the rest of the screen shows bars (painted with fadeTexture, black
    // without it). A ratio that is not above 0 is refused with a warning and forces nothing.
    float borderWidth = 0;  // one bar, as a fraction of the screen's width or height
    MenuOrientation borderOrientation = MenuOrientation::Horizontal;
    engine::Rect borderRect1;  // screen pixels, top-left origin
    engine::Rect borderRect2;
    engine::Vector2 aspectRatioScaleCorrection;
    engine::Vector2 aspectRatioOffsetCorrection;
    engine::Ref<engine::Camera> borderCam;

    // Computes the bars; true when there are bars.
    bool SetAspectRatio();
    void CreateBorderCamera();
    void SetCameraRect();
    engine::Rect LimitMenuToAspect(engine::Rect rect) const;
    void CalculateCanvasAspectCorrection();
    engine::Vector2 CorrectScreenPositionForCanvas(engine::Vector2 p);
    engine::Vector2 GetWindowViewportDifference();
    // The screen size in pixels; with accountForForcedAspectRatio, the viewport's size.
    static engine::Vector2 GetMainGameViewSize(bool accountForForcedAspectRatio);

    // ---- saving ----
    void SaveData(PlayerData& playerData);
    void LoadData(const PlayerData& playerData, bool snapCamera = true);

    // Views: of a game camera, of this camera.
    GameCameraData SampleCamera(_Camera* camera);
    GameCameraData SampleSelf();
    void ApplyCameraData(const GameCameraData& data);

    BOOST_DESCRIBE_CLASS(MainCamera, (), (fadeTexture, attachedCamera, renderFading, drawDepth), (), ())

private:
    std::unique_ptr<engine::Texture> crossfadePicture;
    engine::RoutineHandle crossfadeRoutine;
    bool pauseWhenShown = false;
    bool warnedNoFadeTexture = false;
    bool warnedNoCrossfade = false;
    // The pose before this frame's shake, so a frame that applies no view restores it.
    engine::Vector3 unshakenPosition;
    engine::Quaternion unshakenRotation;
    bool shakeApplied = false;
    bool warnedNoBorderTexture = false;
    bool warnedBadAspect = false;
    // The wanted ratio when the settings force a valid one, else 0.
    float ForcedAspectRatio();

    void ChooseFadeTexture();
    void AdvanceFade();
    void UpdateCameraTransition();
    void UpdateShake();
    void ResetProjection();
    engine::Routine CrossfadeRoutine(float duration, engine::Ref<_Camera> linkedCamera);
};

}  // namespace Kelv
