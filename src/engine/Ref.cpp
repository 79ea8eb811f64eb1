/*
 * Hands out and takes back the handle table's slots. Freed slots form a list through nextFree,
 * last freed first reused, and the table grows only when that list is empty. Index 0 can mark the
 * list's end because slot 0 is never handed out.
 */
#include "engine/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void FailEmptyRefDereference(const std::type_info& type) {
    std::fprintf(stderr,
                 "engine: a Ref<%s> was dereferenced with * while empty (its target was destroyed or never "
                 "set); test the handle first\n",
                 type.name());
    std::abort();
}

std::uint32_t HandleTable::Register(Object* object) {
    auto& slots = Slots();
    std::uint32_t& head = FreeHead();
    std::uint32_t index;
    if (head != 0) {
        index = head;
        head = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    // The generation is left as it is: a slot freed once holds 2, so a handle stored with 1 stays
    // empty for the new object.
    slots[index].object = object;
    slots[index].nextFree = 0;
    return index;
}

void HandleTable::Unregister(std::uint32_t slot) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size() || !slots[slot].object) return;
    Slot& s = slots[slot];
    s.object = nullptr;
    // Generation 0 is never issued, so a default (empty) handle never matches a slot.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = FreeHead();
    FreeHead() = slot;
}

std::size_t HandleTable::LiveCount() {
    std::size_t n = 0;
    for (const Slot& s : Slots()) n += s.object != nullptr;
    return n;
}

}  // namespace engine
