/*
 * Keeps the process-wide tables of component readers, asset kinds and record kinds that
 * registration fills and the loader looks up. The Add functions compare a new entry with the
 * stored ones by name and C++ type, and report a conflict through AddProblem instead of throwing.
 * The Find functions scan in registration order and return pointers into the deques, which stay
 * valid because entries are only ever appended. The functions at the end use these tables to pick
 * the handler for an object from its runtime type.
 */
#include "engine/loader/TypeTables.h"

#include <deque>

#include "engine/TypeRegistry.h"
#include "engine/loader/LoaderRegistry.h"

namespace engine::loader {

namespace {

struct Tables {
    std::deque<ComponentReader> components;  // deque: entries never move
    std::deque<AssetKind> assetKinds;
    std::deque<RecordKind> records;
    std::vector<std::string> problems;
};

Tables& GetTables() {
    // Process-wide and never destroyed, like the kernel's type table.
    static auto* tables = new Tables();
    return *tables;
}

}  // namespace

// Names and types both stay unique. With "Door" stored for type A, adding "Door" for A again
// returns true and keeps the first reader, while "Door" for type B or "Gate" for type A records a
// problem, returns false and leaves the table unchanged.
bool TypeTables::AddComponent(ComponentReader reader) {
    Tables& t = GetTables();
    for (const ComponentReader& r : t.components) {
        if (r.name == reader.name && r.type == reader.type) return true;
        if (r.name == reader.name) {
            AddProblem("component type \"" + reader.name + "\" is registered twice (" + r.cppName + " and " +
                       reader.cppName + ")");
            return false;
        }
        if (r.type == reader.type) {
            AddProblem("component type " + reader.cppName + " is registered twice (as \"" + r.name + "\" and \"" +
                       reader.name + "\")");
            return false;
        }
    }
    t.components.push_back(std::move(reader));
    return true;
}

bool TypeTables::AddAssetKind(AssetKind kind) {
    Tables& t = GetTables();
    for (const AssetKind& k : t.assetKinds) {
        if (k.name == kind.name && k.type == kind.type) return true;
        // Either half matching alone is a conflict, because the exact repeat has already returned
        // above.
        if (k.name == kind.name || k.type == kind.type) {
            AddProblem("asset kind \"" + kind.name + "\" is registered twice (or its type is registered as \"" +
                       k.name + "\")");
            return false;
        }
    }
    t.assetKinds.push_back(std::move(kind));
    return true;
}

bool TypeTables::AddRecord(RecordKind kind) {
    Tables& t = GetTables();
    for (const RecordKind& k : t.records) {
        // Uniqueness holds within one base only, so two families may each have a record of the
        // same name, and one type may be registered under two bases.
        if (k.base != kind.base) continue;
        if (k.name == kind.name && k.type == kind.type) return true;
        if (k.name == kind.name || k.type == kind.type) {
            AddProblem("record type \"" + kind.name + "\" is registered twice (or its type is registered as \"" +
                       k.name + "\")");
            return false;
        }
    }
    t.records.push_back(std::move(kind));
    return true;
}

const ComponentReader* TypeTables::FindComponent(std::string_view name) {
    for (const ComponentReader& r : GetTables().components) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

const ComponentReader* TypeTables::FindComponent(std::type_index type) {
    for (const ComponentReader& r : GetTables().components) {
        if (r.type == type) return &r;
    }
    return nullptr;
}

const AssetKind* TypeTables::FindAssetKind(std::string_view name) {
    for (const AssetKind& k : GetTables().assetKinds) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

const AssetKind* TypeTables::FindAssetKind(std::type_index type) {
    for (const AssetKind& k : GetTables().assetKinds) {
        if (k.type == type) return &k;
    }
    return nullptr;
}

// The base is part of the key, since a name alone can belong to records of several families.
const RecordKind* TypeTables::FindRecord(std::type_index base, std::string_view name) {
    for (const RecordKind& k : GetTables().records) {
        if (k.base == base && k.name == name) return &k;
    }
    return nullptr;
}

const RecordKind* TypeTables::FindRecord(std::type_index base, std::type_index type) {
    for (const RecordKind& k : GetTables().records) {
        if (k.base == base && k.type == type) return &k;
    }
    return nullptr;
}

// The const_cast is allowed because the deque's entries are not const objects. Callers must leave
// the name and type alone: the Add functions checked them for uniqueness, and nothing checks them
// again. An unregistered type gives null.
ComponentReader* TypeTables::EditComponent(std::type_index type) {
    return const_cast<ComponentReader*>(FindComponent(type));
}

AssetKind* TypeTables::EditAssetKind(std::type_index type) { return const_cast<AssetKind*>(FindAssetKind(type)); }

RecordKind* TypeTables::EditRecord(std::type_index base, std::type_index type) {
    return const_cast<RecordKind*>(FindRecord(base, type));
}

// A snapshot in registration order: the pointers stay good, but entries registered later are not
// in the returned vector.
std::vector<const ComponentReader*> TypeTables::Components() {
    std::vector<const ComponentReader*> out;
    for (const ComponentReader& r : GetTables().components) out.push_back(&r);
    return out;
}

std::vector<const AssetKind*> TypeTables::AssetKinds() {
    std::vector<const AssetKind*> out;
    for (const AssetKind& k : GetTables().assetKinds) out.push_back(&k);
    return out;
}

std::vector<const RecordKind*> TypeTables::Records() {
    std::vector<const RecordKind*> out;
    for (const RecordKind& k : GetTables().records) out.push_back(&k);
    return out;
}

// Refers to the live list, so later problems show up in it; adding one may move the strings, so do
// not hold on to references to single elements.
const std::vector<std::string>& TypeTables::Problems() { return GetTables().problems; }

// Drops a text that is already listed, so a conflicting registration that is repeated is reported
// once.
void TypeTables::AddProblem(std::string text) {
    auto& problems = GetTables().problems;
    for (const std::string& p : problems) {
        if (p == text) return;
    }
    problems.push_back(std::move(text));
}

namespace detail {

// Checks a name and type pair against the kernel's registry in both directions, and returns true
// after recording a problem. A pair the kernel does not know at all, or knows as exactly this
// pair, is no clash.
bool KernelNameClash(std::string_view name, std::type_index type, std::string_view cppName) {
    const ComponentType* byName = TypeRegistry::Find(name);
    const ComponentType* byType = TypeRegistry::Find(type);
    if (byName && byName->type != type) {
        TypeTables::AddProblem("component type \"" + std::string(name) + "\" is registered twice (" +
                               std::string(cppName) + " and another type)");
        return true;
    }
    if (byType && byType->name != name) {
        TypeTables::AddProblem("component type " + std::string(cppName) + " is registered twice (as \"" + byType->name +
                               "\" and \"" + std::string(name) + "\")");
        return true;
    }
    return false;
}

// The handler is chosen by `dynamicType` alone and gets an untyped pointer, so `dynamicType` must
// be the real type of the object at `record`. A type not registered under `base`, or one without a
// walk function, is skipped without a problem being recorded.
void WalkPolymorphic(std::type_index base, std::type_index dynamicType, const void* record, Checker& check) {
    if (const RecordKind* kind = TypeTables::FindRecord(base, dynamicType); kind && kind->walk)
        kind->walk(record, check);
}

}  // namespace detail

// typeid on a reference to a polymorphic class gives the object's most derived type, which is the
// key its reader was registered under. A component without a reader is left as it is; a registered
// reader must have `remap` set, as it is called untested.
void RemapReferences(Component& copy, const ObjectMapper& map) {
    if (const ComponentReader* r = TypeTables::FindComponent(std::type_index(typeid(copy)))) r->remap(copy, map);
}

// Naming ObjectMapper explicitly selects the overload above. The lambda holds `map` by reference,
// so the mapper must not be kept beyond this call.
void RemapReferences(Component& copy, const CloneMap& map) {
    RemapReferences(copy, ObjectMapper([&map](Object* o) { return map.Map(o); }));
}

}  // namespace engine::loader
