#pragma once
// Internal to the kernel (not for other libraries): the state of one run and the operations
// behind the public facades. Included by the kernel's .cpp files only.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace engine {

// Clocks compare with this tolerance so that sums of a fixed step reach exact targets.
inline constexpr double kTimeTolerance = 1e-6;

class RoutineScheduler {
public:
    using Promise = Routine::promise_type;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAllOf(const Component* owner);
    bool IsRunning(std::uint64_t id) const;

    // Called by the awaitables when a routine suspends.
    void NoteSuspend(Promise& p, Routine::WaitKind kind);

    // Phase passes.
    void RunFrameWaits(std::int64_t frame, double gameTime, double realTime);
    void RunEndOfFrame() { RunEpochPass(Routine::WaitKind::EndOfFrame); }
    void RunFixedStep() { RunEpochPass(Routine::WaitKind::FixedStep); }

    // Safe point: drop finished entries.
    void Compact();
    // Engine end: destroy every frame without resuming it.
    void DestroyAll();
    std::size_t LiveCount() const;

private:
    struct Entry {
        std::uint64_t id;
        Promise* promise;  // null once finished
    };
    Promise* Find(std::uint64_t id) const;
    void Resume(Promise* p);
    void Finish(Promise* p, bool completed);
    void StopPromise(Promise* p);
    void RunEpochPass(Routine::WaitKind kind);

    std::vector<Entry> entries;  // ascending id = start order
    std::uint64_t nextId = 1;
    std::uint64_t epoch = 0;
    std::size_t holes = 0;
    int awaitingOthers = 0;
};

struct PhaseEntry {
    Component* component;
    int order;
    std::uint64_t seq;
};

struct PhaseList {
    std::vector<PhaseEntry> entries;
    bool unsorted = false;
    void Add(Component* c);
    void Run(void (Component::*callback)());
    void Purge();
};

struct DelayedCall {
    Component* owner;
    std::string key;
    double due;
    std::int64_t frame;
    std::function<void()> fn;
    bool live;
};

struct PendingDestroy {
    Ref<Object> target;
    double due;
    bool delayed;
};

struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frame = 0;
    bool inFixedStep = false;
    bool gameRunning = true;
};

struct SceneRequest {
    enum class Kind { Load, Unload } kind = Kind::Load;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* target = nullptr;  // unload
    std::shared_ptr<AsyncOperation> op;
};

struct Hook {
    Engine::HookId id;
    std::function<void()> fn;
    FrameSystem* system;
};

class World {
public:
    World();
    ~World();

    static World* TryGet();
    static World& Get();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Scene* scene);
    Component* Attach(GameObject& go, std::unique_ptr<Component> component, const ComponentTraits& traits);
    bool Suspended(const GameObject& go) const {
        return suspendDepth > 0 || (go.ownerScene && go.ownerScene->building);
    }
    void ReconcileComponent(Component& c);
    void ReconcileObject(GameObject& go);
    // Recomputes activeInHierarchy below (and including) go; changed objects in pre-order.
    void RecomputeActivity(GameObject& go, std::vector<GameObject*>& changed, bool force);
    void RefreshActivity(GameObject& go);
    void SetActive(GameObject& go, bool value);
    void DestroyObjectsNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& c);
    void RequestDestroy(Object& object, float delay);
    GameObject* Instantiate(const GameObject& original, const InstantiateOptions& options);
    void MoveToScene(GameObject& root, Scene& scene);  // root only
    // An object that left a scene under construction wakes now instead of with that scene.
    void WakeAfterLeavingBuild(GameObject& root, const Scene* from);
    void DetachFromScene(GameObject& root);
    // Takes each object out of its parent's children, or its scene's roots, in one pass per list.
    void DetachAll(const std::vector<GameObject*>& tops);
    Scene* ResolveScene(Scene* requested);

    // ---- frame ----
    void Step(float dt);
    // Ends the run: every object gets its disable and destroy callbacks. Idempotent.
    void Teardown();
    void RunHooks(FramePhase phase);
    Engine::HookId AddHook(FramePhase phase, std::function<void()> fn, FrameSystem* system);
    void RemoveHook(Engine::HookId id);
    void RemoveSystem(FrameSystem* system);

    // ---- delayed calls ----
    void Invoke(Component& owner, std::string key, float seconds, std::function<void()> fn);
    void CancelInvoke(const Component& owner, std::string_view key, bool all);
    bool IsInvoking(const Component& owner, std::string_view key, bool any) const;

    // ---- scenes ----
    Scene* NewScene(std::string name, int buildIndex, Scene::Kind kind);
    void ProcessSceneRequests();
    void PerformLoad(SceneRequest& request);
    void PerformUnload(SceneRequest& request);
    void UnloadSceneObjects(Scene& scene);

    // ---- state ----
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; dead until the safe point
    std::uint64_t nextSeq = 1;
    int suspendDepth = 0;
    bool anyDead = false;
    bool stepping = false;
    bool tearingDown = false;
    FramePhase currentPhase = FramePhase::Count;

    std::vector<Component*> pendingStart;
    std::vector<Component*> startBatch;
    PhaseList fixedList, updateList, lateList, guiList;

    RoutineScheduler routines;
    std::vector<DelayedCall> delayedCalls;
    std::size_t delayedHoles = 0;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<Object*> destroyBatch;
    Clock clock;

    std::vector<std::unique_ptr<Scene>> scenes;  // every scene of the run, for stable pointers
    std::vector<Scene*> loadedScenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    Scene* templateScene = nullptr;
    int nextSceneHandle = 1;
    std::vector<std::string> buildList;
    SceneManager::SceneBuilder sceneBuilder;
    std::deque<SceneRequest> sceneRequests;

    std::vector<std::unique_ptr<Asset>> assets;
    std::array<std::string, Layers::kCount> layerNames;
    std::vector<std::pair<std::string, int>> executionOrders;

    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> hooks;
    Engine::HookId nextHookId = 1;

private:
    World* previousWorld = nullptr;
    void BeginFrame(float dt);
    void RunFixedSteps();
    void RunStartPhase();
    void RunDelayedCalls();
    void RunPendingDestroys();
    void SafePoint();
    GameObject* CloneTree(const GameObject& source, GameObject* parentCopy, Scene* scene, CloneMap& map,
                          std::vector<GameObject*>& copies, std::vector<Component*>& copiedComponents);
};

// Kernel logging goes through the engine log.
void KernelWarning(std::string_view text, const Object* context = nullptr);
void KernelError(std::string_view text, const Object* context = nullptr);

}  // namespace engine
