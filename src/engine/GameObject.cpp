/*
 * Builds scene nodes and answers questions about them: which components they hold, which messages
 * they take, and which nodes match a tag, name or path. Creation, activation, attaching and moves
 * between scenes are handed to World, which is looked up at the time of the call. Searches walk
 * the world's object list through ObjectCount and ObjectAt and filter it with Findable. Destroyed
 * components can stay in a node's list for a while, so component lookups have to skip them.
 */
#include "engine/GameObject.h"

#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

// The Transform is wired by hand because Attach gives up without a World, while transform()
// dereferences its pointer unconditionally.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner = this;
    t->traits = &detail::TraitsOf<Transform>();
    // Must be read before the move on the next line, which leaves t null.
    transformComponent = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    World* w = World::TryGet();
    if (!w) return nullptr;
    return w->CreateObject(std::move(name), scene);
}

bool GameObject::IsTemplate() const { return ownerScene && ownerScene->IsTemplateHolder(); }

void GameObject::SetTag(std::string value) { tagName = value.empty() ? std::string(kUntagged) : std::move(value); }

// Valid values are 0 to 31; for -1 or 32 the error is logged and the previous layer stays.
void GameObject::SetLayer(int value) {
    if (value < 0 || value >= Layers::kCount) {
        KernelError("A layer must be in 0..31; got " + std::to_string(value), this);
        return;
    }
    layerIndex = value;
}

void GameObject::SetActive(bool value) {
    if (World* w = World::TryGet()) {
        w->SetActive(*this, value);
    } else {
        // Without a world just the object's own flag changes; activeInHierarchy keeps its old
        // value and no callbacks run from here.
        activeSelfFlag = value;
    }
}

// Both AddComponent overloads end here. The component is owned by the parameter, so an early
// return destroys it.
Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    World* w = World::TryGet();
    if (!w || !component) return nullptr;
    return w->Attach(*this, std::move(component), traits);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    if (!IsAlive() || destroying) return nullptr;
    const ComponentType* type = TypeRegistry::Find(typeName);
    if (!type || !type->factory) return nullptr;
    // The template overload rejects a Transform at compile time; a name is known only at run time,
    // so the same rule is enforced here.
    if (type->type == std::type_index(typeid(Transform))) return nullptr;
    return Attach(type->factory(), *type->traits);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components) {
        if (!detail::Usable(c.get())) continue;
        const ComponentType* t = TypeRegistry::TypeOf(*c);
        // A component with no registered type is skipped. Asking for a base name returns the
        // earliest attached component that derives from it.
        if (t && t->IsA(typeName)) return c.get();
    }
    return nullptr;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components.size());
    for (const auto& c : components) {
        if (detail::Usable(c.get())) out.push_back(c.get());
    }
    return out;
}

std::size_t GameObject::ComponentCount() const {
    // Only destroying a component leaves a dead one in the list (and says so); a destroyed
    // object's components all read dead.
    if (!hasDeadComponents && IsAlive()) return components.size();
    std::size_t n = 0;
    for (const auto& c : components) n += detail::Usable(c.get());
    return n;
}

