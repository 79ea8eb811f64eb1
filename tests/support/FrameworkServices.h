#pragma once
// The framework's pieces as a game's design data would make them, built in code so a test (or a
// benchmark) controls exactly what exists: the manager assets, the services of the
// "PersistentEngine" template and of a scene's GameEngine object, and the main camera.
// Header-only, so benchmarks can use it without the test build.

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/EventManager.h"
#include "core/LocalVariables.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "input/CursorManager.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/NavigationManager.h"
#include "motion/PlayerMovement.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/MultiSceneChecker.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneSettings.h"
#include "sound/Dialog.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {

// The References asset with every manager asset made and in its slot.
inline References* EmplaceManagers() {
    using engine::Resources;
    References* references = Resources::Emplace<References>();
    references->actionsManager = Resources::Emplace<ActionsManager>();
    references->sceneManager = Resources::Emplace<Kelv::SceneManager>();
    references->settingsManager = Resources::Emplace<SettingsManager>();
    references->inventoryManager = Resources::Emplace<InventoryManager>();
    references->variablesManager = Resources::Emplace<VariablesManager>();
    references->speechManager = Resources::Emplace<SpeechManager>();
    references->cursorManager = Resources::Emplace<CursorManager>();
    references->menuManager = Resources::Emplace<MenuManager>();
    return references;
}

// The services of the "PersistentEngine" template, on its root.
inline void AddPersistentServices(engine::GameObject& root) {
    root.AddComponent<StateHandler>();
    root.AddComponent<Options>();
    root.AddComponent<RuntimeInventory>();
    root.AddComponent<RuntimeVariables>();
    root.AddComponent<PlayerMenus>();
    root.AddComponent<SceneChanger>();
    root.AddComponent<SaveSystem>();
    root.AddComponent<LevelStorage>();
    root.AddComponent<RuntimeLanguages>();
    root.AddComponent<RuntimeDocuments>();
    root.AddComponent<ActionListAssetManager>();
}

// The scene's "GameEngine" object with every scene service.
inline engine::GameObject* CreateGameEngine(engine::Scene& scene) {
    engine::GameObject* gameEngine = engine::GameObject::Create("GameEngine", &scene);
    gameEngine->AddComponent<ViriZeredoz>();
    gameEngine->AddComponent<MultiSceneChecker>();
    gameEngine->AddComponent<MenuSystem>();
    gameEngine->AddComponent<Dialog>();
    gameEngine->AddComponent<PlayerInput>();
    gameEngine->AddComponent<PlayerInteraction>();
    gameEngine->AddComponent<PlayerMovement>();
    gameEngine->AddComponent<PlayerCursor>();
    gameEngine->AddComponent<PlayerQTE>();
    gameEngine->AddComponent<SceneSettings>();
    gameEngine->AddComponent<NavigationManager>();
    gameEngine->AddComponent<ActionListManager>();
    gameEngine->AddComponent<LocalVariables>();
    gameEngine->AddComponent<MenuPreview>();
    gameEngine->AddComponent<EventManager>();
    return gameEngine;
}

// "MainCamera" (tagged so, with a MainCamera) under a "_Cameras" object, as a room lays it out.
inline engine::GameObject* CreateMainCamera(engine::Scene& scene) {
    engine::GameObject* cameras = engine::GameObject::Create("_Cameras", &scene);
    engine::GameObject* camera = engine::GameObject::Create("MainCamera", &scene);
    camera->transform().SetParent(&cameras->transform());
    camera->SetTag("MainCamera");
    camera->AddComponent<MainCamera>();
    return camera;
}

}  // namespace Kelv::test
