#include "scenes/SceneActions.h"

#include "actions/ActionRegistration.h"
#include "actions/Cutscene.h"
#include "actions/DataRules.h"
#include "actions/VariableActions.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"

namespace Kelv {

// ---- Switch ----

ActionScene::ActionScene() {
    category = ActionCategory::Scene;
    title = "Switch";
    description = "Moves the Player to a new scene.";
}

void ActionScene::AssignValues(ParameterList* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
    runtimeRelativeMarker = AssignFile(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

float ActionScene::Run() {
    if (!assignScreenOverlay || (onlyPreload && !relativePosition)) {
        ChangeScene();
        return 0;
    }
    if (!isRunning) {
        // The exit overlay (the last frame kept on screen) comes with the main camera's fades.
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    ChangeScene();
    return 0;
}

void ActionScene::Skip() { ChangeScene(); }

void ActionScene::ChangeScene() {
    if (sceneNumber < 0 && chooseSceneBy == ChooseSceneBy::Number) return;
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!changer) return;
    const SceneInfo info(chooseSceneBy, VariableText::ConvertTokens(sceneName), sceneNumber);

    if (!onlyPreload || relativePosition) {
        if (relativePosition) {
            if (engine::GameObject* marker = runtimeRelativeMarker.Get())
                changer->SetRelativePosition(&marker->transform());
        }
        changer->ChangeScene(info, true, forceReload, false);
        return;
    }
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->useAsyncLoading) {
        changer->PreloadScene(info);
    } else if (settings && settings->useLoadingScreen) {
        KelvDebug::LogWarning("Scenes cannot be preloaded when loading scenes are used in the Settings Manager.");
    } else {
        KelvDebug::LogWarning(
            "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the Settings Manager.");
    }
}

ActionEnd ActionScene::End(const std::vector<Action*>& actions) {
    if ((onlyPreload && !relativePosition) || isAssetFile) return Action::End(actions);
    return GenerateStopActionEnd();
}

// ---- Add or remove ----

ActionSceneAdd::ActionSceneAdd() {
    category = ActionCategory::Scene;
    title = "Add or remove";
    description = "Adds or removes a scene without affecting any other open scenes.";
}

void ActionSceneAdd::AssignValues(ParameterList* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
}

float ActionSceneAdd::Run() {
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!changer) return 0;
    const SceneInfo info(chooseSceneBy, VariableText::ConvertTokens(sceneName), sceneNumber);

    if (!isRunning) {
        waitedOneMoreFrame = false;
        isRunning = true;
        if (const SceneSettings* settings = ViriZeredoz::sceneSettings();
            settings && settings->OverridesCameraPerspective()) {
            KelvDebug::LogError(
                "The current scene overrides the default camera perspective - this feature should not be used in "
                "conjunction with multiple-open scenes.");
        }
        if (sceneAddRemove == SceneAddRemove::Remove) {
            changer->RemoveScene(info);
            isRunning = false;
            return 0;
        }
        if (changer->AddSubScene(info)) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    if (!waitedOneMoreFrame) {
        waitedOneMoreFrame = true;
        return defaultPauseTime;
    }

    bool found = false;
    for (SubScene* subScene : changer->GetSubScenes()) {
        if (!info.Matches(subScene->GetSceneInfo())) continue;
        found = true;
        const SceneSettings* settings = subScene->GetSceneSettings();
        if (runCutsceneOnStart && settings) {
            if (Cutscene* cutscene = settings->cutsceneOnStart.Get()) cutscene->Interact();
        }
    }
    if (!found) {
        KelvDebug::LogWarning("Adding a non-Kelv scene: " + info.GetLabel() +
                              " - please make sure its GameEngine object is placed in the scene named " +
                              info.GetLabel() + ".");
    }
    isRunning = false;
    return 0;
}

void RegisterSceneActions() {
    using engine::loader::Checker;
    RegisterAction<ActionScene>("ActionScene")
        .Summary("Changes to another scene of the build list, by number or by name.")
        .Rule([](const ActionScene& a, Checker& check) {
            const bool byParameter =
                a.chooseSceneBy == ChooseSceneBy::Name ? a.sceneNameParameterID >= 0 : a.sceneNumberParameterID >= 0;
            if (!byParameter) {
                DataRules::SceneExists(check, a.chooseSceneBy, a.sceneNumber, "sceneNumber", a.sceneName, "sceneName");
            }
        });
    RegisterAction<ActionSceneAdd>("ActionSceneAdd")
        .Summary("Opens a scene beside the open ones, or closes one.")
        .Rule([](const ActionSceneAdd& a, Checker& check) {
            const bool byParameter =
                a.chooseSceneBy == ChooseSceneBy::Name ? a.sceneNameParameterID >= 0 : a.sceneNumberParameterID >= 0;
            if (!byParameter) {
                DataRules::SceneExists(check, a.chooseSceneBy, a.sceneNumber, "sceneNumber", a.sceneName, "sceneName");
            }
        });
}

}  // namespace Kelv
