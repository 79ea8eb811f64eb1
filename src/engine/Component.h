#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle (the engine calls only the callbacks a type overrides; overrides are detected at
// compile time in AddComponent<T> and TypeRegistry::Register<T>, so declare them public):
// - Awake: once, when the component first exists on an object active in the hierarchy (later,
//   at the first activation, for inactive objects). Runs even when the component is disabled.
// - OnEnable / OnDisable: on every change of effective activity (enabled and object active in
//   the hierarchy). Awake and OnEnable run per component, in hierarchy pre-order, attach order.
// - Start: once, at the Start point of the first frame that begins with the component enabled
//   and active; never inside AddComponent or Instantiate (objects created during a frame get it
//   next frame). Per-frame callbacks begin only after Start.
// - FixedUpdate, Update, LateUpdate, OnGUI: per frame while enabled and active (see Engine.h).
// - OnDestroy: when destroyed, after OnDisable, only if Awake ran.
// Within one phase, components run by (execution order of their type, creation order).
//
// Routines and delayed calls belong to a component: deactivating or destroying the object stops
// its routines (disabling only the component does not); destroying cancels delayed calls.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;
class World;

// Bits of the callbacks a component type overrides.
enum ComponentCallback : std::uint32_t {
    kAwake = 1u << 0,
    kOnEnable = 1u << 1,
    kStart = 1u << 2,
    kFixedUpdate = 1u << 3,
    kUpdate = 1u << 4,
    kLateUpdate = 1u << 5,
    kOnGUI = 1u << 6,
    kOnDisable = 1u << 7,
    kOnDestroy = 1u << 8,
    kOnTriggerEnter = 1u << 9,
    kOnTriggerStay = 1u << 10,
    kOnTriggerExit = 1u << 11,
};

using ComponentCloneFn = std::unique_ptr<Component> (*)(const Component& source);

// Called for every copied component after its own OnRemapReferences. The design-data layer
// installs one that remaps every described reference field, so data-driven components need no
// hand-written remapping. One hook per process; running it twice on a component is harmless.
using CopiedComponentHook = void (*)(Component& copy, const CloneMap& map);
void SetCopiedComponentHook(CopiedComponentHook hook);

// Facts about a component type, shared by every instance: the callbacks it overrides, its
// copier, and (learnt on first use) where each type that lookups asked for sits inside it.
// Every component's traits are those of its exact dynamic type (AddComponent<T>, the registry's
// factories and copying all construct exactly the type whose traits they attach), which is what
// makes the learnt offsets valid for every instance.
struct ComponentTraits {
    std::uint32_t callbacks = 0;
    ComponentCloneFn clone = nullptr;
    // Indexed by detail::CastId<T>(): kCastUnknown, kCastNone, or the byte offset of the T
    // inside this type. Grown on demand, never freed (types live as long as the process).
    mutable std::int32_t* casts = nullptr;
    mutable std::uint32_t castCount = 0;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    // On an object (components made by the registry are not until added).
    bool IsAttached() const { return owner != nullptr; }
    Transform& transform() const;
    const std::string& GetName() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Enabled, awake and its object active in the hierarchy: the per-frame callbacks run.
    bool isActiveAndEnabled() const { return enabledState; }
    bool IsBeingDestroyed() const override;

    // The registered type name of the dynamic type ("" when unregistered).
    virtual std::string_view TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    // Refused (empty handle, error logged) while the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls fn after `seconds` of game time (at the earliest next frame). The same key again
    // replaces the pending call. Not affected by StopAllRoutines; cancelled by destruction.
    void Invoke(std::string key, float seconds, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;
    bool IsInvoking() const;

    // Lifecycle callbacks (see the top of this file).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}

    // After Instantiate copied a tree: point references into the original tree at the copy
    // (map.Remap(field)). References outside the copied tree are left as they are.
    virtual void OnRemapReferences(const CloneMap& /*map*/) {}

    const ComponentTraits& Traits() const { return *traits; }

protected:
    // Copies settings only (the enabled flag); identity, owner and state are fresh. Subclasses
    // copy their fields through their own (usually implicit) copy constructor.
    Component(const Component& other);

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend struct PhaseList;

    GameObject* owner = nullptr;
    const ComponentTraits* traits = nullptr;
    std::uint64_t creationSeq = 0;
    int executionOrder = 0;
    int routineCount = 0;
    int invokeCount = 0;
    bool enabledFlag = true;
    bool enabledState = false;  // OnEnable delivered and not yet undone
    bool awoken = false;
    bool started = false;
    bool pendingStart = false;
    bool destroying = false;
    bool pendingDestroy = false;
};

namespace detail {

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
    } else if constexpr (std::is_default_constructible_v<T>) {
        return std::unique_ptr<Component>(new T());
    } else {
        return nullptr;
    }
}