// The index counts live components only: with live, dead, live in the list, index 1 gives the
// third entry and index 2 gives null.
Component* GameObject::GetComponentAt(std::size_t index) const {
    if (!hasDeadComponents && IsAlive()) return index < components.size() ? components[index].get() : nullptr;
    for (const auto& c : components) {
        if (!detail::Usable(c.get())) continue;
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::GetDescendants(bool includeInactive, bool includeSelf) const {
    std::vector<GameObject*> out;
    detail::CollectDescendants(*this, includeInactive, includeSelf, out);
    return out;
}

int GameObject::SendMessage(std::string_view method, std::optional<int> argument, SendMessageOptions options) {
    int calls = 0;
    if (IsAlive() && activeInHierarchyFlag) {
        const MethodArgument arg = argument ? MethodArgument(*argument) : MethodArgument{};
        // A snapshot: receivers may add or destroy components.
        for (Component* c : GetAllComponents()) {
            // An earlier receiver in this loop may have destroyed this one. The object's own
            // activity was tested once before the loop, so a receiver that deactivates the object
            // does not stop the remaining calls.
            if (!c->IsAlive()) continue;
            if (TypeRegistry::Call(*c, method, arg)) ++calls;
        }
    }
    if (calls == 0 && options == SendMessageOptions::RequireReceiver) {
        KernelError("SendMessage " + std::string(method) + " has no receiver!", this);
    }
    return calls;
}

int GameObject::BroadcastMessage(std::string_view method, std::optional<int> argument, SendMessageOptions options) {
    int calls = 0;
    for (GameObject* go : GetDescendants(false, true)) {
        // Single objects are asked without requiring a receiver, so a silent node logs nothing;
        // the total decides below. The list was taken beforehand, so objects added by a receiver
        // are not reached.
        if (go->IsAlive()) calls += go->SendMessage(method, argument, SendMessageOptions::DontRequireReceiver);
    }
    if (calls == 0 && options == SendMessageOptions::RequireReceiver) {
        KernelError("BroadcastMessage " + std::string(method) + " has no receiver!", this);
    }
    return calls;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (detail::Findable(*go, false, nullptr) && go->tagName == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (detail::Findable(*go, false, nullptr) && go->tagName == tag) out.push_back(go);
    }
    return out;
}

// A bare name matches at any depth, while a leading or inner slash restricts the first part to
// roots. "/Root/Child/Leaf" becomes first "Root" and rest "Child/Leaf"; "/Leaf" matches a root
// named Leaf but no nested one.
GameObject* GameObject::Find(std::string_view path) {
    bool anchored = false;
    if (!path.empty() && path.front() == '/') {
        anchored = true;
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    if (slash == std::string_view::npos && !anchored) {
        for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
            GameObject* go = detail::ObjectAt(i);
            if (detail::Findable(*go, false, nullptr) && go->GetName() == path) return go;
        }
        return nullptr;
    }
    const std::string_view first = path.substr(0, slash);
    // Without a slash, slash + 1 would wrap to 0 and make rest the whole path, hence the separate
    // case.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (std::size_t i = 0, n = detail::ObjectCount(); i < n; ++i) {
        GameObject* go = detail::ObjectAt(i);
        if (!detail::Findable(*go, false, nullptr) || !go->transform().isRoot() || go->GetName() != first) continue;
        if (rest.empty()) return go;
        Transform* t = go->transform().Find(rest);
        // An inactive or absent target does not end the search: another root with the same name
        // may still hold the path.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void DontDestroyOnLoad(GameObject& object) {
    World* w = World::TryGet();
    if (!w || !object.IsAlive() || object.IsTemplate()) return;
    // Detach before the move, or the object would enter the persistent scene while still hanging
    // under a parent elsewhere.
    if (!object.transform().isRoot()) object.transform().SetParent(nullptr, true);
    w->MoveToScene(object, *w->persistentScene);
}

namespace detail {

// Zero without a world keeps the search loops from ever reaching ObjectAt, which requires one.
std::size_t ObjectCount() {
    World* w = World::TryGet();
    return w ? w->objects.size() : 0;
}

// There is no bounds check; the index must be below ObjectCount().
GameObject* ObjectAt(std::size_t index) { return World::Get().objects[index].get(); }

bool Findable(const GameObject& go, bool includeInactive, const Scene* scene) {
    if (!go.IsAlive()) return false;
    const Scene* s = go.scene();
    if (!s || s->IsTemplateHolder() || !s->isLoaded()) return false;
    if (scene && s != scene) return false;
    return includeInactive || go.activeInHierarchy();
}

void CollectDescendants(const GameObject& root, bool includeInactive, bool includeSelf, std::vector<GameObject*>& out) {
    if (!root.IsAlive()) return;
    // An inactive root yields an empty list even with includeSelf. Templates are let through,
    // since they do not count as active in the hierarchy.
    if (!includeInactive && !root.activeInHierarchy() && !root.IsTemplate()) return;
    if (includeSelf) out.push_back(const_cast<GameObject*>(&root));
    // Explicit stack: deep hierarchies never exhaust the call stack.
    std::vector<const Transform*> stack;
    const Transform& t = root.transform();
    // Pushed last to first so that child 0 is popped first: children A and B, with A1 under A,
    // come out as A, A1, B.
    for (std::size_t i = t.childCount(); i-- > 0;) stack.push_back(t.GetChild(i));
    while (!stack.empty()) {
        const Transform* cur = stack.back();
        stack.pop_back();
        const GameObject& go = cur->gameObject();
        if (!go.IsAlive()) continue;
        // The object's own flag is enough, because a node gets here only after its parent was
        // accepted. Skipping it before its children are pushed hides the whole subtree.
        if (!includeInactive && !go.activeSelf()) continue;
        out.push_back(const_cast<GameObject*>(&go));
        for (std::size_t i = cur->childCount(); i-- > 0;) stack.push_back(cur->GetChild(i));
    }
}

const GameObject* ParentObject(const GameObject& object) {
    const Transform* p = object.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace detail

}  // namespace engine
