#pragma once
// One framework event: an ordered list of subscriber functions, shared by the whole program.
//
// - Subscribing appends; the same function subscribed twice runs twice per raise.
// - A subscription is ended by its id, or by (owner, method) for member subscriptions (which
//   removes the latest matching one). A subscription with an owner never outlives it: once the
//   owner is destroyed the subscription is skipped and dropped.
// - Raise calls the subscribers that existed when it began, in subscription order; one removed
//   meanwhile is skipped, one added meanwhile waits for the next raise. Raising allocates
//   nothing and may nest.
// - A value-returning event gives the last subscriber's value, nullopt without subscribers.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Kelv {
void EnsureCoreResetHooks();
}  // namespace Kelv

namespace Kelv {

using SubscriptionId = std::uint64_t;

namespace detail {

// A member function pointer kept as bytes, so (owner, method) subscriptions can be compared.
struct MethodKey {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)]{};
    std::size_t size = 0;
    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        k.size = sizeof(M);
        return k;
    }
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a.size == b.size && std::memcmp(a.bytes, b.bytes, a.size) == 0;
    }
};

template <class Fn>
class EventCore {
public:
    struct Entry {
        SubscriptionId id;
        Fn fn;
        engine::Ref<engine::Object> owner;
        const engine::Object* ownerAddress;  // identity only, never dereferenced
        bool hasOwner;
        MethodKey method;
        bool removed = false;
    };

    SubscriptionId Add(Fn fn, const engine::Object* owner, MethodKey method) {
        // Subscriptions end with the Engine even when nothing registered the framework's types.
        EnsureCoreResetHooks();
        auto entry = std::make_unique<Entry>(Entry{nextId++, std::move(fn),
                                                   engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)),
                                                   owner, owner != nullptr, method});
        SubscriptionId id = entry->id;
        entries.push_back(std::move(entry));
        return id;
    }

    bool Remove(SubscriptionId id) {
        for (auto& e : entries) {
            if (!e->removed && e->id == id) return Drop(*e);
        }
        return false;
    }
    bool Remove(const engine::Object* owner, const MethodKey& method) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Entry& e = **it;
            if (!e.removed && e.hasOwner && e.ownerAddress == owner && e.method == method) return Drop(e);
        }
        return false;
    }
    void RemoveAllOf(const engine::Object* owner) {
        for (auto& e : entries) {
            if (!e->removed && e->hasOwner && e->ownerAddress == owner) Drop(*e);
        }
    }
    void Clear() {
        for (auto& e : entries) e->removed = true;
        dirty = true;
        if (raising == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries) n += Live(*e) ? 1 : 0;
        return n;
    }
    bool HasSubscribers() const {
        for (const auto& e : entries)
            if (Live(*e)) return true;
        return false;
    }

    // Calls visit(fn) for each subscriber of the snapshot.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (entries.empty()) return;
        const SubscriptionId last = nextId;  // entries added from here on wait
        ++raising;
        struct Guard {
            EventCore* self;
            ~Guard() {
                if (--self->raising == 0 && self->dirty) self->Compact();
            }
        } guard{this};
        // Entries are heap objects: the vector may grow during a call without moving the
        // function being executed.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry* e = entries[i].get();
            if (e->id >= last) break;
            if (!Live(*e)) {
                if (!e->removed) Drop(*e);
                continue;
            }
            visit(e->fn);
        }
    }

private:
    static bool Live(const Entry& e) { return !e.removed && (!e.hasOwner || e.owner); }
    bool Drop(Entry& e) {
        e.removed = true;
        dirty = true;
        if (raising == 0) Compact();
        return true;
    }
    void Compact() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        dirty = false;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    SubscriptionId nextId = 1;
    int raising = 0;
    bool dirty = false;
};

}  // namespace detail

template <class Signature>
class KelvEvent;

template <class R, class... Args>
class KelvEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    // A free subscription, ended only by Remove(id).
    SubscriptionId Add(Handler fn) { return core.Add(std::move(fn), nullptr, {}); }
    // Ends with `owner` (skipped once it is destroyed) or by Remove(id) / RemoveAllOf(owner).
    SubscriptionId Add(const engine::Object* owner, Handler fn) { return core.Add(std::move(fn), owner, {}); }
    // A member of an engine object: removable by the same (owner, method).
    template <class C>
    requires std::is_base_of_v<engine::Object, C> SubscriptionId Add(C* owner, R (C::*method)(Args...)) {
        return core.Add([owner, method](Args... args) -> R { return (owner->*method)(std::forward<Args>(args)...); },
                        owner, detail::MethodKey::Of(method));
    }
    bool Remove(SubscriptionId id) { return core.Remove(id); }
    template <class C>
    bool Remove(C* owner, R (C::*method)(Args...)) {
        return core.Remove(owner, detail::MethodKey::Of(method));
    }
    void RemoveAllOf(const engine::Object* owner) { core.RemoveAllOf(owner); }
    void Clear() { core.Clear(); }
    bool HasSubscribers() const { return core.HasSubscribers(); }
    std::size_t Count() const { return core.Count(); }

    // void events return nothing; others the last subscriber's value (nullopt for none).
    auto Raise(Args... args) {
        if constexpr (std::is_void_v<R>) {
            core.ForEach([&](Handler& fn) { fn(args...); });
        } else {
            std::optional<R> result;
            core.ForEach([&](Handler& fn) { result = fn(args...); });
            return result;
        }
    }

private:
    detail::EventCore<Handler> core;
};

}  // namespace Kelv
