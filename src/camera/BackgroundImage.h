#pragma once
// BackgroundImage: one full-screen background of a scene, a still picture or a looping video,
// shown on the shared BackgroundImageUI canvas. A game camera turns it on and off; the shake
// action makes it tremble.
//
// - TurnOn puts the object on the background layer (warning when there is none, the picture
//   still shows) and shows the picture; a video background first stops every other
//   background's video, then prepares its own and shows the player's picture once it plays.
// - TurnOff puts the object on the deactivated layer (warning when there is none) and clears
//   its picture from the canvas,
//   unless another background has taken the canvas over since. The video player is read before
//   it is stopped, since stopping discards the preparation and its picture.
// - A shake jitters the picture by up to 0.4 x the intensity and decays linearly to nothing over
//   its duration of game time; a duration of 0 or less jitters for one frame only.
// - Registered with the state owner while enabled.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Texture;
class VideoClip;
class VideoPlayer;
}  // namespace engine

namespace Kelv {

enum class BackgroundImageSource : int { Texture = 0, VideoClip = 1 };
BOOST_DESCRIBE_ENUM(BackgroundImageSource, Texture, VideoClip)

class BackgroundImage : public engine::Component {
public:
    BackgroundImageSource backgroundImageSource = BackgroundImageSource::Texture;
    engine::VideoClip* backgroundVideo = nullptr;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Texture* backgroundTexture = nullptr;

    // ---- state ----
    float shakeDuration = 0;
    float startTime = 0;
    float startShakeIntensity = 0;
    float shakeIntensity = 0;

    void Awake() override { PrepareVideo(); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PrepareVideo();
    engine::Texture* GetBackgroundTexture() const { return backgroundTexture; }
    void SetImage(engine::Texture* _texture) { backgroundTexture = _texture; }
    void SetBackgroundTexture(engine::Texture* _texture) { backgroundTexture = _texture; }
    void TurnOn();
    void TurnOnUI();
    void TurnOff();
    void TurnOffUI();
    void SetBackgroundCameraFarClipPlane(float value);
    void CancelVideoPlayback();
    void Shake(float _shakeIntensity, float _duration);

    BOOST_DESCRIBE_CLASS(BackgroundImage, (), (backgroundImageSource, backgroundVideo, videoPlayer, backgroundTexture),
                         (), ())

private:
    engine::RoutineHandle shakeRoutine;
    engine::Routine PlayVideoCoroutine();
    engine::Routine UpdateShake();
};

}  // namespace Kelv
