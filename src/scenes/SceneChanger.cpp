/*
 * Carries out main-scene changes, sub-scene opening and closing, and preloads as routines spread
 * over frames. ChangeScene vets a request, lets PrepareSceneForExit store data and announce the
 * exit, then starts one of three loading routines, which all finish in CompleteSceneChange.
 * isLoading shuts out further changes while a load runs, and thisSceneInfo is what requests are
 * compared with, so it must follow the real main scene. A preload is a load held back from
 * activation; a matching async change releases it, others discard it. Sub-scenes enter the list
 * through RegisterSubScene, and RemoveScene may promote the newest one to main scene.
 */
#include "scenes/SceneChanger.h"

#include "actions/ActionList.h"
#include "actions/ActionListManager.h"
#include "camera/MainCamera.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "motion/Player.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"
#include "sound/Dialog.h"

namespace Kelv {

namespace {

// Like the two helpers below, this does nothing when its service is absent, so the routines can
// call it at any stage of a change.
void KillDialog() {
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->KillDialog(true, true);
}

void RaiseBeforeChangeScene() {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnBeforeChangeScene();
}

void IgnoreNavMeshCollisions() {
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->IgnoreNavMeshCollisions();
}

}  // namespace

void SceneChanger::OnAwake() {
    isLoading = false;
    loadingProgress = 0;
    OnMainSceneOpened();
}

// ChangeScene takes a request that matches this value for the scene already open, so this has to
// run after the new main scene has become the active one.
void SceneChanger::OnMainSceneOpened() { thisSceneInfo = SceneInfo::CurrentActive(); }

// ---- changing the main scene ----

void SceneChanger::ChangeScene(const SceneInfo& nextSceneInfo, bool saveRoomData, bool forceReload,
                               bool _takeNPCPosition) {
    // The order matters: a request turned away by isLoading leaves takeNPCPosition to the running
    // change, while one that gets past it clears the flag even if it then stops because the scene
    // is already open.
    if (isLoading) return;
    takeNPCPosition = false;
    if (nextSceneInfo.Matches(thisSceneInfo) && !forceReload) return;

    if (preloadSceneInfo.IsValid() && !preloadSceneInfo.Matches(nextSceneInfo)) {
        KelvDebug::LogWarning("Opening scene '" + nextSceneInfo.GetLabel() + "', but have preloaded scene '" +
                              preloadSceneInfo.GetLabel() + "'.  Preloaded data must be scrapped.");
        ForgetPreload(true);
    }
    takeNPCPosition = _takeNPCPosition;

    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const bool useAsync = settings && settings->useAsyncLoading;
    // With async loading the fade and the game state reset are left out here; the routine makes
    // them with its own PrepareSceneForExit(true, false) when it is ready.
    PrepareSceneForExit(!useAsync, saveRoomData);

    if (settings && settings->useLoadingScreen) {
        const SceneInfo loadingSceneInfo(settings->loadingSceneIs, settings->loadingSceneName, settings->loadingScene);
        StartRoutine(LoadLoadingScreen(nextSceneInfo, loadingSceneInfo, useAsync));
    } else if (useAsync && !forceReload) {
        StartRoutine(LoadLevelAsync(nextSceneInfo));
    } else {
        StartRoutine(LoadLevel(nextSceneInfo, forceReload));
    }
}

// Runs twice for async and loading-screen changes, so the work that must happen once depends on
// saveRoomData, which the second call passes as false. Otherwise a second pass through the loading
// scene could record that scene as the previous one.
void SceneChanger::PrepareSceneForExit(bool isInstant, bool saveRoomData) {
    if (isInstant) {
        if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->FadeOut(0, true);
        // The player's halt comes with the character subsystem.
        if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->gameState(GameState::Normal);
    }
    KillDialog();

    // Storing comes before subScenes is emptied below, while the open scenes are still listed, and
    // the previous scene is read while it is still the active one.
    if (saveRoomData) {
        if (LevelStorage* storage = ViriZeredoz::levelStorage()) storage->StoreAllOpenLevelData();
        previousSceneInfo = SceneInfo::CurrentActive();
        previousGlobalSceneInfo = previousSceneInfo;
        if (SaveSystem* saves = ViriZeredoz::saveSystem()) saves->SaveCurrentPlayerData();
    }

    subScenes.clear();
    playerOnTransition = ViriZeredoz::player();
    RaiseBeforeChangeScene();
}

// The SceneInfo parameters of the routines are taken by value: a routine outlives the call that
// starts it, and a reference could dangle after the first wait.
engine::Routine SceneChanger::LoadLevel(SceneInfo nextSceneInfo, bool forceReload) {
    isLoading = true;
    co_await engine::EndOfFrame{};
    // Queued: the scene is replaced at this frame's scene phase.
    nextSceneInfo.LoadLevel(forceReload);
    // Cleared before the completion step, so that a handler of OnAfterChangeScene can start
    // another change.
    isLoading = false;
    co_await CompleteSceneChange();
}

// Uses the held preload if it is for this scene, else requests a new load, and then polls once a
// frame until it is done. If the request fails, operation is null, the loop is skipped and
// isLoading is still cleared, so later changes are not locked out.
engine::Routine SceneChanger::LoadLevelAsync(SceneInfo nextSceneInfo) {
    isLoading = true;
    loadingProgress = 0;
    PrepareSceneForExit(true, false);

    std::shared_ptr<engine::AsyncOperation> operation;
    if (preloadAsync && preloadSceneInfo.Matches(nextSceneInfo)) {
        operation = preloadAsync;
        // The preload was stopped short of activation; without this it would never finish and the
        // loop below would not end.
        operation->allowSceneActivation = true;
    } else {
        operation = nextSceneInfo.LoadLevelASync();
    }
    while (operation && !operation->isDone()) {
        loadingProgress = operation->progress();
        co_await engine::NextFrame{};
    }
    loadingProgress = 1;
    IgnoreNavMeshCollisions();
    isLoading = false;
    // The load has been used, so just the handle and its scene are dropped; there is nothing left
    // to discard.
    ForgetPreload(false);
    co_await CompleteSceneChange();
}

// Opens the loading scene first and the wanted scene from there. ChangeScene lets a matching
// preload through, so it is discarded here.
engine::Routine SceneChanger::LoadLoadingScreen(SceneInfo nextSceneInfo, SceneInfo loadingSceneInfo,
                                                bool loadAsynchronously) {
    if (preloadSceneInfo.IsValid()) {
        KelvDebug::LogWarning("Cannot use preloaded scene '" + preloadSceneInfo.GetLabel() +
                              "' because the loading scene overrides it - discarding preloaded data.");
        ForgetPreload(true);
    }

    isLoading = true;
    loadingProgress = 0;
    loadingSceneInfo.LoadLevel(false);
    // The loading scene was only queued; this frame lets it take over before the player is moved
    // and the next load is requested.
    co_await engine::NextFrame{};

    if (Player* player = ViriZeredoz::player()) {
        engine::Transform& place = player->transform();
        // The shift is relative and on y alone: a player at y = 2 goes to y = -9998, far away from
        // the loading scene's contents.
        place.SetPosition(place.position() - engine::Vector3(0, 10000, 0));
    }
    PrepareSceneForExit(true, false);

    if (!loadAsynchronously) {
        // No force is needed: the loading scene is active now, so the test for an already active
        // scene does not normally stop this load.
        nextSceneInfo.LoadLevel(false);
    } else {
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        // The delay applies twice, before the request and again once the load is ready: a value of
        // 1.5 adds 3 in total to the load time.
        const float delay = settings ? settings->loadingDelay : 0.0f;
        if (delay > 0) co_await engine::WaitRealtime{delay};
        std::shared_ptr<engine::AsyncOperation> operation = nextSceneInfo.LoadLevelASync();
        if (operation) {
            if (delay > 0) {
                operation->allowSceneActivation = false;
                // While activation is held back the load cannot complete, so a progress of 0.9
                // counts as ready; waiting for isDone alone would not end.
                while (operation->progress() < 0.9f && !operation->isDone()) {
                    loadingProgress = operation->progress();
                    co_await engine::NextFrame{};
                }
                loadingProgress = operation->progress();
                co_await engine::WaitRealtime{delay};
                operation->allowSceneActivation = true;
            }
            while (!operation->isDone()) {
                loadingProgress = operation->progress();
                co_await engine::NextFrame{};
            }
            loadingProgress = 1;
        }
        IgnoreNavMeshCollisions();
    }
    isLoading = false;
    co_await CompleteSceneChange();
}

engine::Routine SceneChanger::CompleteSceneChange() {
    // Copied and cleared before the wait: isLoading is already false, so another ChangeScene may
    // set the flag for itself meanwhile.
    const bool takePosition = takeNPCPosition;
    takeNPCPosition = false;
    KillDialog();
    co_await engine::EndOfFrame{};
    // Putting the player at its associated character's place comes with the characters.
    (void)takePosition;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (saves && saves->loadingGame != LoadingGame::No) co_return;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnAfterChangeScene(LoadingGame::No);
}

// ---- preloading ----

void SceneChanger::PreloadScene(const SceneInfo& nextSceneInfo) {
    if (preloadAsync && preloadSceneInfo.Matches(nextSceneInfo)) {
        KelvDebug::Log("Skipping preload of scene '" + nextSceneInfo.GetLabel() + "' - already preloaded.");
        return;
    }
    StartRoutine(Preload(nextSceneInfo));
}

// Waits out a running change, then holds the new load at 0.9 until LoadLevelAsync releases it.
engine::Routine SceneChanger::Preload(SceneInfo nextSceneInfo) {
    while (isLoading) co_await engine::NextFrame{};
    // A held load holds every later request: an older preload gives way.
    ForgetPreload(true);
    loadingProgress = 0;
    preloadSceneInfo = nextSceneInfo;
    preloadAsync = nextSceneInfo.LoadLevelASync();
    if (!preloadAsync) {
        // A failed request must not leave its scene noted, or later changes would treat it as a
        // preload to be scrapped.
        preloadSceneInfo = SceneInfo();
        co_return;
    }
    preloadAsync->allowSceneActivation = false;
    // The local copy keeps the operation alive if preloadAsync is reset or replaced during the
    // loop. The comparison after the loop then keeps a superseded preload from announcing itself
    // as complete.
    std::shared_ptr<engine::AsyncOperation> operation = preloadAsync;
    while (!operation->isDone() && operation->progress() < 0.9f) {
        loadingProgress = operation->progress();
        co_await engine::NextFrame{};
    }
    loadingProgress = operation->progress();
    if (operation == preloadAsync) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnCompleteScenePreload(nextSceneInfo);
    }
}

