#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform (always
// the first component) and ordered components. Objects belong to one scene: a loaded scene, the
// persistent pseudo-scene (DontDestroyOnLoad) or the hidden template holder (IsTemplate()).
//
// Activity: activeSelf is the object's own flag; activeInHierarchy also needs every ancestor
// active and the object outside the template holder. Activating runs Awake (first time) and
// OnEnable of the subtree's components in pre-order and attach order; deactivating runs
// OnDisable the same way and stops the routines of those components.
//
// Searches (Find*, FindObject(s)OfType) walk objects in creation order, which for loaded
// scenes is scene-file order.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
public:
    static constexpr const char* kUntagged = "Untagged";

    // A new active object with only a Transform, as a root of `scene` (default: the active
    // scene). Never null while an Engine exists.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transformComponent; }
    Scene* scene() const { return ownerScene; }
    // Part of a template held by the resources: never present in a scene, never awake.
    bool IsTemplate() const;

    const std::string& tag() const { return tagName; }
    void SetTag(std::string tag);  // empty means "Untagged"
    bool CompareTag(std::string_view tag) const { return tagName == tag; }
    int layer() const { return layerIndex; }
    // 0..31; other values are refused (error logged).
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool IsBeingDestroyed() const override { return destroying || pendingDestroy; }

    // Adds a T (constructed from args). Awake and OnEnable run at once when the object is
    // active in the hierarchy (and its scene is not being built). Null once the object is dead.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // By registered type name; null for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // First component whose dynamic type is a T (subclasses and interfaces included). No type
    // name search: see ComponentAs (Component.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // A component whose registered type (or a registered base) has this name.
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // Live components in attach order (the Transform first).
    std::vector<Component*> GetAllComponents() const;
    // Constant time while no component of the object awaits its removal at the frame's end.
    std::size_t ComponentCount() const;
    Component* GetComponentAt(std::size_t index) const;

    // Descendants depth-first pre-order; with includeInactive false an inactive object hides
    // its subtree. The order is stable.
    std::vector<GameObject*> GetDescendants(bool includeInactive, bool includeSelf = false) const;

    // Calls the registered method on every component of this object that registered it
    // (disabled components included; nothing reaches an inactive object). RequireReceiver logs
    // an error when none did. Returns the number of components called.
    int SendMessage(std::string_view method, std::optional<int> argument = std::nullopt,
                    SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and its active subtree, no receiver required.
    int BroadcastMessage(std::string_view method, std::optional<int> argument = std::nullopt,
                         SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

    // First active object with the tag, all active objects with the tag (creation order).
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // An active object by name, or by path "Root/Child/Leaf" (a leading "/" anchors at roots).
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, const ComponentTraits& traits);

    std::vector<std::unique_ptr<Component>> components;  // dead ones linger until freed
    Transform* transformComponent = nullptr;
    Scene* ownerScene = nullptr;
    std::string tagName = kUntagged;
    std::uint64_t creationSeq = 0;
    int layerIndex = 0;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = false;
    bool destroying = false;
    bool pendingDestroy = false;
    bool hasDeadComponents = false;
};

// Searches across every loaded scene and the persistent objects, never templates.
// FindObjectOfType: the first component of type T on an active object (creation order).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
// Decided: active objects only (as the framework expects); a null scene means every loaded
// scene plus the persistent objects. Scene-file order.
template <class T>
std::vector<T*> FindObjectsOfType(const Scene* scene = nullptr);
// Like FindObjectsOfType but inactive objects included.
template <class T>
std::vector<T*> FindObjectsOfTypeAll();

// Moves a root object (detached first if it is not one) to the persistent pseudo-scene: it
// survives every scene change and keeps its routines.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
// The world's objects in creation order (dead and template objects included; check Findable).
std::size_t ObjectCount();
GameObject* ObjectAt(std::size_t index);
// Alive, not a template, in a loaded scene or persistent, active unless includeInactive.
bool Findable(const GameObject& object, bool includeInactive, const Scene* scene);
void CollectDescendants(const GameObject& root, bool includeInactive, bool includeSelf, std::vector<GameObject*>& out);
const GameObject* ParentObject(const GameObject& object);
// Dead-tolerant component access for the templates below.
inline bool Usable(const Component* c) { return c && c->IsAlive(); }
}  // namespace detail

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    if (!IsAlive() || destroying) return nullptr;
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), detail::TraitsOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (!detail::Usable(c.get())) continue;
        if (T* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (!detail::Usable(c.get())) continue;
        if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    detail::CollectDescendants(*this, includeInactive, true, all);
    for (GameObject* go : all) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    detail::CollectDescendants(*this, includeInactive, true, all);
    std::vector<T*> out;
    for (GameObject* go : all) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = detail::ParentObject(*go)) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner ? owner->GetComponents<T>() : std::vector<T*>{};
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (!detail::Findable(*go, includeInactive, nullptr)) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(const Scene* scene) {
    std::vector<T*> out;
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (!detail::Findable(*go, false, scene)) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> out;
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (!detail::Findable(*go, true, nullptr)) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
