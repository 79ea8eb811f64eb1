#pragma once
// The registry of component types: name, base, factory, copier, overridden callbacks, execution
// order and the methods that design data may call by name (no symbol lookup, no reflection).
//
// Registration is explicit, never by static initialisers (the linker drops unreferenced
// objects of static libraries): each library offers one RegisterXxxTypes() function that its
// users call once at start-up (the engine's is RegisterEngineTypes()). Registering a type twice
// keeps the first registration. The type table is process-wide; execution orders set at run
// time (SetExecutionOrder) are per Engine.
//
//   TypeRegistry::Register<Keypad>("Keypad")
//       .Base<Puzzle>()
//       .Method("Interact", &Keypad::Interact)
//       .Method("SetNum", &Keypad::SetNum)
//       .ExecutionOrder(-10);
//
// Methods take no argument, an int, a float or a string. A call converts int <-> float; a
// missing argument reads as 0 / 0.0 / ""; an argument given to a method without parameters is
// ignored. Lookup walks the registered bases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace engine {

// None, int, float or text. Object arguments are reserved for event lists.
using MethodArgument = std::variant<std::monostate, int, float, std::string>;

// Conversions used by registered methods: int <-> float (saturating, NaN reads 0); a missing
// or mismatched argument reads as 0 / 0.0 / "".
int ArgumentToInt(const MethodArgument& argument);
float ArgumentToFloat(const MethodArgument& argument);
std::string ArgumentToString(const MethodArgument& argument);

struct ComponentType {
    using Factory = std::unique_ptr<Component> (*)();
    using MethodFn = std::function<void(Component&, const MethodArgument&)>;

    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> baseType;
    Factory factory = nullptr;
    const ComponentTraits* traits = nullptr;
    int executionOrder = 0;
    std::vector<std::pair<std::string, MethodFn>> methods;
    // The argument each method of `methods` takes, by the same index: "", "int", "float",
    // "string" or "any" (a handler); for the type reference.
    std::vector<std::string> methodArguments;

    const ComponentType* Base() const;
    // This type or a registered base has the name.
    bool IsA(std::string_view typeName) const;
    // Own methods first, then the bases'.
    const MethodFn* FindMethod(std::string_view method) const;
};

template <class T>
class TypeRegistration {
public:
    explicit TypeRegistration(ComponentType* type_) : type(type_) {}

    template <class B>
    TypeRegistration& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (type) type->baseType = std::type_index(typeid(B));
        return *this;
    }
    TypeRegistration& ExecutionOrder(int order) {
        if (type) type->executionOrder = order;
        return *this;
    }
    template <class C>
    TypeRegistration& Method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return Add(
            std::move(name), [fn](Component& c, const MethodArgument&) { (static_cast<T&>(c).*fn)(); }, "");
    }
    template <class C>
    TypeRegistration& Method(std::string name, void (C::*fn)(int)) {
        static_assert(std::is_base_of_v<C, T>);
        return Add(
            std::move(name), [fn](Component& c, const MethodArgument& a) { (static_cast<T&>(c).*fn)(AsInt(a)); },
            "int");
    }
    template <class C>
    TypeRegistration& Method(std::string name, void (C::*fn)(float)) {
        static_assert(std::is_base_of_v<C, T>);
        return Add(
            std::move(name), [fn](Component& c, const MethodArgument& a) { (static_cast<T&>(c).*fn)(AsFloat(a)); },
            "float");
    }
    template <class C>
    TypeRegistration& Method(std::string name, void (C::*fn)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        return Add(
            std::move(name), [fn](Component& c, const MethodArgument& a) { (static_cast<T&>(c).*fn)(AsString(a)); },
            "string");
    }
    // Any callable taking (T&, const MethodArgument&).
    TypeRegistration& Handler(std::string name, std::function<void(T&, const MethodArgument&)> fn) {
        return Add(
            std::move(name), [fn = std::move(fn)](Component& c, const MethodArgument& a) { fn(static_cast<T&>(c), a); },
            "any");
    }

    static int AsInt(const MethodArgument& a) { return ArgumentToInt(a); }
    static float AsFloat(const MethodArgument& a) { return ArgumentToFloat(a); }
    static std::string AsString(const MethodArgument& a) { return ArgumentToString(a); }

private:
    TypeRegistration& Add(std::string name, ComponentType::MethodFn fn, std::string argument);
    ComponentType* type;
};

class TypeRegistry {
public:
    // Registers T under `name` (idempotent: a second call returns a registration that changes
    // nothing). T must be default constructible for the factory.
    template <class T>
    static TypeRegistration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType::Factory factory = nullptr;
        if constexpr (std::is_default_constructible_v<T>) {
            factory = [] { return std::unique_ptr<Component>(new T()); };
        }
        return TypeRegistration<T>(Insert(std::move(name), typeid(T), factory, &detail::TraitsOf<T>()));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* TypeOf(const Component& component) { return Find(std::type_index(typeid(component))); }
    // A new unattached component of the named type; null for unknown names.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // Per-run override of a type's execution order (lower runs first; default 0). Takes effect
    // for components created afterwards, so set it before scenes load.
    static void SetExecutionOrder(std::string_view typeName, int order);
    static int ExecutionOrderOf(std::type_index type);

    // Calls a registered method; false when the component's type has no such method.
    static bool Call(Component& component, std::string_view method, const MethodArgument& argument = {});
    static bool HasMethod(const Component& component, std::string_view method);

private:
    template <class>
    friend class TypeRegistration;
    static ComponentType* Insert(std::string name, std::type_index type, ComponentType::Factory factory,
                                 const ComponentTraits* traits);
};

// Registers the engine's own component types (Transform). Idempotent.
void RegisterEngineTypes();

// Shorthand for use inside a RegisterXxxTypes() function.
#define ENGINE_REGISTER_COMPONENT(Type, Name, BaseType) ::engine::TypeRegistry::Register<Type>(Name).Base<BaseType>()

// ---- templates ----

template <class T>
TypeRegistration<T>& TypeRegistration<T>::Add(std::string name, ComponentType::MethodFn fn, std::string argument) {
    if (!type) return *this;
    type->methods.emplace_back(std::move(name), std::move(fn));
    type->methodArguments.push_back(std::move(argument));
    return *this;
}

}  // namespace engine
