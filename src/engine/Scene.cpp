/*
 * Sets up a scene's identity and gives out its root objects as a copied list that leaves out roots
 * no longer alive.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle_, Kind kind_)
    : sceneName(std::move(name)), index(buildIndex), id(handle_), kind(kind_) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (GameObject* r : roots) {
        if (r->IsAlive()) out.push_back(r);
    }
    return out;
}

}  // namespace engine
