/*
 * Gives objects their identity and passes destroy and copy requests on to the current World. Every
 * constructor takes a fresh id and registers in the handle table, and Unregister gives the slot
 * back, so a nonzero handleSlot is what marks an object as alive. The static calls do nothing, or
 * return null, when there is no World.
 */
#include "engine/Object.h"

#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

namespace detail {
// Reset by every new Engine so that a run's ids are deterministic.
int& NextInstanceId() {
    static int next = 1;
    return next;
}
}  // namespace detail

namespace {
int TakeInstanceId() {
    int& next = detail::NextInstanceId();
    int id = next++;
    if (next <= 0) next = 1;  // never 0, never negative
    return id;
}
}  // namespace

Object::Object() : instanceId(TakeInstanceId()), handleSlot(HandleTable::Register(this)) {}

Object::Object(std::string name_)
    : name(std::move(name_)), instanceId(TakeInstanceId()), handleSlot(HandleTable::Register(this)) {}

// The copy registers a slot of its own: sharing the original's would let the death of one empty
// the handles to the other.
Object::Object(const Object& other)
    : name(other.name), instanceId(TakeInstanceId()), handleSlot(HandleTable::Register(this)) {}

Object::~Object() { Unregister(); }

const std::string& Object::GetName() const { return name; }
void Object::SetName(std::string value) { name = std::move(value); }

void Object::Unregister() {
    // The destructor calls this again for an object that was already unregistered; the zero check
    // keeps that second call from freeing a slot that may by then belong to another object.
    if (handleSlot == 0) return;
    HandleTable::Unregister(handleSlot);
    handleSlot = 0;
}

void Object::Destroy(Object* object, float delaySeconds) {
    World* w = World::TryGet();
    if (!object || !w || !object->IsAlive()) return;
    w->RequestDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    World* w = World::TryGet();
    if (!object || !w || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->IsTemplate()) {
            KernelError("Destroying a template's objects is not allowed", go);
            return;
        }
        w->DestroyObjectsNow({go});
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        w->DestroyComponentNow(*c);
    } else {
        KernelError("Assets live for the whole run and cannot be destroyed", object);
    }
}

GameObject* Object::Instantiate(const GameObject& original, const InstantiateOptions& options) {
    World* w = World::TryGet();
    if (!w) return nullptr;
    return w->Instantiate(original, options);
}

GameObject* Object::Instantiate(const Template& original, const InstantiateOptions& options) {
    GameObject* root = original.root();
    if (!root) return nullptr;
    return Instantiate(*root, options);
}

}  // namespace engine
