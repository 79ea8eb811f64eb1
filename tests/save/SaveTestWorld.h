#pragma once
// A headless world with the framework running: the managers, the PersistentEngine template and
// a build list of small scenes ("Study", "Hall", "Loading"), each with a GameEngine object
// carrying every scene service and a main camera. Scene contents come from `populate`, called
// inside each build with the scene's name. Shared by the save and scene tests.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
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
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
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

struct SaveWorldOptions {
    // Empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    // Fills a scene while it is built, after its GameEngine and camera exist.
    std::function<void(std::string_view sceneName, engine::Scene& scene, engine::GameObject& gameEngine)> populate;
};

class SaveWorld {
public:
    explicit SaveWorld(SaveWorldOptions options_ = {})
        : registered(), world(engine::HeadlessWorldOptions{.dataDir = options_.dataDir}), options(std::move(options_)) {
        using engine::Resources;
        References* references = Resources::Emplace<References>();
        references->actionsManager = Resources::Emplace<ActionsManager>();
        references->sceneManager = Resources::Emplace<Kelv::SceneManager>();
        settings = references->settingsManager = Resources::Emplace<SettingsManager>();
        references->inventoryManager = Resources::Emplace<InventoryManager>();
        variables = references->variablesManager = Resources::Emplace<VariablesManager>();
        references->speechManager = Resources::Emplace<SpeechManager>();
        references->cursorManager = Resources::Emplace<CursorManager>();
        references->menuManager = Resources::Emplace<MenuManager>();

        engine::Template* persistent = Resources::CreateTemplate("PersistentEngine");
        engine::GameObject& root = *persistent->root();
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
            if (options.populate) options.populate(scene.name(), scene, *gameEngine);
            return true;
        });
    }

    engine::TestDriver& driver() { return world.driver(); }

    // Opens a scene alone and runs frames until it is active and has had its first frame.
    void Open(std::string_view scene) {
        engine::SceneManager::LoadScene(scene);
        driver().Step();
        driver().Step();
    }
    // Runs frames until the active scene is `scene` and a change is no longer under way, then
    // one more so its first frame has run (at most `maxFrames`).
    bool RunUntilIn(std::string_view scene, int maxFrames = 30) {
        const bool there = driver().RunUntil(
            [scene] {
                const SceneChanger* changer = ViriZeredoz::sceneChanger();
                return engine::SceneManager::GetActiveScene().name() == scene && !(changer && changer->isLoading);
            },
            maxFrames);
        driver().Run(2);
        return there;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

private:
    struct Registered {
        Registered() { RegisterFrameworkTypes(); }
    } registered;

public:
    engine::HeadlessWorld world;
    SettingsManager* settings = nullptr;
    VariablesManager* variables = nullptr;

private:
    SaveWorldOptions options;
};

}  // namespace Kelv::test
