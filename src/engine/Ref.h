#pragma once
// Weak handles. Every pointer that may outlive its target (caches, registries, fields of shared
// assets, event subscribers) is a Ref<T>: it reads empty as soon as the target is destroyed and
// never dangles.
//
// A handle is (slot, generation) in one process-wide table. Destroying an object bumps its
// slot's generation, so every old handle fails the comparison; a reused slot never revives an
// old handle. The table outlives every Engine, so handles kept in static state across tests are
// still safe (they read empty). Single-threaded by design: no atomics.
//
// `->` gives null for an empty handle (callers test the handle first); `*` has no null to
// give, so dereferencing an empty handle stops the program with a message naming the type,
// instead of reading through a null reference.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Reports the dereference of an empty Ref<T> and aborts.
[[noreturn]] void FailEmptyRefDereference(const std::type_info& type);

class HandleTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };

    // Slot 0 is reserved for "none".
    static std::uint32_t Register(Object* object);
    static void Unregister(std::uint32_t slot);
    static std::uint32_t Generation(std::uint32_t slot) { return slot < Slots().size() ? Slots()[slot].generation : 0; }
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        auto& slots = Slots();
        if (slot == 0 || slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Live entries, for tests and diagnostics.
    static std::size_t LiveCount();

private:
    static std::vector<Slot>& Slots() {
        // Never destroyed: objects may unregister during static destruction.
        static auto* slots = new std::vector<Slot>(1);
        return *slots;
    }
    static std::uint32_t& FreeHead() {
        static std::uint32_t head = 0;
        return head;
    }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }
    Ref(T& target) { Bind(&target); }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) { Bind(other.Get()); }

    T* Get() const {
        Object* o = HandleTable::Lookup(slot, generation);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const {
        T* target = Get();
        if (!target) FailEmptyRefDereference(typeid(T));
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot = generation = 0; }

    // A handle of another type to the same target; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        T* t = Get();
        if (!t) return {};
        return Ref<U>(dynamic_cast<U*>(t));
    }

    // Handles compare by what they point to: two dead handles are equal (both are "none").
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(AsObject(a.Get())) == static_cast<const void*>(AsObject(b.Get()));
    }
    friend bool operator==(const Ref& a, const T* b) { return AsObject(a.Get()) == AsObject(b); }

private:
    template <class>
    friend class Ref;

    template <class U>
    static const Object* AsObject(const U* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, U>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
    void Bind(T* target) {
        const Object* o = AsObject(target);
        if (!o || o->HandleSlot() == 0) {
            slot = generation = 0;
            return;
        }
        slot = o->HandleSlot();
        generation = HandleTable::Generation(slot);
    }

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
