#pragma once
// The root of everything the engine can name, find and destroy: game objects, components and
// assets. An Object has a name and an instance id that is unique for the run (never 0), and a
// slot in the handle table so that Ref<T> can tell when it is gone.
//
// Destruction happens in two steps so that nobody ever touches freed memory:
// 1. "dead": disable/destroy callbacks have run and every Ref reads empty;
// 2. "freed": the memory is released at the engine's next safe point (end of a frame or the
//    end of the Engine), never while the engine is walking one of its lists.
// Raw pointers obtained during a frame therefore stay dereferenceable until that frame ends,
// but only Ref<T> tells whether the object is still alive.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Scene;
class Template;

// How Instantiate names the copy's root.
struct NamePolicy {
    enum class Kind { Clone, TemplateName, Custom };
    Kind kind = Kind::Clone;
    std::string custom;

    // Original name + "(Clone)": the default, which the framework searches for.
    static NamePolicy Clone() { return {}; }
    // The original's (template's) own name.
    static NamePolicy TemplateName() { return {Kind::TemplateName, {}}; }
    static NamePolicy Custom(std::string name) { return {Kind::Custom, std::move(name)}; }
};

struct InstantiateOptions {
    // Parent of the copy; the copy keeps the original's local pose under it.
    Transform* parent = nullptr;
    // World pose applied after parenting, when given.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    NamePolicy name = NamePolicy::Clone();
    // Scene for a root copy (default: the active scene). Ignored when parent is set.
    Scene* scene = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Components answer with their game object's name.
    virtual const std::string& GetName() const;
    virtual void SetName(std::string name);
    int GetInstanceID() const { return instanceId; }

    // False once destroyed (callbacks done, handles empty), although not yet freed.
    bool IsAlive() const { return handleSlot != 0; }
    // True from a (deferred) destroy request until the object is dead.
    virtual bool IsBeingDestroyed() const { return false; }

    // Deferred: the object stays alive until the frame's destroy point (after end-of-frame
    // routines), then behaves as DestroyImmediate. A delay > 0 waits that much game time.
    // Destroying a GameObject destroys its subtree. Refused with an error: a Transform alone,
    // template objects and assets (they live for the run). Safe from any callback or routine,
    // including the object's own. Null and dead objects are ignored.
    static void Destroy(Object* object, float delaySeconds = 0);
    // Runs OnDisable (if enabled) and OnDestroy of the whole subtree and empties every handle
    // before returning.
    static void DestroyImmediate(Object* object);

    // Deep copy of a game object (scene object or template) and its subtree: components are
    // copied by their copy constructors, references inside the copied tree are remapped to the
    // copy, then Awake and OnEnable run for the whole copy in pre-order before returning (unless
    // the target scene is being built). Start follows at the next frame's Start point.
    static GameObject* Instantiate(const GameObject& original, const InstantiateOptions& options = {});
    static GameObject* Instantiate(const Template& original, const InstantiateOptions& options = {});

    // Internal: the handle-table slot (0 once dead).
    std::uint32_t HandleSlot() const { return handleSlot; }

protected:
    // A copy gets its own identity (new id and slot) and copies only the name.
    Object(const Object& other);
    // Empties every handle at once; the memory is freed later by its owner.
    void Unregister();

private:
    std::string name;
    int instanceId = 0;
    std::uint32_t handleSlot = 0;
};

}  // namespace engine
