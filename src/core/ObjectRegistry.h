#pragma once
// A registry of live scene objects of one kind (StateHandler's hotspots, triggers, ...).
//
// - Register adds an object once (a second Register is ignored); Unregister removes it (an
//   unknown object is ignored).
// - ForEach visits the objects in registry order with a local index. Objects may register or
//   unregister from inside the visit, also nested: one removed during a walk is not visited
//   afterwards, one added during a walk is visited by the next walk. Entries whose object died
//   without unregistering read empty and are skipped.
// - No allocation while walking; holes left by removals during a walk are closed when the
//   outermost walk ends.

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace Kelv {

template <class T>
class ObjectRegistry {
public:
    // Returns false when the object was already registered (or is null / dead).
    bool Register(T* object) {
        if (!object || !object->IsAlive()) return false;
        if (!ids.insert(object->GetInstanceID()).second) return false;
        entries.push_back({engine::Ref<T>(object), object->GetInstanceID()});
        return true;
    }
    bool Unregister(const T* object) {
        if (!object) return false;
        int id = object->GetInstanceID();
        if (ids.erase(id) == 0) return false;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].id != id) continue;
            if (walking > 0) {
                entries[i].ref.Reset();
                entries[i].id = 0;
                holes = true;
            } else {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        }
        return true;
    }
    bool Contains(const T* object) const { return object && ids.count(object->GetInstanceID()) > 0; }

    template <class F>
    void ForEach(F&& visit) {
        ++walking;
        const std::size_t count = entries.size();  // later additions wait for the next walk
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            T* object = entries[i].ref.Get();
            if (!object) {
                holes = true;
                continue;
            }
            visit(*object);
        }
        if (--walking == 0 && holes) Compact();
    }

    // Live objects in registry order (allocates; for read access outside the frame).
    std::vector<T*> Items() const {
        std::vector<T*> out;
        for (const Entry& e : entries) {
            if (T* t = e.ref.Get()) out.push_back(t);
        }
        return out;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries) n += e.ref ? 1 : 0;
        return n;
    }
    void Clear() {
        if (walking > 0) {
            for (Entry& e : entries) {
                e.ref.Reset();
                e.id = 0;
            }
            holes = true;
        } else {
            entries.clear();
        }
        ids.clear();
    }

private:
    struct Entry {
        engine::Ref<T> ref;
        int id;
    };
    void Compact() {
        std::erase_if(entries, [this](const Entry& e) {
            if (e.ref) return false;
            if (e.id != 0) ids.erase(e.id);
            return true;
        });
        holes = false;
    }

    std::vector<Entry> entries;
    std::unordered_set<int> ids;
    int walking = 0;
    bool holes = false;
};

}  // namespace Kelv