// Does no harm when nothing is preloaded. Pass true to give up a load that is still pending, false
// when it has been used.
void SceneChanger::ForgetPreload(bool discard) {
    if (discard && preloadAsync && !preloadAsync->isDone()) preloadAsync->Discard();
    preloadAsync.reset();
    preloadSceneInfo = SceneInfo();
}

// ---- sub-scenes ----

bool SceneChanger::AddSubScene(const SceneInfo& sceneInfo) {
    if (sceneInfo.Matches(thisSceneInfo)) return false;
    for (const engine::Ref<SubScene>& subScene : subScenes) {
        if (subScene && sceneInfo.Matches(subScene->sceneInfo)) return false;
    }
    // The menus learn of added scenes with the menu subsystem.
    return sceneInfo.AddLevel();
}

// A sub-scene already listed is ignored, so its stored data is not returned to it a second time.
void SceneChanger::RegisterSubScene(SubScene* subScene) {
    if (!subScene) return;
    for (const engine::Ref<SubScene>& known : subScenes) {
        if (known.Get() == subScene) return;
    }
    subScenes.emplace_back(subScene);
    if (LevelStorage* storage = ViriZeredoz::levelStorage()) storage->ReturnSubSceneData(subScene, isLoading);
    IgnoreNavMeshCollisions();
}

