#pragma once
// SceneChanger: changes the main scene, opens and closes scenes beside it (sub-scenes), and
// preloads. A persistent service; its loads are frame routines on the PersistentEngine, so they
// survive the scene they replace. At most one change runs at a time: requests while isLoading
// are ignored.
//
// Decided:
// - A rejected ChangeScene leaves the running change alone (its takeNPCPosition included).
// - A preload that another ChangeScene scraps is discarded without ever being activated (the
//   engine's AsyncOperation::Discard), so the unwanted scene never opens.
// - Through the loading scene with a loading delay, isLoading stays set until the next scene
//   is active, so no second change is accepted in between.
// - Every change ends with OnAfterChangeScene(No) once the new scene has had its first frame,
//   unless a save game is being loaded (the save system raises it then, with its own value).

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scenes/SceneInfo.h"

namespace engine {
class AsyncOperation;
class Scene;
class Texture;
class Transform;
}  // namespace engine

namespace Kelv {

class Player;
class SubScene;

class SceneChanger : public engine::Component {
public:
    SceneInfo previousSceneInfo;
    SceneInfo previousGlobalSceneInfo;
    std::vector<engine::Ref<SubScene>> subScenes;
    engine::Vector3 relativePosition{};
    std::shared_ptr<engine::AsyncOperation> preloadAsync;
    SceneInfo preloadSceneInfo;
    SceneInfo thisSceneInfo;
    engine::Ref<Player> playerOnTransition;
    engine::Texture* textureOnTransition = nullptr;
    bool isLoading = false;
    float loadingProgress = 0;
    bool takeNPCPosition = false;

    // Start of the persistent services.
    void OnAwake();
    // A main scene has been opened (its checker's creation step).
    void OnMainSceneOpened();

    void ChangeScene(const SceneInfo& nextSceneInfo, bool saveRoomData, bool forceReload = false,
                     bool _takeNPCPosition = false);
    void PreloadScene(const SceneInfo& nextSceneInfo);
    // False when the scene is open already (or cannot be opened).
    bool AddSubScene(const SceneInfo& sceneInfo);
    bool RemoveScene(const SceneInfo& sceneInfo);
    void RegisterSubScene(SubScene* subScene);
    std::vector<SubScene*> GetSubScenes() const;

    // The player's offset from the marker, carried into the next scene (zero without either).
    void SetRelativePosition(const engine::Transform* markerTransform);
    // The start position plus the carried offset; the offset is used up.
    engine::Vector3 GetStartPosition(const engine::Vector3& playerStartPosition);

    bool IsLoading() const { return isLoading; }
    float GetLoadingProgress() const { return loadingProgress; }

    // Kills a running action list on the object (with a warning), then destroys the object at
    // once at the end of this frame. An object already gone is ignored.
    void ScheduleForDeletion(engine::GameObject* sceneObject);

    BOOST_DESCRIBE_CLASS(SceneChanger, (), (), (), ())

private:
    void PrepareSceneForExit(bool isInstant, bool saveRoomData);
    void ForgetPreload(bool discard);
    engine::Routine LoadLevel(SceneInfo nextSceneInfo, bool forceReload);
    engine::Routine LoadLevelAsync(SceneInfo nextSceneInfo);
    engine::Routine LoadLoadingScreen(SceneInfo nextSceneInfo, SceneInfo loadingSceneInfo, bool loadAsynchronously);
    engine::Routine Preload(SceneInfo nextSceneInfo);
    engine::Routine CompleteSceneChange();
    engine::Routine CloseScene(engine::Scene* scene);
    engine::Routine DeleteAtEndOfFrame(engine::Ref<engine::GameObject> sceneObject);
};

}  // namespace Kelv
