/*
 * Sets an added scene's own registry, camera and player aside, and can later hand control to that
 * scene. Initialise records the registry and camera it switches off, and MakeMain relies on those
 * references to wake them, so it must come second.
 */
#include "scenes/SubScene.h"

#include "camera/MainCamera.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "motion/Player.h"
#include "scenes/MultiSceneChecker.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

LocalVariables* SubScene::GetLocalVariables() const { return localVariables.Get(); }
SceneSettings* SubScene::GetSceneSettings() const { return sceneSettings.Get(); }

engine::Scene* SubScene::GetScene() const {
    // Before Initialise, or once the recorded scene is no longer loaded, the scene this object
    // sits in is the answer.
    if (scene && scene->isLoaded()) return scene;
    return gameObject().scene();
}

void SubScene::Initialise(MultiSceneChecker& multiSceneChecker) {
    engine::GameObject& checkerObject = multiSceneChecker.gameObject();
    scene = checkerObject.scene();
    // Without a scene nothing is switched off and the scene changer never hears of this object.
    if (!scene) return;
    gameObject().SetName("SubScene " + engine::FormatInt(scene->buildIndex()));
    sceneInfo = SceneInfo(*scene);
    localVariables = checkerObject.GetComponent<LocalVariables>();
    sceneSettings = checkerObject.GetComponent<SceneSettings>();
    engine::SceneManager::MoveGameObjectToScene(gameObject(), *scene);

    // The added scene's own registry, camera and player stand aside.
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        for (engine::GameObject* object : root->GetDescendants(true, true)) {
            // The first matching branch decides: an object with both the registry and a camera is
            // recorded as the registry only.
            if (object->GetComponent<ViriZeredoz>()) {
                viriZeredoz = object;
                object->SetActive(false);
            } else if (MainCamera* camera = object->GetComponent<MainCamera>()) {
                mainCamera = camera;
                object->SetActive(false);
            } else if (object->GetComponent<Player>()) {
                // No reference is kept to the player, so MakeMain does not switch it back on.
                object->SetActive(false);
            }
        }
    }

    // Only an error is logged; the scene is still registered below.
    if (const SceneSettings* settings = sceneSettings.Get(); settings && settings->OverridesCameraPerspective()) {
        KelvDebug::LogError("The added scene (" + sceneInfo.name + ", " + engine::FormatInt(sceneInfo.number) +
                            ") overrides the default camera perspective - this feature should not be used in "
                            "conjunction with multiple-open scenes.");
    }

    // Comes last, so that the changer receives a sub-scene whose fields are already filled in.
    if (SceneChanger* changer = ViriZeredoz::sceneChanger()) changer->RegisterSubScene(this);
}

void SubScene::MakeMain() {
    if (MainCamera* camera = mainCamera.Get()) {
        camera->gameObject().SetActive(true);
        camera->OnAwake(false);
        camera->OnStart();
    }
    if (engine::GameObject* registry = viriZeredoz.Get()) {
        registry->SetActive(true);
        // The sub-scene's own registry object takes over: the scene services are found anew
        // on it. (This SubScene's object goes away below.)
        ViriZeredoz::SetGameEngine(registry);
    }
    // Follows SetGameEngine because that call finds the services anew; the camera woken above is
    // then named explicitly.
    if (MainCamera* camera = mainCamera.Get()) ViriZeredoz::SetMainCamera(camera);
    if (engine::Scene* own = GetScene()) engine::SceneManager::SetActiveScene(*own);
    // The scene has to be made active before this, as GetScene may read it from this very object.
    engine::Object::Destroy(&gameObject());
}

}  // namespace Kelv