// Skips references whose object is gone and keeps the order of registration, so the last entry is
// the newest, which RemoveScene relies on.
std::vector<SubScene*> SceneChanger::GetSubScenes() const {
    std::vector<SubScene*> out;
    for (const engine::Ref<SubScene>& subScene : subScenes) {
        if (SubScene* live = subScene.Get()) out.push_back(live);
    }
    return out;
}

// Closing the main scene needs a sub-scene to take its place. With main scene A and sub-scenes B
// and C, removing A makes C the main scene and leaves B in the list; with no sub-scene it warns
// and returns false.
bool SceneChanger::RemoveScene(const SceneInfo& sceneInfo) {
    ActionListManager* lists = ViriZeredoz::actionListManager();
    LevelStorage* storage = ViriZeredoz::levelStorage();

    if (sceneInfo.Matches(thisSceneInfo)) {
        std::vector<SubScene*> open = GetSubScenes();
        if (open.empty()) {
            KelvDebug::LogWarning("Cannot remove scene " + engine::FormatInt(thisSceneInfo.number) +
                                  ", as it is the only one open!");
            return false;
        }
        // Taken before the promotion, as the active scene may be another one afterwards. Its lists
        // are killed and its data stored while it is still the main scene.
        engine::Scene* oldMain = &engine::SceneManager::GetActiveScene();
        if (lists) lists->KillAllFromScene(oldMain);
        if (storage) storage->StoreCurrentLevelData();
        if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->gameObject().SetActive(false);

        SubScene* promoted = open.back();
        // MakeMain destroys the sub-scene's object: keep what is needed of it first.
        const SceneInfo promotedInfo = promoted->sceneInfo;
        // Done before MakeMain, while the pointer still refers to a living object; references that
        // are already dead are swept out too.
        std::erase_if(subScenes, [promoted](const engine::Ref<SubScene>& s) { return s.Get() == promoted || !s; });
        promoted->MakeMain();
        StartRoutine(CloseScene(oldMain));
        thisSceneInfo = promotedInfo;
        return true;
    }

    // The loop runs over a copy, so erasing from subScenes inside it does not disturb the
    // iteration.
    for (SubScene* subScene : GetSubScenes()) {
        if (!sceneInfo.Matches(subScene->sceneInfo)) continue;
        if (lists) lists->KillAllFromScene(subScene->GetScene());
        if (storage) storage->StoreSubSceneData(subScene);
        StartRoutine(CloseScene(subScene->GetScene()));
        std::erase_if(subScenes, [subScene](const engine::Ref<SubScene>& s) { return s.Get() == subScene || !s; });
        return true;
    }
    return false;
}

