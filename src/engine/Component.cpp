/*
 * Forwards a component's requests to its owner or to the World, and supports cast lookup and
 * copying. Name and tag come from the owning object when there is one; routines, delayed calls and
 * enabled changes go to the World, and do nothing beyond the flag itself when no World exists.
 * LearnCast fills the offset table that ComponentAs reads, and CloneMap translates original
 * objects to their copies once it has been sealed.
 */
#include "engine/Component.h"

#include <algorithm>
#include <functional>

#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabledFlag(other.enabledFlag) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::GetName() const {
    if (owner) return owner->GetName();
    return Object::GetName();
}

void Component::SetName(std::string name) {
    if (owner) {
        owner->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    // Static because tag() returns a reference, which must outlive the call for an unattached
    // component too.
    static const std::string untagged = GameObject::kUntagged;
    return owner ? owner->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // The flag is stored first, so an unattached component keeps the setting even though there is
    // nothing to reconcile yet.
    if (World* w = World::TryGet(); w && owner) w->ReconcileComponent(*this);
}

bool Component::IsBeingDestroyed() const {
    // True as soon as the owner is going, even if this component was not marked itself.
    return destroying || pendingDestroy || (owner && owner->IsBeingDestroyed());
}

std::string_view Component::TypeName() const {
    const ComponentType* t = TypeRegistry::TypeOf(*this);
    return t ? std::string_view(t->name) : std::string_view{};
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = World::TryGet();
    if (!routine.Valid() || !w) return {};
    // enabledFlag is not tested: a disabled component on an active object may start routines.
    if (!IsAlive() || !owner || IsBeingDestroyed() || !owner->activeInHierarchy()) {
        KernelError("A routine cannot start on an inactive or destroyed object", this);
        return {};
    }
    return w->routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World* w = World::TryGet();
    if (!w || !handle) return;
    w->routines.Stop(handle.Id());
}

void Component::StopAllRoutines() {
    World* w = World::TryGet();
    if (w && routineCount > 0) w->routines.StopAllOf(this);
}

void Component::Invoke(std::string key, float seconds, std::function<void()> fn) {
    World* w = World::TryGet();
    // Unlike StartRoutine, this accepts a component whose object is inactive.
    if (!w || !fn || !IsAlive() || destroying) return;
    w->Invoke(*this, std::move(key), seconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view key) {
    if (World* w = World::TryGet(); w && invokeCount > 0) w->CancelInvoke(*this, key, false);
}

void Component::CancelInvoke() {
    if (World* w = World::TryGet(); w && invokeCount > 0) w->CancelInvoke(*this, {}, true);
}

bool Component::IsInvoking(std::string_view key) const {
    World* w = World::TryGet();
    return w && invokeCount > 0 && w->IsInvoking(*this, key, false);
}

bool Component::IsInvoking() const { return invokeCount > 0; }

// ---- learnt casts ----

namespace detail {

std::uint32_t NextCastId() {
    static std::uint32_t next = 0;
    return next++;
}

void LearnCast(const ComponentTraits& traits, std::uint32_t id, std::int32_t offset) {
    if (id >= traits.castCount) {
        // At least doubles, so ids arriving one by one rarely reallocate: with 4 slots, id 4 gives
        // max(5, 8) = 8; with none, id 5 gives 6.
        const std::uint32_t count = std::max<std::uint32_t>(id + 1, traits.castCount * 2);
        auto* grown = new std::int32_t[count];
        // Slots not learnt yet must read as unknown, or ComponentAs would take garbage for an
        // offset instead of falling back to dynamic_cast.
        std::fill(grown, grown + count, kCastUnknown);
        std::copy(traits.casts, traits.casts + traits.castCount, grown);
        delete[] traits.casts;
        traits.casts = grown;
        traits.castCount = count;
    }
    traits.casts[id] = offset;
}

}  // namespace detail

// ---- CloneMap ----

void CloneMap::Add(const Object* original, Object* copy) { pairs.emplace_back(original, copy); }

// Must run after the last Add and before the first Map, whose binary search needs sorted pairs.
// std::less orders pointers to unrelated objects consistently, which the built-in < does not
// promise.
void CloneMap::Seal() {
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
}

Object* CloneMap::Map(Object* original) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), static_cast<const Object*>(original),
                               [](const auto& p, const Object* o) { return std::less<const Object*>()(p.first, o); });
    if (it != pairs.end() && it->first == original) return it->second;
    return original;
}

}  // namespace engine
