#include "ActionsWorld.h"

#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/LocalVariables.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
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

ActionsWorld::Registered::Registered() {
    RegisterFrameworkTypes();
    RegisterTestActions();
    Trace().clear();
}

ActionsWorld::ActionsWorld(Populate populate_) : populate(std::move(populate_)) {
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

    engine::GameObject& persistent = *Resources::CreateTemplate("PersistentEngine")->root();
    persistent.AddComponent<StateHandler>();
    persistent.AddComponent<Options>();
    persistent.AddComponent<RuntimeInventory>();
    persistent.AddComponent<RuntimeVariables>();
    persistent.AddComponent<PlayerMenus>();
    persistent.AddComponent<SceneChanger>();
    persistent.AddComponent<SaveSystem>();
    persistent.AddComponent<LevelStorage>();
    persistent.AddComponent<RuntimeLanguages>();
    persistent.AddComponent<RuntimeDocuments>();
    persistent.AddComponent<ActionListAssetManager>();

    Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();

    engine::SceneManager::SetBuildList({"Room", "Other"});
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
        if (populate) populate(scene);
        return true;
    });
    Open("Room");
    Step();
}

void ActionsWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

ActionListManager& ActionsWorld::lists() const { return *ViriZeredoz::actionListManager(); }

ActionListAssetManager& ActionsWorld::assets() const { return *ViriZeredoz::actionListAssetManager(); }

GameState ActionsWorld::state() const { return ViriZeredoz::stateHandler()->gameState(); }

Cutscene& ActionsWorld::MakeCutscene(const std::string& name) {
    return *engine::GameObject::Create(name)->AddComponent<Cutscene>();
}

ActionListAsset& ActionsWorld::MakeAsset(const std::string& name) {
    return *engine::Resources::Emplace<ActionListAsset>(name);
}

std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
