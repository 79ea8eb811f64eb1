#pragma once
// Registering the types that design data can name. Every library offers one explicit
// RegisterXxxTypes() function (never static initialisers: the linker drops unreferenced objects
// of static libraries) and the program calls them once at start-up, before loading a game:
//
//   void RegisterPuzzleTypes() {
//       engine::loader::RegisterComponent<InputNumber>("InputNumber")  // kernel type + reader
//           .Base<Puzzle>()
//           .Method("SetNum", &InputNumber::SetNum);
//       engine::loader::RegisterAssetKind<ActionListAsset>("ActionListAsset");
//       engine::loader::RegisterRecord<Action, ActionVarSet>("ActionVarSet");
//   }
//
// - RegisterComponent<T>(name) registers T with the kernel's TypeRegistry (returning its
//   registration, for bases, methods and execution order) and stores a reader of T's described
//   fields (BOOST_DESCRIBE_CLASS; a type without a description has no fields).
// - RegisterAssetKind<T>(name, loaded): `resources/<Name>.json` files with "kind": name make a T
//   (default constructed, then named). T::KindName() must return the same name. `loaded`, if
//   given, runs on each such asset after its fields are read for real (never while checking),
//   for what the data implies, e.g. marking the actions of an asset as living in an asset.
// - RegisterRecord<Base, T>(name): a T where a std::unique_ptr<Base> field (or a list of them)
//   holds {"type": name, ...}.
// Types must be default constructible. Repeating exactly the same registration changes nothing;
// a name given to two types, or a type given two names, is a mistake that GameFolder::Check and
// Install report (the first registration stays).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "engine/loader/FieldCodecs.h"
#include "engine/loader/TypeTables.h"

namespace engine::loader {

namespace detail {
// "component type name "X" is ..." problems for clashes with the kernel's own table.
bool KernelNameClash(std::string_view name, std::type_index type, std::string_view cppName);
}  // namespace detail

template <class T>
TypeRegistration<T> RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "the Transform is written as position, rotation and scale");
    static_assert(std::is_default_constructible_v<T>, "the loader creates components by default construction");
    ComponentReader reader;
    reader.name = name;
    reader.cppName = serial::RecordName<T>();
    reader.type = std::type_index(typeid(T));
    reader.read = [](const serial::DataValue& value, Component& c, serial::ReadContext& ctx) {
        ReadFields(value, static_cast<T&>(c), ctx, {"type", "enabled"});
    };
    reader.remap = [](Component& c, const ObjectMapper& map) { RemapValue(static_cast<T&>(c), map); };
    if (detail::KernelNameClash(reader.name, reader.type, reader.cppName)) return TypeRegistration<T>(nullptr);
    if (!TypeTables::AddComponent(std::move(reader))) return TypeRegistration<T>(nullptr);
    return TypeRegistry::Register<T>(std::move(name));
}

template <class T>
void RegisterAssetKind(std::string name, std::function<void(T&)> loaded = {}) {
    static_assert(std::is_base_of_v<Asset, T>, "RegisterAssetKind needs an Asset type");
    static_assert(std::is_default_constructible_v<T>, "the loader creates assets by default construction");
    {
        const T probe{};
        if (probe.KindName() != name) {
            TypeTables::AddProblem("asset kind \"" + name + "\" is registered for " + serial::RecordName<T>() +
                                   ", whose KindName() is \"" + std::string(probe.KindName()) + "\"");
            return;
        }
    }
    AssetKind kind;
    kind.name = std::move(name);
    kind.type = std::type_index(typeid(T));
    kind.create = [](std::string assetName) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(assetName));
        return asset;
    };
    kind.read = [](const serial::DataValue& value, Asset& asset, serial::ReadContext& ctx) {
        ReadFields(value, static_cast<T&>(asset), ctx, {"kind"});
    };
    if (loaded) kind.loaded = [fn = std::move(loaded)](Asset& asset) { fn(static_cast<T&>(asset)); };
    TypeTables::AddAssetKind(std::move(kind));
}

template <class Base, class T>
void RegisterRecord(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "RegisterRecord<Base, T> needs T derived from Base");
    static_assert(std::is_polymorphic_v<Base> && std::has_virtual_destructor_v<Base>,
                  "a polymorphic record base needs a virtual destructor");
    static_assert(std::is_default_constructible_v<T>, "the loader creates records by default construction");
    RecordKind kind;
    kind.name = std::move(name);
    kind.base = std::type_index(typeid(Base));
    kind.type = std::type_index(typeid(T));
    kind.create = []() -> void* { return static_cast<void*>(static_cast<Base*>(new T())); };
    kind.destroy = [](void* base) { delete static_cast<Base*>(base); };
    kind.read = [](const serial::DataValue& value, void* base, serial::ReadContext& ctx) {
        ReadFields(value, dynamic_cast<T&>(*static_cast<Base*>(base)), ctx, {"type"});
    };
    kind.remap = [](void* base, const ObjectMapper& map) { RemapValue(dynamic_cast<T&>(*static_cast<Base*>(base)), map); };
    TypeTables::AddRecord(std::move(kind));
}

// A new record of a registered family by its name; null for unknown names.
template <class Base>
std::unique_ptr<Base> CreateRecord(std::string_view name) {
    const RecordKind* kind = TypeTables::FindRecord(std::type_index(typeid(Base)), name);
    return kind ? std::unique_ptr<Base>(static_cast<Base*>(kind->create())) : nullptr;
}

// Points the references of a copied component that target the copied tree at the copy; the
// kernel's Instantiate is meant to call this for every copied component. Types the loader does
// not know are left alone.
void RemapReferences(Component& copy, const CloneMap& map);
void RemapReferences(Component& copy, const ObjectMapper& map);

// The loader's own registrations: the engine's and media's component types and the media asset
// kinds (Texture, Sprite, Font, AudioClip). Calls RegisterEngineTypes() and RegisterMediaTypes().
void RegisterLoaderTypes();

}  // namespace engine::loader
