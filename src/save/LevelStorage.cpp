/*
 * Moves state between the live scenes and the records in allLevelData. Storing packs a scene into
 * a fresh record, which then takes the place of the one with the same scene number or is appended.
 * Returning looks the record up by number, copies it and applies the copy step by step. A null
 * sub-scene stands for the active main scene when packing and applying, so both kinds of scene
 * share one path.
 */
#include "save/LevelStorage.h"

#include <unordered_map>

#include "actions/ActionListManager.h"
#include "actions/Cutscene.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/serial/ParseMemo.h"
#include "motion/NavMeshBase.h"
#include "motion/SortingMap.h"
#include "save/Remember.h"
#include "save/RememberTransform.h"
#include "save/SaveSystem.h"
#include "save/Serializer.h"
#include "scenes/PlayerStart.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"

namespace Kelv {

namespace {

// The pieces of a scene that packing and restoring both work on. The pointers are borrowed for one
// call. Both users give up on a null scene, and test the settings and local variables before
// touching them, so a scene may lack either.
struct SceneParts {
    engine::Scene* scene = nullptr;
    SceneSettings* settings = nullptr;
    LocalVariables* localVariables = nullptr;
    const engine::Scene* listScene = nullptr;  // the action-list manager's filter: null for the main scene
};

SceneParts PartsOf(SubScene* subScene) {
    SceneParts parts;
    if (subScene) {
        parts.scene = subScene->GetScene();
        parts.settings = subScene->GetSceneSettings();
        parts.localVariables = subScene->GetLocalVariables();
        parts.listScene = parts.scene;
    } else {
        parts.scene = &engine::SceneManager::GetActiveScene();
        parts.settings = ViriZeredoz::sceneSettings();
        parts.localVariables = ViriZeredoz::localVariables();
    }
    return parts;
}

// Gives the constant ID of the object that carries the referenced component, or 0 when the
// reference leads nowhere. Repoint skips 0, so a reference that was empty when saved does not
// clear the authored one on restoring.
template <class T>
int IDOf(const engine::Ref<T>& reference) {
    T* target = reference.Get();
    return target ? Serializer::GetConstantID(&target->gameObject()) : 0;
}

// A saved ID of 0 keeps the authored reference (it was not saved, not removed).
template <class T>
void Repoint(engine::Ref<T>& reference, int constantID, const engine::GameObject* inScene) {
    if (constantID == 0) return;
    // An ID that finds no T also leaves the reference as it is.
    if (T* found = Serializer::returnComponent<T>(constantID, inScene)) reference = found;
}

}  // namespace

// Reads the live scene and leaves allLevelData alone; SendSceneToData does the storing.
SingleLevelData LevelStorage::PackSceneData(SubScene* subScene) const {
    const SceneParts parts = PartsOf(subScene);
    SingleLevelData data;
    if (!parts.scene) return data;
    data.sceneNumber = parts.scene->buildIndex();

    for (Remember* remember : engine::FindObjectsOfType<Remember>(parts.scene)) {
        // Restoring leaves out objects with ID 0 as well, so a string saved under it would never
        // reach its object. The warning names the object, and the other components are still
        // saved.
        if (remember->constantID == 0) {
            KelvDebug::LogWarning("GameObject " + remember->gameObject().GetName() +
                                      " was not saved because its ConstantID has not been set!",
                                  &remember->gameObject());
            continue;
        }
        // Two Remember components on one object add two entries with the same objectID; the record
        // class inside each string tells them apart later.
        data.allScriptData.emplace_back(remember->constantID, remember->SaveData());
    }

    data.allTransformData = RememberTransform::PopulateTransformData(*parts.scene);

    if (ActionListManager* lists = ViriZeredoz::actionListManager())
        data.activeLists = lists->GetSaveData(parts.listScene);

    if (const SceneSettings* settings = parts.settings) {
        data.navMesh = IDOf(settings->navMesh);
        data.playerStart = IDOf(settings->defaultPlayerStart);
        data.sortingMap = IDOf(settings->sortingMap);
        // Copied as a plain number, not through IDOf. As with the IDs, 0 leaves the scene's own
        // value alone on restoring.
        data.tintMap = settings->tintMap;
        data.onLoadCutscene = IDOf(settings->cutsceneOnLoad);
        data.onStartCutscene = IDOf(settings->cutsceneOnStart);
    }
    if (parts.localVariables) {
        data.localVariablesData =
            SaveSystem::CreateVariablesData(parts.localVariables->localVars, false, VariableLocation::Local);
    }
    return data;
}

// Reads levelData by reference until the last step, so the record must neither move nor change
// meanwhile; the Return methods pass a local copy for that reason.
void LevelStorage::SendDataToScene(const SingleLevelData& levelData, bool restoringSaveFile, SubScene* subScene) {
    const SceneParts parts = PartsOf(subScene);
    if (!parts.scene) return;

    // 1. Running lists.
    if (ActionListManager* lists = ViriZeredoz::actionListManager())
        lists->LoadData(levelData.activeLists, parts.listScene);

    // 2. The settings' references, by constant ID.
    if (SceneSettings* settings = parts.settings) {
        const engine::GameObject* inScene = &settings->gameObject();
        Repoint(settings->cutsceneOnLoad, levelData.onLoadCutscene, inScene);
        Repoint(settings->cutsceneOnStart, levelData.onStartCutscene, inScene);
        Repoint(settings->navMesh, levelData.navMesh, inScene);
        Repoint(settings->defaultPlayerStart, levelData.playerStart, inScene);
        Repoint(settings->sortingMap, levelData.sortingMap, inScene);
        if (levelData.tintMap != 0) settings->tintMap = levelData.tintMap;
    }

    // 3. Transform records: removes objects and makes saved copies again, before the strings
    // are handed out, so the copies' other Remember components receive theirs.
    RememberTransform::UnloadTransformData(levelData.allTransformData, *parts.scene);

    // 4. Every Remember component of each object with a saved string. Persistent objects
    // count only when a save game is restored.
    std::unordered_map<int, std::vector<engine::GameObject*>> byID;
    // Built after the transform step so that objects just made again are found, and the removed
    // ones are judged by what the scene holds now. One pass here also spares a scene search for
    // each string.
    for (ConstantID* id : engine::FindObjectsOfType<ConstantID>()) {
        engine::GameObject& object = id->gameObject();
        const engine::Scene* scene = object.scene();
        const bool inScene = scene == parts.scene || (restoringSaveFile && scene && scene->IsPersistent());
        if (!inScene || id->constantID == 0) continue;
        std::vector<engine::GameObject*>& objects = byID[id->constantID];
        // An object can turn up once for each ID component it has, and a second entry would load
        // its strings twice. The check drops a repeat that directly follows; different objects
        // sharing an ID all stay.
        if (objects.empty() || objects.back() != &object) objects.push_back(&object);
    }
    // Each string goes to all Remember components of its object in turn, each reading it as its
    // own record class: the memo parses it once for all of them.
    const engine::serial::ParseMemo parsedOnce;
    for (const ScriptData& script : levelData.allScriptData) {
        if (script.data.empty()) continue;
        // A string whose object is not present is passed over, and the remaining strings still
        // load.
        auto found = byID.find(script.objectID);
        if (found == byID.end()) continue;
        for (engine::GameObject* object : found->second) {
            // With two components of different record classes and two strings on one object,
            // LoadData runs four times, and each component finds its own record in just one of
            // them.
            for (Remember* remember : object->GetComponents<Remember>())
                remember->LoadData(script.data, restoringSaveFile);
        }
    }

    // 5. Local variables.
    if (parts.localVariables) {
        SaveSystem::UnloadVariablesData(levelData.localVariablesData, parts.localVariables->localVars, false);
    }
}

// The returned reference points into allLevelData, so it holds only until a later store makes the
// list grow or a clear removes the record. Storing scene 3 twice overwrites its entry in place and
// keeps the list's order.
const SingleLevelData& LevelStorage::SendSceneToData(SubScene* subScene) {
    SingleLevelData levelData = PackSceneData(subScene);
    for (SingleLevelData& existing : allLevelData) {
        if (existing.sceneNumber == levelData.sceneNumber) {
            existing = std::move(levelData);
            return existing;
        }
    }
    allLevelData.push_back(std::move(levelData));
    return allLevelData.back();
}

void LevelStorage::StoreCurrentLevelData() { SendSceneToData(nullptr); }

// Null must stop here: SendSceneToData would take it for the main scene and pack that instead.
void LevelStorage::StoreSubSceneData(SubScene* subScene) {
    if (subScene) SendSceneToData(subScene);
}

// Without a scene changer just the main scene is stored.
void LevelStorage::StoreAllOpenLevelData() {
    StoreCurrentLevelData();
    if (SceneChanger* changer = ViriZeredoz::sceneChanger()) {
        for (SubScene* subScene : changer->GetSubScenes()) StoreSubSceneData(subScene);
    }
}

void LevelStorage::ReturnCurrentLevelData(bool restoringSaveFile) {
    if (const SingleLevelData* data = GetLevelData()) {
        // A store during restoring could overwrite this element or make the vector reallocate, and
        // the pointer from GetLevelData would then be stale.
        const SingleLevelData copy = *data;  // restoring may store again
        SendDataToScene(copy, restoringSaveFile, nullptr);
    }
}

void LevelStorage::ReturnSubSceneData(SubScene* subScene, bool restoringSaveFile) {
    if (!subScene) return;
    // Records are filed under the build index of the sub-scene's scene, so the resolved number has
    // to be that same index for the lookup to succeed.
    if (const SingleLevelData* data = GetLevelData(subScene->GetSceneInfo().Resolved().number)) {
        const SingleLevelData copy = *data;
        SendDataToScene(copy, restoringSaveFile, subScene);
    }
}

SingleLevelData* LevelStorage::GetLevelData() {
    return GetLevelData(engine::SceneManager::GetActiveScene().buildIndex());
}

// The pointer leads into the vector: use it at once, and do not hold it across a call that stores
// or clears.
SingleLevelData* LevelStorage::GetLevelData(int sceneNumber) {
    for (SingleLevelData& data : allLevelData) {
        if (data.sceneNumber == sceneNumber) return &data;
    }
    return nullptr;
}

// Goes by the active scene's number, so records of other scenes, open sub-scenes included, stay.
// Pointers to records from GetLevelData must not be used after this.
void LevelStorage::ClearCurrentLevelData() {
    const int number = engine::SceneManager::GetActiveScene().buildIndex();
    std::erase_if(allLevelData, [number](const SingleLevelData& data) { return data.sceneNumber == number; });
}

}  // namespace Kelv
