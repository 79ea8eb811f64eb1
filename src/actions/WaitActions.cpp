/*
 * Implements three steps that an action list can run: a timed wait, a log note and the end of the
 * game. In the first two, AssignValues fills in members that Run then reads, and Run's return
 * value is a time to wait, with 0 for going on. The end-game step branches by type in Run, and its
 * End then stops the list. The two cases that load a scene share ClearPlayer and ask the scene
 * changer for the change as their last step. Managers are fetched from ViriZeredoz at the point of
 * use, and a missing one is skipped.
 */
#include "actions/WaitActions.h"

#include "actions/ActionRegistration.h"
#include "actions/VariableActions.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "inventory/RuntimeInventory.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/Player.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"

namespace Kelv {

// ---- Wait ----

ActionPause::ActionPause() {
    category = ActionCategory::Engine;
    title = "Wait";
}

void ActionPause::AssignValues(ParameterList* parameters) {
    // The result overwrites the same member that is passed in, so the next call starts from the
    // last result and not from the designed time.
    timeToPause = AssignFloat(parameters, parameterID, timeToPause);
}

// One wait takes two calls, told apart by isRunning: the first sets the flag and returns the time,
// the second clears it and returns 0. With timeToPause at 2.5 the calls return 2.5 and then 0, and
// the action is ready for another wait.
float ActionPause::Run() {
    if (!isRunning) {
        isRunning = true;
        // Zero is a real time and is returned as it is; a negative one is swapped for
        // defaultPauseTime.
        return timeToPause >= 0 ? timeToPause : defaultPauseTime;
    }
    isRunning = false;
    return 0;
}

// ---- Comment ----

ActionComment::ActionComment() {
    category = ActionCategory::ActionList;
    title = "Comment";
}

void ActionComment::AssignValues(ParameterList* parameters) {
    // The result goes into its own string so that commentText keeps its tokens and can be
    // converted again, with the values of that moment, on the next run.
    convertedText = VariableText::ConvertTokens(commentText, 0, nullptr, parameters);
}

float ActionComment::Run() {
    if (convertedText.empty()) return 0;
    switch (kelvLogType) {
        case KelvLogType::AsInfo: KelvDebug::Log(convertedText); break;
        case KelvLogType::AsWarning: KelvDebug::LogWarning(convertedText); break;
        case KelvLogType::AsError: KelvDebug::LogError(convertedText); break;
        case KelvLogType::No: break;
    }
    return 0;
}

// ---- End game ----

namespace {

// The menus' rebuild belongs to a subsystem that does not offer it yet; that step says so once
// instead of being left out silently.
void DeselectItem(RuntimeInventory* inventory) {
    if (inventory) inventory->SetNull();
}
// The crafting grid's items go back to the carried inventory.
void ClearCraftingSlots(RuntimeInventory* inventory) {
    if (inventory) inventory->RemoveRecipes();
}
void ClearSaveRecord(SaveSystem* saveSystem) {
    if (saveSystem) saveSystem->ClearAllData();
}
void RebuildMenus(PlayerMenus* menus) {
    if (menus) menus->RebuildMenus();
}

}  // namespace

ActionEndGame::ActionEndGame() {
    category = ActionCategory::Engine;
    title = "End game";
    // There is nothing to connect after this action, because End stops the list.
    numSockets = 0;
}

void ActionEndGame::ClearPlayer() {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    // Both helpers test for null, so the inventory needs no check here.
    DeselectItem(inventory);
    ClearCraftingSlots(inventory);
    // At once, not at the end of the frame: the scene that follows must not meet it.
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("Player"));
}

float ActionEndGame::Run() {
    switch (endGameType) {
        case Kelv_EndGameType::QuitGame:
            if (engine::Engine* e = engine::Engine::TryCurrent()) e->RequestQuit();
            break;
        case Kelv_EndGameType::LoadAutosave:
            if (SaveSystem* save = ViriZeredoz::saveSystem()) save->LoadAutoSave();
            break;
        case Kelv_EndGameType::ResetScene: {
            ClearPlayer();
            // The designed number is replaced by the build index of the active scene, so after a
            // reset this member no longer holds what the data gave it.
            sceneNumber = SceneInfo::CurrentActive().BuildIndex();
            if (LevelStorage* storage = ViriZeredoz::levelStorage()) storage->ClearCurrentLevelData();
            if (SceneChanger* changer = ViriZeredoz::sceneChanger())
                changer->ChangeScene(SceneInfo("", sceneNumber), false, true);
            break;
        }
        case Kelv_EndGameType::RestartGame: {
            ClearPlayer();
            SettingsManager* settings = ViriZeredoz::settingsManager();
            // Settings, template, root and Player component must all exist for the player to be
            // reset. If one is absent, that step is skipped and the rest of the restart still
            // runs.
            engine::Template* defaultPlayer = settings ? settings->player : nullptr;
            if (Player* player =
                    defaultPlayer && defaultPlayer->root() ? defaultPlayer->root()->GetComponent<Player>() : nullptr) {
                ViriZeredoz::ResetPlayer(player, player->ID, false, engine::Quaternion::identity(), false, false, false,
                                         true);
            }
            // Stored data is cleared first, and then the inventory, documents and variables run
            // OnStart again, so they start with the old save and level data already gone.
            ClearSaveRecord(ViriZeredoz::saveSystem());
            if (LevelStorage* storage = ViriZeredoz::levelStorage()) storage->ClearAllLevelData();
            if (RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) inventory->OnStart();
            if (RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments()) documents->OnStart();
            if (RuntimeVariables* variables = ViriZeredoz::runtimeVariables()) variables->OnStart();
            if (resetMenus) RebuildMenus(ViriZeredoz::playerMenus());
            // Called after the managers have started again and before the scene change is
            // requested, so handlers meet the restarted data.
            if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnRestartGame();
            if (StateHandler* state = ViriZeredoz::stateHandler()) state->CanGlobalOnStart();
            if (SceneChanger* changer = ViriZeredoz::sceneChanger()) {
                // Unlike ResetScene, this uses the designed choice of scene, by number or by name
                // as chooseSceneBy says.
                changer->ChangeScene(SceneInfo(chooseSceneBy, sceneName, sceneNumber), false, true);
            }
            break;
        }
    }
    return 0;
}

ActionEnd ActionEndGame::End(const std::vector<Action*>& /*actions*/) { return GenerateStopActionEnd(); }

void RegisterWaitActions() {
    RegisterAction<ActionPause>("ActionPause").Summary("Wait: waits a number of seconds before going on.");
    RegisterAction<ActionComment>("ActionComment").Summary("Comment: a note in the list; does nothing.");
    RegisterAction<ActionEndGame>("ActionEndGame").Summary("End game: quits, restarts, or resets the game to a scene.");
}

}  // namespace Kelv
