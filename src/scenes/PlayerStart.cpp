/*
 * Places the player and the camera when a scene is entered. SetPlayerStart starts the fade, moves
 * the player, picks the camera and then raises the event, so listeners run after the placement.
 * SetCameraOnStart also works alone, which lets a start without a camera borrow the one of the
 * scene's default start.
 */
#include "scenes/PlayerStart.h"

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "motion/Player.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

// With the default previousScene of -1, a start chosen by number matches no scene, not even a
// SceneInfo whose own number is -1.
bool PlayerStart::MatchesPreviousScene(const SceneInfo& previous) const {
    if (chooseSceneBy == ChooseSceneBy::Name) return !previousSceneName.empty() && previousSceneName == previous.name;
    return previousScene >= 0 && previousScene == previous.number;
}

void PlayerStart::SetPlayerStart() {
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return;
    if (fadeInOnStart) mainCamera->FadeIn(fadeSpeed, true);
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return;

    if (Player* player = ViriZeredoz::player()) {
        engine::Transform& place = player->transform();
        place.SetRotation(transform().rotation());
        SceneChanger* changer = ViriZeredoz::sceneChanger();
        place.SetPosition(changer ? changer->GetStartPosition(transform().position()) : transform().position());
    }

    // First person takes precedence: cameraOnStart is then ignored, and no warning is logged if it
    // is empty.
    if (settings->movementMethod == MovementMethod::FirstPerson) {
        mainCamera->SetFirstPerson();
    } else if (cameraOnStart) {
        SetCameraOnStart();
    } else {
        KelvDebug::LogWarning("PlayerStart '" + gameObject().GetName() + "' has no Camera On Start", this);
        const SceneSettings* sceneSettings = ViriZeredoz::sceneSettings();
        PlayerStart* fallback = sceneSettings ? sceneSettings->defaultPlayerStart.Get() : nullptr;
        // The default start lends only its camera; the player stays at this start, and the event
        // below still names this one.
        if (fallback && fallback != this) fallback->SetCameraOnStart();
    }

    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnOccupyPlayerStart(ViriZeredoz::player(), this);
}

void PlayerStart::SetCameraOnStart() {
    _Camera* camera = cameraOnStart.Get();
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    // Without a cameraOnStart nothing is changed, so the camera in use stays.
    if (!camera || !mainCamera) return;
    mainCamera->SetGameCamera(camera, 0, MoveMethod::Linear, nullptr, false, false);
    mainCamera->lastNavCamera = camera;
    // Attached again once the camera stands on its target, so the first frame shows it there.
    camera->MoveCameraInstant();
    mainCamera->SetGameCamera(camera, 0, MoveMethod::Linear, nullptr, false, true);
}

}  // namespace Kelv
