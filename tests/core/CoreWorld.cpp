#include "CoreWorld.h"

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/EventManager.h"
#include "core/LocalVariables.h"
#include "core/RuntimeVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/SceneManager.h"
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

CoreWorld::CoreWorld(CoreWorldOptions options_) : options(std::move(options_)) {
    using engine::Resources;
    if (options.references) {
        references = Resources::Emplace<References>();
        references->actionsManager = Resources::Emplace<ActionsManager>();
        references->sceneManager = Resources::Emplace<Kelv::SceneManager>();
        settings = references->settingsManager = Resources::Emplace<SettingsManager>();
        references->inventoryManager = Resources::Emplace<InventoryManager>();
        variables = references->variablesManager = Resources::Emplace<VariablesManager>();
        references->speechManager = Resources::Emplace<SpeechManager>();
        references->cursorManager = Resources::Emplace<CursorManager>();
        references->menuManager = Resources::Emplace<MenuManager>();
    }
    if (options.persistentTemplate) {
        persistentTemplate = Resources::CreateTemplate("PersistentEngine");
        engine::GameObject& root = *persistentTemplate->root();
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
        if (options.persistent) options.persistent(root);
    }

    engine::SceneManager::SetBuildList({"Study", "Hall", "Loading"});
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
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

        engine::GameObject* cameras = engine::GameObject::Create("_Cameras", &scene);
        engine::GameObject* camera = engine::GameObject::Create("MainCamera", &scene);
        camera->transform().SetParent(&cameras->transform());
        camera->SetTag("MainCamera");
        camera->AddComponent<MainCamera>();

        if (options.populate) options.populate(scene, *gameEngine);
        return true;
    });
}

void CoreWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

}  // namespace Kelv::test
