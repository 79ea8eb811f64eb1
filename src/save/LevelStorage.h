#pragma once
// LevelStorage: the room data of every scene visited in this run, at most one record per scene
// number. A persistent service. The scene changer stores a scene when the player leaves it;
// the scene restores its record when it starts again without a save game being loaded, so a
// drawer opened in one room stays open after a visit to another. A save game replaces the whole
// list.
//
// Restoring runs in a binding order: running lists, the settings' references, transform
// records (RememberTransform: objects whose presence is saved are removed or made again from
// their templates), the Remember components' strings (every Remember component of an object whose
// constant ID has a string receives it, also one waiting for deletion), local variables.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "save/SingleLevelData.h"

namespace engine {
class Scene;
}

namespace Kelv {

class SubScene;

class LevelStorage : public engine::Component {
public:
    std::vector<SingleLevelData> allLevelData;

    // Start of the persistent services: no room data yet.
    void OnAwake() { allLevelData.clear(); }

    void StoreCurrentLevelData();
    void StoreSubSceneData(SubScene* subScene);
    // The main scene, then every sub-scene in the scene changer's order.
    void StoreAllOpenLevelData();
    void ReturnCurrentLevelData(bool restoringSaveFile);
    void ReturnSubSceneData(SubScene* subScene, bool restoringSaveFile);

    // The record of the active scene, or of a scene number; null when there is none.
    SingleLevelData* GetLevelData();
    SingleLevelData* GetLevelData(int sceneNumber);
    void ClearCurrentLevelData();
    void ClearAllLevelData() { allLevelData.clear(); }

    // Makes the room data of a scene (the main scene without a sub-scene) from its live state
    // and stores it, replacing that scene's older record.
    const SingleLevelData& SendSceneToData(SubScene* subScene = nullptr);
    // Applies room data to the scene (the main scene without a sub-scene).
    void SendDataToScene(const SingleLevelData& levelData, bool restoringSaveFile, SubScene* subScene = nullptr);

    BOOST_DESCRIBE_CLASS(LevelStorage, (), (), (), ())

private:
    SingleLevelData PackSceneData(SubScene* subScene) const;
};

}  // namespace Kelv
