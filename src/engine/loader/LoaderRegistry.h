#pragma once
// Registering the types that design data can name. Every library offers one explicit
// RegisterXxxTypes() function (never static initialisers: the linker drops unreferenced objects
// of static libraries) and the program calls them once at start-up, before loading a game:
//
//   void RegisterPuzzleTypes() {
//       engine::loader::RegisterComponent<InputNumber>("InputNumber")  // kernel type + reader
//           .Summary("A keypad: taps enter digits, Enter compares them with the answer.")
//           .Base<Puzzle>()
//           .Method("SetNum", &InputNumber::SetNum)
//           .Rule([](const InputNumber& p, engine::loader::Checker& check) { ... });
//       engine::loader::RegisterAssetKind<ActionListAsset>("ActionListAsset").Summary("...");
//       engine::loader::RegisterRecord<Action, ActionVarSet>("ActionVarSet").Summary("...");
//   }
//
// - RegisterComponent<T>(name) registers T with the kernel's TypeRegistry (bases, methods and
//   execution order go there) and stores a reader of T's described fields
//   (BOOST_DESCRIBE_CLASS; a type without a description has no fields).
// - RegisterAssetKind<T>(name, loaded): `resources/<Name>.json` files with "kind": name make a T
//   (default constructed, then named). T::KindName() must return the same name. `loaded`, if
//   given, runs on each such asset after its fields are read for real (never while checking),
//   for what the data implies, e.g. marking the actions of an asset as living in an asset.
// - RegisterRecord<Base, T>(name): a T where a std::unique_ptr<Base> field (or a list of them)
//   holds {"type": name, ...}.
// - Each returns a registration that takes a one-line Summary (the type reference shows it) and
//   Rules: checks of meaning run by `kelvarium check` (see Checker.h). A rule of a registered
//   base component type also runs for the types derived from it.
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
#include "engine/loader/Checker.h"
#include "engine/loader/FieldCodecs.h"
#include "engine/loader/TypeShape.h"
#include "engine/loader/TypeTables.h"

namespace engine::loader {

namespace detail {
// "component type name "X" is ..." problems for clashes with the kernel's own table.
bool KernelNameClash(std::string_view name, std::type_index type, std::string_view cppName);
// Registration code may run more than once: a rule (each lambda has a type of its own) is kept
// once per entry.
template <class F>
bool NewRuleSource(std::vector<std::type_index>& sources) {
    const std::type_index source(typeid(F));
    for (const std::type_index& s : sources) {
        if (s == source) return false;
    }
    sources.push_back(source);
    return true;
}
// Walks a record of a registered family by its dynamic type.
void WalkPolymorphic(std::type_index base, std::type_index dynamicType, const void* record, Checker& check);
}  // namespace detail

// Runs the rules of every registered record held by `value` (in lists, nested records and
// polymorphic slots), with the checker's path following the fields.
template <class V>
void WalkValue(const V& value, Checker& check) {
    if constexpr (detail::IsUniquePtr<V>::value) {
        using B = typename detail::IsUniquePtr<V>::Element;
        if constexpr (std::is_polymorphic_v<B>) {
            if (!value) return;
            const B& record = *value;
            detail::WalkPolymorphic(std::type_index(typeid(B)), std::type_index(typeid(record)),
                                    static_cast<const void*>(&record), check);
        }
    } else if constexpr (serial::SerialVector<V>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            Checker::Scope scope(check, i);
            WalkValue(value[i], check);
        }
    } else if constexpr (serial::DescribedRecord<V> && !serial::CodecReads<V> && !serial::CodecLoads<V>) {
        serial::ForEachField(value, [&](const char* name, const auto& member) {
            Checker::Scope scope(check, name);
            WalkValue(member, check);
        });
    }
}

template <class T>
class ComponentRegistration {
public:
    ComponentRegistration(TypeRegistration<T> kernel_, bool ok_) : kernel(kernel_), ok(ok_) {}

    ComponentRegistration& Summary(std::string text) {
        if (ComponentReader* r = Entry()) r->summary = std::move(text);
        return *this;
    }
    template <class F>
    ComponentRegistration& Rule(F rule) {
        if (ComponentReader* r = Entry(); r && detail::NewRuleSource<F>(r->ruleSources)) {
            r->rules.push_back([rule = std::move(rule)](const Component& c, Checker& check) {
                if (const T* typed = dynamic_cast<const T*>(&c)) rule(*typed, check);
            });
        }
        return *this;
    }
    template <class B>
    ComponentRegistration& Base() {
        kernel.template Base<B>();
        return *this;
    }
    ComponentRegistration& ExecutionOrder(int order) {
        kernel.ExecutionOrder(order);
        return *this;
    }
    template <class Fn>
    ComponentRegistration& Method(std::string name, Fn fn) {
        kernel.Method(std::move(name), fn);
        return *this;
    }
    ComponentRegistration& Handler(std::string name, std::function<void(T&, const MethodArgument&)> fn) {
        kernel.Handler(std::move(name), std::move(fn));
        return *this;
    }
    operator TypeRegistration<T>() const { return kernel; }

private:
    ComponentReader* Entry() const { return ok ? TypeTables::EditComponent(std::type_index(typeid(T))) : nullptr; }
    TypeRegistration<T> kernel;
    bool ok;
};

