#pragma once
// Scenes by build list, loading and unloading, and the active scene.
//
// Decided order (see Engine.h for the frame):
// - LoadScene / LoadSceneAsync / UnloadScene only queue a request. Requests are performed in
//   request order at the frame's scene phase (the last phase), so no object of the new scene
//   exists inside the call, and its Awake/OnEnable run after every other callback of the
//   requesting frame; Start and the first Update follow in the next frame.
// - Single mode: every object of every loaded scene (not the persistent ones) gets OnDisable
//   and OnDestroy first; then the new scene is created, made active and built by the scene
//   builder; then its objects get Awake and OnEnable in scene-file (pre-)order.
// - Additive mode: the active scene stays active while the new one is built.
// - Async: progress reads 0 until the scene phase, then 0.9 while allowSceneActivation is
//   false, then 1 with isDone once activated. An additive async load requested in frame N is
//   done when frame N+1 starts. A held load also holds every request queued after it.
// - Decided: Discard() drops a held (or still queued) load without activating it; its isDone
//   then reads true and scene() null.
// Errors (unknown index or name, a builder failure) come back as text, never as exceptions.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    // While false a load stops at 0.9 and holds the queue behind it.
    bool allowSceneActivation = true;
    // Drops a load that has not been activated yet.
    void Discard();
    bool discarded() const { return wasDiscarded; }
    // The loaded scene once done (null for unload operations and failures).
    Scene* scene() const { return result; }
    // Non-empty when the operation failed.
    const std::string& error() const { return errorText; }

private:
    friend class SceneManager;
    friend class World;
    float progressValue = 0;
    bool done = false;
    bool wasDiscarded = false;
    Scene* result = nullptr;
    std::string errorText;
};

class SceneManager {
public:
    // Fills a freshly created scene (name and build index set). Returning false (with an error
    // text) destroys what was built and leaves the scene unloaded.
    using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
    static void SetSceneBuilder(SceneBuilder builder);

    static void SetBuildList(std::vector<std::string> sceneNames);
    static int sceneCountInBuildSettings();
    // -1 (and an error text) for an unknown name.
    static int GetBuildIndex(std::string_view name, std::string* error = nullptr);
    // Empty (and an error text) for an unknown index.
    static std::string GetSceneNameByBuildIndex(int buildIndex, std::string* error = nullptr);

    // Returns false with an error text for an unknown scene; otherwise queued (see above).
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single, std::string* error = nullptr);
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single,
                          std::string* error = nullptr);
    // Null (with an error text) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single,
                                                          std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single,
                                                          std::string* error = nullptr);
    // Queued like a load; its objects get OnDisable and OnDestroy. The last loaded scene cannot
    // be unloaded. When the active scene goes, the first remaining loaded scene becomes active.
    static std::shared_ptr<AsyncOperation> UnloadScene(int buildIndex, std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> UnloadScene(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> UnloadScene(Scene& scene, std::string* error = nullptr);

    static Scene& GetActiveScene();
    // Refuses scenes that are not loaded.
    static bool SetActiveScene(Scene& scene);
    // Loaded scenes (the persistent and template pseudo-scenes excluded), in load order.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // The pseudo-scene of objects that survive scene changes.
    static Scene& PersistentScene();
    // Moves a root object (detached first) into a loaded scene.
    static bool MoveGameObjectToScene(GameObject& object, Scene& scene);
    // True while a load or unload is queued or held.
    static bool HasPendingRequests();

private:
    friend class World;
    // The scene phase of the frame.
    static void ProcessRequests();
};

}  // namespace engine