// Overridden when &T::Name is no longer Component's own member.
#define ENGINE_DETAIL_OVERRIDES(T, Name, Sig) (!std::is_same_v<decltype(&T::Name), Sig Component::*>)

template <class T>
constexpr std::uint32_t CallbackMask() {
    using V = void();
    using G = void(GameObject&);
    std::uint32_t m = 0;
    if (ENGINE_DETAIL_OVERRIDES(T, Awake, V)) m |= kAwake;
    if (ENGINE_DETAIL_OVERRIDES(T, OnEnable, V)) m |= kOnEnable;
    if (ENGINE_DETAIL_OVERRIDES(T, Start, V)) m |= kStart;
    if (ENGINE_DETAIL_OVERRIDES(T, FixedUpdate, V)) m |= kFixedUpdate;
    if (ENGINE_DETAIL_OVERRIDES(T, Update, V)) m |= kUpdate;
    if (ENGINE_DETAIL_OVERRIDES(T, LateUpdate, V)) m |= kLateUpdate;
    if (ENGINE_DETAIL_OVERRIDES(T, OnGUI, V)) m |= kOnGUI;
    if (ENGINE_DETAIL_OVERRIDES(T, OnDisable, V)) m |= kOnDisable;
    if (ENGINE_DETAIL_OVERRIDES(T, OnDestroy, V)) m |= kOnDestroy;
    if (ENGINE_DETAIL_OVERRIDES(T, OnTriggerEnter, G)) m |= kOnTriggerEnter;
    if (ENGINE_DETAIL_OVERRIDES(T, OnTriggerStay, G)) m |= kOnTriggerStay;
    if (ENGINE_DETAIL_OVERRIDES(T, OnTriggerExit, G)) m |= kOnTriggerExit;
    return m;
}
#undef ENGINE_DETAIL_OVERRIDES

template <class T>
const ComponentTraits& TraitsOf() {
    static constinit ComponentTraits traits{CallbackMask<T>(), &CloneComponent<T>};
    return traits;
}

inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;

// A small dense number per type that lookups cast to.
std::uint32_t NextCastId();
template <class T>
std::uint32_t CastId() {
    static const std::uint32_t id = NextCastId();
    return id;
}
// Stores what a dynamic_cast found for (traits, id) so that later lookups skip it.
void LearnCast(const ComponentTraits& traits, std::uint32_t id, std::int32_t offset);

}  // namespace detail

// The component as a T (a subclass or an interface it implements), or null: what
// dynamic_cast<T*> gives, without its type-name search after the first component of each
// dynamic type. Final component types are one pointer comparison.
template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
        return &c->Traits() == &detail::TraitsOf<T>() ? static_cast<T*>(c) : nullptr;
    } else {
        const ComponentTraits& traits = c->Traits();
        const std::uint32_t id = detail::CastId<T>();
        std::int32_t offset = id < traits.castCount ? traits.casts[id] : detail::kCastUnknown;
        if (offset == detail::kCastUnknown) {
            T* found = dynamic_cast<T*>(c);
            offset = found ? static_cast<std::int32_t>(reinterpret_cast<char*>(found) - reinterpret_cast<char*>(c))
                           : detail::kCastNone;
            detail::LearnCast(traits, id, offset);
        }
        return offset == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

// Maps objects of an instantiated original tree to their copies.
class CloneMap {
public:
    // The copy of `original`, or `original` itself when it is outside the copied tree.
    Object* Map(Object* original) const;
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(Map(static_cast<Object*>(original)));
        } else {
            return dynamic_cast<T*>(Map(dynamic_cast<Object*>(original)));
        }
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.Get()) ref = Ref<T>(Map(t));
    }

    // Internal: filled by Instantiate.
    void Add(const Object* original, Object* copy);

private:
    std::vector<std::pair<const Object*, Object*>> pairs;  // sorted by original after Seal()
    friend class World;
    void Seal();
};

}  // namespace engine

// Component's member templates need the complete GameObject.
#include "engine/GameObject.h"