template <class T>
class AssetRegistration {
public:
    explicit AssetRegistration(bool ok_) : ok(ok_) {}
    AssetRegistration& Summary(std::string text) {
        if (AssetKind* k = Entry()) k->summary = std::move(text);
        return *this;
    }
    template <class F>
    AssetRegistration& Rule(F rule) {
        if (AssetKind* k = Entry(); k && detail::NewRuleSource<F>(k->ruleSources)) {
            k->rules.push_back([rule = std::move(rule)](const Asset& a, Checker& check) {
                if (const T* typed = dynamic_cast<const T*>(&a)) rule(*typed, check);
            });
        }
        return *this;
    }

private:
    AssetKind* Entry() const { return ok ? TypeTables::EditAssetKind(std::type_index(typeid(T))) : nullptr; }
    bool ok;
};

template <class Base, class T>
class RecordRegistration {
public:
    explicit RecordRegistration(bool ok_) : ok(ok_) {}
    RecordRegistration& Summary(std::string text) {
        if (RecordKind* k = Entry()) k->summary = std::move(text);
        return *this;
    }
    template <class F>
    RecordRegistration& Rule(F rule) {
        if (RecordKind* k = Entry(); k && detail::NewRuleSource<F>(k->ruleSources)) {
            k->rules.push_back([rule = std::move(rule)](const void* base, Checker& check) {
                if (const T* typed = dynamic_cast<const T*>(static_cast<const Base*>(base))) rule(*typed, check);
            });
        }
        return *this;
    }

private:
    RecordKind* Entry() const {
        return ok ? TypeTables::EditRecord(std::type_index(typeid(Base)), std::type_index(typeid(T))) : nullptr;
    }
    bool ok;
};

template <class T>
ComponentRegistration<T> RegisterComponent(std::string name) {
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
    reader.fields = [] { return FieldsOf<T>(); };
    reader.walk = [](const Component& c, Checker& check) {
        if constexpr (serial::DescribedRecord<T>) WalkValue(static_cast<const T&>(c), check);
    };
    if (detail::KernelNameClash(reader.name, reader.type, reader.cppName)) return {TypeRegistration<T>(nullptr), false};
    if (!TypeTables::AddComponent(std::move(reader))) return {TypeRegistration<T>(nullptr), false};
    return {TypeRegistry::Register<T>(std::move(name)), true};
}

template <class T>
AssetRegistration<T> RegisterAssetKind(std::string name, std::function<void(T&)> loaded = {}) {
    static_assert(std::is_base_of_v<Asset, T>, "RegisterAssetKind needs an Asset type");
    static_assert(std::is_default_constructible_v<T>, "the loader creates assets by default construction");
    {
        const T probe{};
        if (probe.KindName() != name) {
            TypeTables::AddProblem("asset kind \"" + name + "\" is registered for " + serial::RecordName<T>() +
                                   ", whose KindName() is \"" + std::string(probe.KindName()) + "\"");
            return AssetRegistration<T>(false);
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
    kind.fields = [] { return FieldsOf<T>(); };
    kind.walk = [](const Asset& asset, Checker& check) {
        if constexpr (serial::DescribedRecord<T>) WalkValue(static_cast<const T&>(asset), check);
    };
    return AssetRegistration<T>(TypeTables::AddAssetKind(std::move(kind)));
}

template <class Base, class T>
RecordRegistration<Base, T> RegisterRecord(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "RegisterRecord<Base, T> needs T derived from Base");
    static_assert(std::is_polymorphic_v<Base> && std::has_virtual_destructor_v<Base>,
                  "a polymorphic record base needs a virtual destructor");
    static_assert(std::is_default_constructible_v<T>, "the loader creates records by default construction");
    RecordKind kind;
    kind.name = std::move(name);
    kind.base = std::type_index(typeid(Base));
    kind.type = std::type_index(typeid(T));
    kind.create = []() -> RecordPtr {
        return RecordPtr(static_cast<void*>(static_cast<Base*>(new T())),
                         [](void* base) { delete static_cast<Base*>(base); });
    };
    kind.read = [](const serial::DataValue& value, void* base, serial::ReadContext& ctx) {
        ReadFields(value, dynamic_cast<T&>(*static_cast<Base*>(base)), ctx, {"type"});
    };
    kind.remap = [](void* base, const ObjectMapper& map) {
        RemapValue(dynamic_cast<T&>(*static_cast<Base*>(base)), map);
    };
    kind.baseName = std::string(detail::DisplayName<Base>());
    kind.fields = [] { return FieldsOf<T>(); };
    kind.walk = [](const void* base, Checker& check) {
        const T& record = dynamic_cast<const T&>(*static_cast<const Base*>(base));
        if constexpr (serial::DescribedRecord<T>) WalkValue(record, check);
        if (const RecordKind* self =
                TypeTables::FindRecord(std::type_index(typeid(Base)), std::type_index(typeid(T)))) {
            for (const auto& rule : self->rules) rule(base, check);
        }
    };
    return RecordRegistration<Base, T>(TypeTables::AddRecord(std::move(kind)));
}

// A new record of a registered family by its name; null for unknown names.
template <class Base>
std::unique_ptr<Base> CreateRecord(std::string_view name) {
    const RecordKind* kind = TypeTables::FindRecord(std::type_index(typeid(Base)), name);
    return kind ? std::unique_ptr<Base>(static_cast<Base*>(kind->create().release())) : nullptr;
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
