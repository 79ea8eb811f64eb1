#pragma once
// Scene: a loaded set of root objects with a name and a build-list index.
//
// Scenes are owned by the SceneManager for the whole run: a Scene* never dangles; an unloaded
// scene reads isLoaded() false and has no roots. Two pseudo-scenes exist besides loaded ones:
// the persistent scene (objects that survive scene changes, buildIndex -1, name
// "DontDestroyOnLoad") and the hidden template holder, which is never "loaded".

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return sceneName; }
    // -1 for scenes outside the build list (the start-up scene, the pseudo-scenes).
    int buildIndex() const { return index; }
    bool isLoaded() const { return loaded; }
    // Objects are being created by the scene builder; their Awake waits until it is done.
    bool isBuilding() const { return building; }
    bool IsPersistent() const { return kind == Kind::Persistent; }
    bool IsTemplateHolder() const { return kind == Kind::Templates; }
    // Unique per run; scenes compare by it.
    int handle() const { return id; }
    std::size_t rootCount() const { return roots.size(); }
    // Live root objects in order (scene-file order, then creation order).
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.id == b.id; }

    enum class Kind : std::uint8_t { Normal, Persistent, Templates };
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    Scene(std::string name, int buildIndex, int handle, Kind kind);

    std::string sceneName;
    std::vector<GameObject*> roots;
    int index = -1;
    int id = 0;
    Kind kind = Kind::Normal;
    bool loaded = false;
    bool building = false;
};

}  // namespace engine
