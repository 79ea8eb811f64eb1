#include "PuzzleWorld.h"

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "actions/ActionsManager.h"
#include "actions/RuntimeActionList.h"
#include "actions/VariableActions.h"
#include "camera/MainCamera.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/GlobalVariables.h"
#include "core/LocalVariables.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/media/Canvas.h"
#include "game/puzzles/PuzzlesTypes.h"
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

namespace puzzle_test {

using engine::Resources;

std::map<std::string, int>& ActionTally::Runs() {
    static std::map<std::string, int> runs;
    return runs;
}

float ActionTally::Run() {
    ++Runs()[tag];
    return 0;
}

PuzzleWorld::Registered::Registered() {
    Kelv::RegisterFrameworkTypes();
    RegisterPuzzlesTypes();
    Kelv::RegisterAction<ActionTally>("ActionTally");
    ActionTally::Runs().clear();
}

PuzzleWorld::PuzzleWorld() {
    using namespace Kelv;
    References* references = Resources::Emplace<References>();
    references->actionsManager = Resources::Emplace<ActionsManager>();
    references->sceneManager = Resources::Emplace<Kelv::SceneManager>();
    references->settingsManager = Resources::Emplace<SettingsManager>();
    references->inventoryManager = Resources::Emplace<InventoryManager>();
    references->variablesManager = Resources::Emplace<VariablesManager>();
    references->speechManager = Resources::Emplace<SpeechManager>();
    references->cursorManager = Resources::Emplace<CursorManager>();
    references->menuManager = Resources::Emplace<MenuManager>();
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 37}) references->variablesManager->vars.Add(GVar(id, VariableType::Boolean));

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

    engine::SceneManager::SetBuildList({"Room"});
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
        canvas = engine::GameObject::Create("Canvas", &scene);
        canvas->AddComponent<engine::Canvas>();
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    Step(2);
}

Kelv::ActionListAsset* PuzzleWorld::Counted(const std::string& name) {
    auto* asset = Resources::Emplace<Kelv::ActionListAsset>(name);
    asset->actionListType = Kelv::ActionListType::RunInBackground;
    asset->canRunMultipleInstances = true;
    auto tally = std::make_unique<ActionTally>();
    tally->tag = name;
    asset->actions.push_back(std::move(tally));
    return asset;
}

Kelv::ActionListAsset* PuzzleWorld::Setting(const std::string& name, int variableID) {
    Kelv::ActionListAsset* asset = Counted(name);
    auto set = std::make_unique<Kelv::ActionVarSet>();
    set->variableID = variableID;
    set->boolValue = Kelv::BoolValue::True;
    asset->actions.insert(asset->actions.begin(), std::move(set));
    return asset;
}

int PuzzleWorld::Runs(const std::string& name) {
    auto it = ActionTally::Runs().find(name);
    return it == ActionTally::Runs().end() ? 0 : it->second;
}

void PuzzleWorld::SetBool(int variableID, bool value) { Kelv::GlobalVariables::SetBooleanValue(variableID, value); }

bool PuzzleWorld::GetBool(int variableID) { return Kelv::GlobalVariables::GetBooleanValue(variableID); }

engine::RectTransform* PuzzleWorld::Piece(const std::string& name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return rt;
}

engine::Text* PuzzleWorld::Label(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Text>();
}

}  // namespace puzzle_test