// The unload waits for the end of the frame, so code still running in the scene can finish it. The
// state handler registers again a frame later, once the scene has had time to go.
engine::Routine SceneChanger::CloseScene(engine::Scene* scene) {
    co_await engine::EndOfFrame{};
    if (scene && scene->isLoaded()) engine::SceneManager::UnloadScene(*scene);
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->RegisterWithGameEngine();
}

// ---- relative position ----

void SceneChanger::SetRelativePosition(const engine::Transform* markerTransform) {
    Player* player = ViriZeredoz::player();
    if (!player || !markerTransform) {
        relativePosition = engine::Vector3();
        return;
    }
    // For a player at (5, 0, 3) and a marker at (2, 0, 1) the offset is (3, 0, 2). In 2D the depth
    // axis is dropped, y when top-down and z otherwise, so that the next scene's own depth is
    // kept.
    relativePosition = player->transform().position() - markerTransform->position();
    if (SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD) {
        if (SceneSettings::IsTopDown()) {
            relativePosition.y = 0;
        } else {
            relativePosition.z = 0;
        }
    }
}

// With the offset (3, 0, 2), a start at (10, 0, 0) gives (13, 0, 2); a second call returns its
// start position unchanged.
engine::Vector3 SceneChanger::GetStartPosition(const engine::Vector3& playerStartPosition) {
    const engine::Vector3 position = playerStartPosition + relativePosition;
    relativePosition = engine::Vector3();
    return position;
}

// ---- removing objects ----

void SceneChanger::ScheduleForDeletion(engine::GameObject* sceneObject) {
    if (!sceneObject || !sceneObject->IsAlive()) return;
    if (ActionList* list = sceneObject->GetComponent<ActionList>(); list && list->AreActionsRunning()) {
        KelvDebug::LogWarning("The ActionList '" + list->gameObject().GetName() +
                              "' is being removed from the scene while running!  Killing it now to prevent hanging.");
        list->Kill();
    }
    StartRoutine(DeleteAtEndOfFrame(engine::Ref<engine::GameObject>(sceneObject)));
}

// Holds a Ref instead of a pointer, so an object destroyed by something else before the frame ends
// is skipped.
engine::Routine SceneChanger::DeleteAtEndOfFrame(engine::Ref<engine::GameObject> sceneObject) {
    co_await engine::EndOfFrame{};
    if (engine::GameObject* object = sceneObject.Get()) engine::Object::DestroyImmediate(object);
}

}  // namespace Kelv
