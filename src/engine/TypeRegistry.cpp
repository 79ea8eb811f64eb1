/*
 * Holds the process-wide table of component types and answers lookups by name or C++ type. Insert
 * fills the table, and the chained registration calls then complete the entry it returns. Creating
 * components and calling methods by name go through Find, with base types resolved link by link.
 * Execution orders set at run time live in the current World and take precedence over the
 * registered ones.
 */
#include "engine/TypeRegistry.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// The vector owns the types and both maps hold plain pointers to them. Going through unique_ptr
// keeps those addresses fixed while the vector grows.
struct Table {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Table& GetTable() {
    // Process-wide and never destroyed: registration happens once per process.
    static auto* table = new Table();
    return *table;
}

}  // namespace

int ArgumentToInt(const MethodArgument& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) {
        if (std::isnan(*f)) return 0;
        // The largest int rounds up to 2147483648 as a float, which no longer fits, so equality
        // must clamp too; casting an out-of-range float is undefined. Values in between truncate
        // toward zero: 3.9 gives 3 and -3.9 gives -3.
        if (*f >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (*f <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return static_cast<int>(*f);
    }
    return 0;
}

float ArgumentToFloat(const MethodArgument& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}

std::string ArgumentToString(const MethodArgument& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

// The base is stored as a type index and resolved on each call, so it may be registered after the
// derived type. An unregistered base ends the chain.
const ComponentType* ComponentType::Base() const { return baseType ? TypeRegistry::Find(*baseType) : nullptr; }

bool ComponentType::IsA(std::string_view typeName) const {
    // Bounds the walk at 64 types, because a type naming itself as its base passes the check in
    // Base() and would loop forever.
    int guard = 0;
    for (const ComponentType* t = this; t && guard < 64; t = t->Base(), ++guard) {
        if (t->name == typeName) return true;
    }
    return false;
}

const ComponentType::MethodFn* ComponentType::FindMethod(std::string_view method) const {
    int guard = 0;
    for (const ComponentType* t = this; t && guard < 64; t = t->Base(), ++guard) {
        // A derived type's method hides a base method of the same name, and within one type the
        // first added wins. The returned pointer refers into this vector, so adding a method to
        // the type can invalidate it.
        for (const auto& [name, fn] : t->methods) {
            if (name == method) return &fn;
        }
    }
    return nullptr;
}

ComponentType* TypeRegistry::Insert(std::string name, std::type_index type, ComponentType::Factory factory,
                                    const ComponentTraits* traits) {
    Table& table = GetTable();
    // Either a known type or a taken name refuses the whole registration. The null result makes
    // the chained TypeRegistration calls do nothing, which protects the first entry.
    if (table.byType.count(type) || table.byName.count(name)) return nullptr;
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = type;
    t->factory = factory;
    t->traits = traits;
    ComponentType* raw = t.get();
    // Uses raw->name because the name parameter was moved from above.
    table.byName.emplace(raw->name, raw);
    table.byType.emplace(type, raw);
    table.types.push_back(std::move(t));
    return raw;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    Table& table = GetTable();
    auto it = table.byName.find(std::string(name));
    return it == table.byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) {
    Table& table = GetTable();
    auto it = table.byType.find(type);
    return it == table.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    // The factory is null for types that can't be default constructed, so a registered name can
    // still yield null.
    if (!t || !t->factory) return nullptr;
    return t->factory();
}

std::vector<std::string> TypeRegistry::RegisteredNames() {
    std::vector<std::string> out;
    for (const auto& t : GetTable().types) out.push_back(t->name);
    return out;
}

void TypeRegistry::SetExecutionOrder(std::string_view typeName, int order) {
    World* w = World::TryGet();
    if (!w) return;
    // Replaces an existing entry so each name is held once. The name isn't checked against the
    // table, so an order may be set before its type is registered.
    for (auto& [name, value] : w->executionOrders) {
        if (name == typeName) {
            value = order;
            return;
        }
    }
    w->executionOrders.emplace_back(std::string(typeName), order);
}

// The world's override wins over the registered order: registered -10 with an override of 5 gives
// 5. An unregistered type reads 0.
int TypeRegistry::ExecutionOrderOf(std::type_index type) {
    const ComponentType* t = Find(type);
    if (!t) return 0;
    if (World* w = World::TryGet()) {
        for (const auto& [name, value] : w->executionOrders) {
            if (name == t->name) return value;
        }
    }
    return t->executionOrder;
}

bool TypeRegistry::Call(Component& component, std::string_view method, const MethodArgument& argument) {
    // Looks up the exact dynamic type, so an unregistered subclass finds no methods even when its
    // base is registered.
    const ComponentType* t = TypeOf(component);
    const ComponentType::MethodFn* fn = t ? t->FindMethod(method) : nullptr;
    if (!fn) return false;
    // Types live in stable storage and registrations never change an existing method table.
    (*fn)(component, argument);
    return true;
}

bool TypeRegistry::HasMethod(const Component& component, std::string_view method) {
    const ComponentType* t = TypeOf(component);
    return t && t->FindMethod(method);
}

void RegisterEngineTypes() { TypeRegistry::Register<Transform>("Transform"); }

}  // namespace engine
