/*
 * Decides in Awake whether its object belongs to the main scene or to one added beside it, and for
 * the main scene wakes the shared services one after another. Start goes on only if Awake found a
 * ViriZeredoz on this object, and then gives the scene settings, player movement and main camera
 * their first-frame call. Services are looked up through static getters of ViriZeredoz, and one
 * that is absent is skipped.
 */
#include "scenes/MultiSceneChecker.h"

#include "actions/ActionListManager.h"
#include "camera/MainCamera.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "input/PlayerInput.h"
#include "input/PlayerQTE.h"
#include "motion/NavigationManager.h"
#include "motion/PlayerMovement.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"
#include "sound/Dialog.h"

namespace Kelv {

bool MultiSceneChecker::IsInActiveScene() const {
    const engine::Scene* scene = gameObject().scene();
    if (!scene) return false;
    // An object in a persistent scene counts as active whichever scene is the active one.
    return scene->IsPersistent() || *scene == engine::SceneManager::GetActiveScene();
}

void MultiSceneChecker::Awake() {
    if (!IsInActiveScene()) {
        // An added scene: a SubScene stands for it beside the main scene.
        engine::GameObject* holder = engine::GameObject::Create("SubScene", gameObject().scene());
        if (SubScene* subScene = holder->AddComponent<SubScene>()) subScene->Initialise(*this);
        return;
    }

    // Assigned only on the main-scene path; in an added scene it stays empty, which also makes
    // Start return early.
    ownViriZeredoz = GetComponent<ViriZeredoz>();

    // Both camera checks only log an error; start-up goes on without a camera.
    engine::GameObject* cameraObject = engine::GameObject::FindWithTag("MainCamera");
    if (!cameraObject) {
        KelvDebug::LogError(
            "No MainCamera found - please click 'Organise room objects' in the Scene Manager to create one.");
    } else if (!cameraObject->GetComponentInParent<MainCamera>(true)) {
        KelvDebug::LogError("MainCamera has no MainCamera component.", cameraObject);
    }

    if (!ownViriZeredoz) {
        KelvDebug::LogError("No ViriZeredoz component found in the scene!", &gameObject());
        return;
    }

    // The order matters to whoever adds a service: the camera wakes before ViriZeredoz itself, and
    // the scene changer is told last, when the others have had their turn.
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->OnAwake(true);
    ownViriZeredoz->OnAwake();
    if (PlayerInput* playerInput = ViriZeredoz::playerInput()) playerInput->OnAwake();
    if (PlayerQTE* playerQTE = ViriZeredoz::playerQTE()) playerQTE->OnAwake();
    if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) sceneSettings->OnAwake();
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->OnAwake();
    if (NavigationManager* navigationManager = ViriZeredoz::navigationManager()) navigationManager->OnAwake();
    if (ActionListManager* actionListManager = ViriZeredoz::actionListManager()) actionListManager->OnAwake();
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->RegisterWithGameEngine();
    if (SceneChanger* changer = ViriZeredoz::sceneChanger()) changer->OnMainSceneOpened();
    KelvDebug::Log("Kelvarium started the scene '" + gameObject().scene()->name() + "'.");
}

void MultiSceneChecker::Start() {
    if (!IsInActiveScene() || !ownViriZeredoz) return;
    if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) sceneSettings->OnStart();
    if (PlayerMovement* playerMovement = ViriZeredoz::playerMovement()) playerMovement->OnStart();
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->OnStart();
}

}  // namespace Kelv
