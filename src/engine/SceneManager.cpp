/*
 * Queues scene loads and unloads and carries them out later, in order. The SceneManager functions
 * check their arguments and push a SceneRequest that shares an AsyncOperation with the caller;
 * ProcessSceneRequests then takes requests from the front and passes them to PerformLoad or
 * PerformUnload, which report through that operation. The queue, build list, loaded scenes and
 * active scene all live in World. Both workers keep at least one scene loaded, so that the active
 * scene has something to point to.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

namespace {

// Bounds the emptying of a scene whose callbacks keep creating new objects.
constexpr int kMaxUnloadRounds = 16;

std::string UnknownIndex(int index, std::size_t count) {
    return "Scene number " + std::to_string(index) + " is not in the build list (" + std::to_string(count) + " scenes)";
}

// The same scene can be loaded more than once additively; the one loaded earliest is returned.
Scene* FindLoaded(std::string_view name) {
    for (Scene* s : World::Get().loadedScenes) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> QueueUnload(Scene* scene, std::string* error) {
    World& w = World::Get();
    // Tests the state at the time of the call. PerformUnload tests again, because requests ahead
    // in the queue can change it.
    if (!scene || !scene->isLoaded() || scene->IsPersistent() || scene->IsTemplateHolder()) {
        if (error) *error = "Only a loaded scene can be unloaded";
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    SceneRequest r;
    r.kind = SceneRequest::Kind::Unload;
    r.target = scene;
    r.op = op;
    w.sceneRequests.push_back(std::move(r));
    return op;
}

}  // namespace

// ---- AsyncOperation ----

void AsyncOperation::Discard() {
    // A finished operation keeps its result; discarding it has no effect.
    if (done) return;
    wasDiscarded = true;
    // Reads as done at once, although the request stays in the queue until ProcessSceneRequests
    // reaches and drops it.
    done = true;
    result = nullptr;
}

// ---- World: scenes ----

Scene* World::NewScene(std::string name, int buildIndex, Scene::Kind kind) {
    // Uses new directly because std::make_unique cannot reach the private constructor, which World
    // can as a friend.
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex, nextSceneHandle++, kind)));
    return scenes.back().get();
}

void World::UnloadSceneObjects(Scene& scene) {
    // Callbacks may create objects in the scene being emptied: repeat until it stays empty.
    for (int round = 0; round < kMaxUnloadRounds && !scene.roots.empty(); ++round) {
        // A copy, since destroying objects may change scene.roots during the walk.
        std::vector<GameObject*> roots = scene.roots;
        DestroyObjectsNow(roots);
    }
    // Drops roots still listed when the rounds are used up.
    scene.roots.clear();
}

void World::ProcessSceneRequests() {
    // Requests made while these run wait for the next frame.
    const std::size_t n = sceneRequests.size();
    for (std::size_t k = 0; k < n && !sceneRequests.empty(); ++k) {
        SceneRequest& front = sceneRequests.front();
        if (front.op && front.op->wasDiscarded) {
            sceneRequests.pop_front();
            continue;
        }
        if (front.kind == SceneRequest::Kind::Load && front.op) {
            // Progress stands at 0.9 until the load has run and then becomes 1. The max keeps it
            // from going backwards.
            front.op->progressValue = std::max(front.op->progressValue, 0.9f);
            // Requests behind the held load wait too, unloads included, until activation is
            // allowed or the load is discarded.
            if (!front.op->allowSceneActivation) break;  // a held load holds the queue
        }
        // Taken off the queue before it runs, so it stays valid whatever callbacks do to the
        // queue.
        SceneRequest request = std::move(front);
        sceneRequests.pop_front();
        if (request.kind == SceneRequest::Kind::Load) {
            PerformLoad(request);
        } else {
            PerformUnload(request);
        }
    }
}

void World::PerformLoad(SceneRequest& request) {
    // A failed operation is done as well, so callers must look at its error text and not at done
    // alone. Its progress stays below 1.
    auto fail = [&](const std::string& error) {
        KernelError(error);
        if (request.op) {
            request.op->errorText = error;
            request.op->done = true;
        }
    };
    // Checked again because SetBuildList may have replaced the list since the request was queued.
    if (request.buildIndex < 0 || static_cast<std::size_t>(request.buildIndex) >= buildList.size()) {
        fail(UnknownIndex(request.buildIndex, buildList.size()));
        return;
    }
    // Copied, as callbacks run below may replace the build list.
    const std::string name = buildList[static_cast<std::size_t>(request.buildIndex)];
    if (request.mode == LoadSceneMode::Single) {
        // Every old object is gone (OnDisable, OnDestroy) before any new one exists.
        for (Scene* s : loadedScenes) UnloadSceneObjects(*s);
        // A second loop, so each old scene still reads as loaded while the callbacks of the others
        // run.
        for (Scene* s : loadedScenes) s->loaded = false;
        loadedScenes.clear();
    }
    Scene* scene = NewScene(name, request.buildIndex, Scene::Kind::Normal);
    scene->loaded = true;
    scene->building = true;
    // Registered, and for a Single load made active, before the builder runs, so that code it
    // calls already finds the new scene.
    loadedScenes.push_back(scene);
    if (request.mode == LoadSceneMode::Single) activeScene = scene;

    std::string error;
    // With no builder set, the load succeeds with an empty scene.
    bool ok = true;
    if (sceneBuilder) {
        // A copy: the builder may replace itself.
        SceneManager::SceneBuilder builder = sceneBuilder;
        ok = builder(*scene, error);
    }
    // Cleared before the objects are reconciled below, since Awake is held back while a scene is
    // building.
    scene->building = false;
    if (!ok) {
        // Nothing woke yet, so this runs no callbacks.
        UnloadSceneObjects(*scene);
        scene->loaded = false;
        std::erase(loadedScenes, scene);
        // After a failed Single load the old scenes are already gone, so an empty scene takes
        // their place. After a failed Additive load this applies only if the new scene was made
        // active meanwhile.
        if (activeScene == scene) {
            if (loadedScenes.empty()) {
                Scene* empty = NewScene("Untitled", -1, Scene::Kind::Normal);
                empty->loaded = true;
                loadedScenes.push_back(empty);
            }
            activeScene = loadedScenes.front();
        }
        fail("Scene '" + name + "' could not be built: " + (error.empty() ? std::string("no reason given") : error));
        return;
    }
    // Awake and OnEnable in scene-file order.
    std::vector<GameObject*> all;
    // The whole list is gathered before anything wakes, because callbacks may add, move or destroy
    // objects.
    for (GameObject* root : std::vector<GameObject*>(scene->roots)) {
        detail::CollectDescendants(*root, true, true, all);
    }
    for (GameObject* g : all) {
        // An earlier object's callback may have destroyed this one or moved it to another scene.
        if (g->IsAlive() && g->scene() == scene) ReconcileObject(*g);
    }
    // Marked done after the wake-up, so whoever sees done finds the objects already awake.
    if (request.op) {
        request.op->progressValue = 1;
        request.op->done = true;
        request.op->result = scene;
    }
}

void World::PerformUnload(SceneRequest& request) {
    Scene* scene = request.target;
    std::string error;
    // With two scenes loaded and an unload queued for each, the first succeeds and the second
    // fails here, as one scene must remain.
    if (!scene || !scene->loaded) {
        error = "The scene to unload is not loaded";
    } else if (loadedScenes.size() <= 1) {
        error = "The last loaded scene cannot be unloaded";
    }
    if (!error.empty()) {
        KernelError(error);
        if (request.op) {
            request.op->errorText = error;
            request.op->done = true;
        }
        return;
    }
    UnloadSceneObjects(*scene);
    scene->loaded = false;
    std::erase(loadedScenes, scene);
    // The list cannot be empty, because unloading the last scene was refused above.
    if (activeScene == scene) activeScene = loadedScenes.front();
    if (request.op) {
        request.op->progressValue = 1;
        request.op->done = true;
    }
}

// ---- SceneManager ----

void SceneManager::SetSceneBuilder(SceneBuilder builder) { World::Get().sceneBuilder = std::move(builder); }

// Queued loads hold an index and not a name, so they use the list in place when they run.
void SceneManager::SetBuildList(std::vector<std::string> sceneNames) { World::Get().buildList = std::move(sceneNames); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Get().buildList.size()); }

// If a name is listed twice, the lower index is returned.
int SceneManager::GetBuildIndex(std::string_view name, std::string* error) {
    const auto& list = World::Get().buildList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    if (error) *error = "Scene '" + std::string(name) + "' is not in the build list";
    return -1;
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex, std::string* error) {
    const auto& list = World::Get().buildList;
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
        if (error) *error = UnknownIndex(buildIndex, list.size());
        return {};
    }
    return list[static_cast<std::size_t>(buildIndex)];
}

// True means the request was queued, not that the scene is loaded. The operation is not handed
// out, so a later failure shows only through KernelError.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode, std::string* error) {
    return LoadSceneAsync(buildIndex, mode, error) != nullptr;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode, std::string* error) {
    return LoadSceneAsync(name, mode, error) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode, std::string* error) {
    World& w = World::Get();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= w.buildList.size()) {
        if (error) *error = UnknownIndex(buildIndex, w.buildList.size());
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    SceneRequest r;
    r.kind = SceneRequest::Kind::Load;
    r.buildIndex = buildIndex;
    r.mode = mode;
    r.op = op;
    w.sceneRequests.push_back(std::move(r));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode,
                                                             std::string* error) {
    const int index = GetBuildIndex(name, error);
    // GetBuildIndex has already written the error text.
    if (index < 0) return nullptr;
    return LoadSceneAsync(index, mode, error);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(int buildIndex, std::string* error) {
    Scene* s = GetSceneByBuildIndex(buildIndex);
    if (!s) {
        if (error) *error = "Scene number " + std::to_string(buildIndex) + " is not loaded";
        return nullptr;
    }
    return QueueUnload(s, error);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(std::string_view name, std::string* error) {
    Scene* s = FindLoaded(name);
    if (!s) {
        if (error) *error = "Scene '" + std::string(name) + "' is not loaded";
        return nullptr;
    }
    return QueueUnload(s, error);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(Scene& scene, std::string* error) {
    return QueueUnload(&scene, error);
}

// Needs an active scene to have been set.
Scene& SceneManager::GetActiveScene() { return *World::Get().activeScene; }

// Takes effect at once, unlike loads and unloads, which go through the queue.
bool SceneManager::SetActiveScene(Scene& scene) {
    World& w = World::Get();
    if (!scene.isLoaded() || scene.IsPersistent() || scene.IsTemplateHolder()) return false;
    w.activeScene = &scene;
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().loadedScenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    const auto& list = World::Get().loadedScenes;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return FindLoaded(name); }

// Passing -1 finds the first loaded scene outside the build list, such as the "Untitled" one made
// after a failed load.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* s : World::Get().loadedScenes) {
        if (s->buildIndex() == buildIndex) return s;
    }
    return nullptr;
}

Scene& SceneManager::PersistentScene() { return *World::Get().persistentScene; }

bool SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    World& w = World::Get();
    if (!object.IsAlive() || object.IsTemplate() || scene.IsTemplateHolder()) return false;
    if (!scene.isLoaded()) return false;
    // A child is detached from its parent first, because a scene lists root objects only.
    if (!object.transform().isRoot()) object.transform().SetParent(nullptr, true);
    w.MoveToScene(object, scene);
    return true;
}

// A load held by allowSceneActivation counts as pending, and so does a discarded request until it
// is dropped.
bool SceneManager::HasPendingRequests() { return !World::Get().sceneRequests.empty(); }

void SceneManager::ProcessRequests() { World::Get().ProcessSceneRequests(); }

}  // namespace engine
