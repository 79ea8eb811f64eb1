/*
 * Switches a background on and off by moving its object between layers and passing its texture to
 * the shared canvas. For a video, the still picture goes up first and a routine replaces it once
 * the player is running. Shaking is a second routine, which feeds a random, shrinking strength to
 * the canvas. Both routines ask Instance for the canvas when they need it and keep no pointer to
 * it across frames.
 */
#include "camera/BackgroundImage.h"

#include <algorithm>

#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImageUI.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/VideoPlayer.h"

namespace Kelv {

void BackgroundImage::Start() { OnEnable(); }

void BackgroundImage::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void BackgroundImage::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

void BackgroundImage::PrepareVideo() {
    if (backgroundImageSource != BackgroundImageSource::VideoClip) return;
    // A player already on the object keeps its own looping setting; looping is switched on just
    // for one added here. The other settings are overwritten in both cases, and playback waits for
    // PlayVideoCoroutine.
    engine::VideoPlayer* player = GetComponent<engine::VideoPlayer>();
    if (!player) {
        player = gameObject().AddComponent<engine::VideoPlayer>();
        player->isLooping = true;
    }
    player->playOnAwake = false;
    player->renderMode = engine::VideoRenderMode::RenderTexture;
    player->clip = backgroundVideo;
    videoPlayer = player;
}

void BackgroundImage::TurnOn() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const std::string name = settings ? settings->backgroundImageLayer : CameraSettings().backgroundImageLayer;
    const int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) {
        gameObject().SetLayer(layer);
    } else {
        KelvDebug::LogWarning("No '" + name + "' layer exists - please define one in the Tags Manager.", this);
    }
    TurnOnUI();
}

void BackgroundImage::TurnOnUI() {
    // The far plane at 0.02 lies just behind the canvas, which SetTexture places 0.015 from the
    // camera. A far plane nearer than that would cut the picture off.
    SetBackgroundCameraFarClipPlane(0.02f);
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) ui->SetTexture(GetBackgroundTexture());
    if (backgroundImageSource == BackgroundImageSource::VideoClip) StartRoutine(PlayVideoCoroutine());
}

void BackgroundImage::TurnOff() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const std::string name = settings ? settings->deactivatedLayer : "Ignore Raycast";
    const int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) {
        gameObject().SetLayer(layer);
    } else {
        KelvDebug::LogWarning("No '" + name + "' layer exists - please define one in the Tags Manager.", this);
    }
    TurnOffUI();
}

void BackgroundImage::TurnOffUI() {
    BackgroundImageUI* ui = BackgroundImageUI::Instance();
    // A prepared player may have its own texture on the canvas, so that is the one to clear.
    // Otherwise the still picture is cleared further down.
    if (backgroundImageSource == BackgroundImageSource::VideoClip) {
        if (engine::VideoPlayer* player = videoPlayer.Get()) {
            const bool wasPrepared = player->isPrepared();
            engine::Texture* picture = player->texture();
            player->Stop();
            if (wasPrepared) {
                if (picture && ui) ui->ClearTexture(picture);
                return;
            }
        }
    }
    if (GetBackgroundTexture() && ui) ui->ClearTexture(GetBackgroundTexture());
}

void BackgroundImage::SetBackgroundCameraFarClipPlane(float value) {
    BackgroundCamera* background = BackgroundCamera::Instance();
    engine::Camera* camera = background ? background->GetCamera() : nullptr;
    if (!camera) {
        KelvDebug::LogWarning("Cannot find BackgroundCamera", this);
        return;
    }
    camera->farClipPlane = value;
}

void BackgroundImage::CancelVideoPlayback() {
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->Stop();
}

engine::Routine BackgroundImage::PlayVideoCoroutine() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) {
        // The list can include this background too, so the stop has to come before Prepare, whose
        // work it would discard.
        for (BackgroundImage* other : stateHandler->BackgroundImages()) other->CancelVideoPlayback();
    }
    co_await engine::EndOfFrame{};
    // The reference is read after the wait, and again in the loop, because the player may be
    // destroyed between frames; the routine then ends.
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) co_return;
    player->Prepare();
    while (!player->isPrepared()) {
        co_await engine::EndOfFrame{};
        player = videoPlayer.Get();
        if (!player) co_return;
    }
    player->Play();
    co_await engine::EndOfFrame{};
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) ui->SetTexture(player->texture());
}

void BackgroundImage::Shake(float _shakeIntensity, float _duration) {
    shakeDuration = _duration;
    startShakeIntensity = shakeIntensity = _shakeIntensity;
    startTime = engine::Time::time();
    // A running shake is stopped first, so that two routines do not write the same intensity.
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(UpdateShake());
}

engine::Routine BackgroundImage::UpdateShake() {
    while (true) {
        BackgroundImageUI* ui = BackgroundImageUI::Instance();
        // Also true for a NaN intensity, so the loop ends then too. The final 0 puts the picture
        // back in place.
        if (!(shakeIntensity > 0)) {
            shakeIntensity = 0;
            if (ui) ui->SetShakeIntensity(0);
            co_return;
        }
        const float r = engine::Random::Global().Range(0.0f, shakeIntensity);
        if (ui) ui->SetShakeIntensity(r * 0.2f);
        // A shake of no duration is over after its first step.
        const float t = shakeDuration > 0 ? (engine::Time::time() - startTime) / shakeDuration : 1.0f;
        // Linear decay from the starting value: intensity 2 over 4 seconds is 2 + (0 - 2) * 0.25 =
        // 1.5 after 1 second. At t = 1 it is 0, and the next pass ends the shake.
        shakeIntensity = startShakeIntensity + (0 - startShakeIntensity) * std::clamp(t, 0.0f, 1.0f);
        co_await engine::EndOfFrame{};
    }
}

}  // namespace Kelv
