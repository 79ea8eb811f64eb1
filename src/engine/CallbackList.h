#pragma once
// A bound callback list authored in scene data (a button's click): ordered entries of
// (target object, component type, method, optional fixed int), invoked synchronously in order.
//
// - A dead or missing target is skipped silently (it may have been destroyed on purpose).
// - componentType names a registered component type (or a registered base); the first such
//   component of the target receives the call. An empty type calls the first component that
//   registered the method. The type "GameObject" targets the object itself: its method
//   "SetActive" takes the int as a bool.
// - An entry without a fixed argument receives the dynamic argument of Invoke(int), or none.
// - Unknown types or methods log a warning naming the entry; the rest still run.
// - Entries added or removed during Invoke take effect on the next Invoke.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class CloneMap;

class CallbackList {
public:
    struct Entry {
        Ref<GameObject> target;
        std::string componentType;
        std::string method;
        std::optional<int> argument;
    };

    void Add(Entry entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<Entry>& Entries() { return entries; }

    // Returns the number of calls made.
    int Invoke() const;
    int Invoke(int dynamicArgument) const;

    // After Instantiate: targets inside the copied tree now point at the copy.
    void Remap(const CloneMap& map);

private:
    int Run(std::optional<int> dynamicArgument) const;
    std::vector<Entry> entries;
};

}  // namespace engine
