#pragma once
// How design data spells the field types that the serial layer does not know by itself. Every
// one is a specialisation of engine::serial::FieldCodec (see engine/serial/Describe.h), so a
// described component or record whose fields use them reads with serial::ReadValue as usual,
// given a Resolver in ReadContext::user (without one, references are refused with an error).
//
//   Vector2 / Vector3 / Vector4 / Quaternion   [x, y] / [x, y, z] / [x, y, z, w]
//   Rect                                       [x, y, width, height]
//   Color                                      [r, g, b, a] floats, or "#RRGGBBAA" / "#RRGGBB"
//   Ref<GameObject>                            {"object": "Root/Child"}, {"template": "Name"}, null
//   Ref<C> for a component C                   {"object": "Root/Child", "component": "Type"}
//                                              ("component" may be left out: the first C there)
//   T* / Ref<T> for an asset T                 {"asset": "Name"} (kind checked), null;
//                                              Texture, Sprite, Font, AudioClip also by file
//                                              "sprites/key.png"; Sprite also as
//                                              {"sprite": file, "rect": [x, y, w, h], "pivot": [x, y]}
//   CallbackList                               [{"object": path, "component": "Type",
//                                                "method": "Tap", "arg": 3}, ...]
//   std::unique_ptr<Base> (Base polymorphic)   {"type": "RegisteredName", ...fields} or null;
//                                              in a std::vector, a list with null slots
//
// Reading stores nothing while the resolver is checking; validation is the same either way.
// The math types also write (as arrays of floats), so save records may hold them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/loader/Resolver.h"
#include "engine/loader/TypeTables.h"
#include "engine/media/Rect.h"
#include "engine/serial/ReadRecord.h"

namespace engine {
class Texture;
class Sprite;
class Font;
class AudioClip;
}  // namespace engine

namespace engine::loader::detail {

using serial::DataValue;
using serial::ReadContext;

// The resolver of a read; reports an error and returns null when the read has none.
Resolver* ResolverOf(ReadContext& ctx);

// An array of exactly `count` numbers; `shape` says what was expected ("[x, y, z]").
bool ReadFloats(const DataValue& value, float* out, std::size_t count, std::string_view shape, ReadContext& ctx);
bool ReadColor(const DataValue& value, Color& out, ReadContext& ctx);

// The target of an object or component reference, validated for shape and resolved.
struct ObjectTarget {
    enum class Kind { Error, None, Node, Template } kind = Kind::Error;
    const DocNode* node = nullptr;
    GameObject* templateRoot = nullptr;  // null while checking
    std::string path;
    std::string component;  // the "component" member, if any
};
ObjectTarget ReadObjectTarget(const DataValue& value, ReadContext& ctx, bool componentAllowed, bool templateAllowed);

// The component of the target object that its "component" member names (or, without one, the
// first that `accepts`); reports the problem and returns null when there is none or it is of the
// wrong type. `wanted` names the field's type for messages.
using AcceptFn = bool (*)(Component*);
Component* PickComponent(const ObjectTarget& target, AcceptFn accepts, std::string_view wanted, ReadContext& ctx);

// The asset a value names (by {"asset": name}, or by file for file kinds); null for null (with
// `none` set) and on errors (reported). `name` gets the name used, for the kind message.
Asset* ReadAssetTarget(const DataValue& value, ReadContext& ctx, std::optional<FileKind> fileKind, bool& none,
                       std::string& name);
void ReportWrongKind(ReadContext& ctx, std::string_view expectedKind, std::string_view name, const Asset& found);

// A record of a registered polymorphic family (as Base*), or null for null (with `none` set)
// and on errors (reported).
RecordPtr ReadPolymorphic(const DataValue& value, std::type_index base, std::string_view baseName, ReadContext& ctx,
                          bool& none);
// An empty record handle.
RecordPtr NoRecord();

// The name of T in messages: its registered component or asset kind name, else its C++ name.
template <class T>
std::string_view DisplayName() {
    static const std::string name = [] {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (const ComponentType* t = TypeRegistry::Find(std::type_index(typeid(T)))) return t->name;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (std::is_same_v<T, Asset>) return std::string("asset");
            if (std::is_same_v<T, Template>) return std::string("Template");
            if (const AssetKind* k = TypeTables::FindAssetKind(std::type_index(typeid(T)))) return k->name;
        }
        if constexpr (std::is_same_v<T, GameObject>) return std::string("GameObject");
        std::string qualified = serial::RecordName<T>();
        std::size_t dot = qualified.rfind('.');
        return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
    }();
    return name;
}

// The media kind a T can be made from by file name, if any.
template <class T>
constexpr std::optional<FileKind> FileKindOf() {
    if constexpr (std::is_same_v<T, Texture>) {
        return FileKind::Texture;
    } else if constexpr (std::is_same_v<T, Sprite>) {
        return FileKind::Sprite;
    } else if constexpr (std::is_same_v<T, Font>) {
        return FileKind::Font;
    } else if constexpr (std::is_same_v<T, AudioClip>) {
        return FileKind::AudioClip;
    } else {
        return std::nullopt;
    }
}

// Reads an asset reference with the kind check; false (reported) on problems.
template <class T>
bool ReadAsset(const DataValue& value, ReadContext& ctx, T*& result) {
    bool none = false;
    std::string name;
    Asset* asset = ReadAssetTarget(value, ctx, FileKindOf<T>(), none, name);
    if (none) {
        result = nullptr;
        return true;
    }
    if (!asset) return false;
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) {
        ReportWrongKind(ctx, DisplayName<T>(), name, *asset);
        return false;
    }
    result = typed;
    return true;
}

// The math types as arrays of floats.
template <class T>
struct FloatLayout;
template <>
struct FloatLayout<Vector2> {
    static constexpr std::size_t kCount = 2;
    static constexpr std::string_view kShape = "[x, y]";
    static Vector2 From(const float* f) { return {f[0], f[1]}; }
    static std::vector<float> To(const Vector2& v) { return {v.x, v.y}; }
};
template <>
struct FloatLayout<Vector3> {
    static constexpr std::size_t kCount = 3;
    static constexpr std::string_view kShape = "[x, y, z]";
    static Vector3 From(const float* f) { return {f[0], f[1], f[2]}; }
    static std::vector<float> To(const Vector3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FloatLayout<Vector4> {
    static constexpr std::size_t kCount = 4;
    static constexpr std::string_view kShape = "[x, y, z, w]";
    static Vector4 From(const float* f) { return {f[0], f[1], f[2], f[3]}; }
    static std::vector<float> To(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct FloatLayout<Quaternion> {
    static constexpr std::size_t kCount = 4;
    static constexpr std::string_view kShape = "[x, y, z, w]";
    static Quaternion From(const float* f) { return {f[0], f[1], f[2], f[3]}; }
    static std::vector<float> To(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
};
template <>
struct FloatLayout<Rect> {
    static constexpr std::size_t kCount = 4;
    static constexpr std::string_view kShape = "[x, y, width, height]";
    static Rect From(const float* f) { return {f[0], f[1], f[2], f[3]}; }
    static std::vector<float> To(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
};

template <class T>
struct FloatArrayCodec {
    using Stored = std::vector<float>;
    static void Read(const DataValue& value, T& out, ReadContext& ctx) {
        float f[FloatLayout<T>::kCount];
        if (ReadFloats(value, f, FloatLayout<T>::kCount, FloatLayout<T>::kShape, ctx)) out = FloatLayout<T>::From(f);
    }
    static Stored Store(const T& value) { return FloatLayout<T>::To(value); }
};

}  // namespace engine::loader::detail

namespace engine::serial {

template <>
struct FieldCodec<engine::Vector2> : ::engine::loader::detail::FloatArrayCodec<engine::Vector2> {};
template <>
struct FieldCodec<engine::Vector3> : ::engine::loader::detail::FloatArrayCodec<engine::Vector3> {};
template <>
struct FieldCodec<engine::Vector4> : ::engine::loader::detail::FloatArrayCodec<engine::Vector4> {};
template <>
struct FieldCodec<engine::Quaternion> : ::engine::loader::detail::FloatArrayCodec<engine::Quaternion> {};
template <>
struct FieldCodec<engine::Rect> : ::engine::loader::detail::FloatArrayCodec<engine::Rect> {};

template <>
struct FieldCodec<engine::Color> {
    using Stored = std::vector<float>;
    static void Read(const DataValue& value, engine::Color& out, ReadContext& ctx) {
        ::engine::loader::detail::ReadColor(value, out, ctx);
    }
    static Stored Store(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<engine::CallbackList> {
    static void Read(const DataValue& value, engine::CallbackList& out, ReadContext& ctx);
};

// Weak handles: scene objects, components and assets.
template <class T>
struct FieldCodec<engine::Ref<T>> {
    static void Read(const DataValue& value, engine::Ref<T>& out, ReadContext& ctx) {
        namespace d = ::engine::loader::detail;
        ::engine::loader::Resolver* resolver = nullptr;
        if constexpr (std::is_base_of_v<engine::Asset, T>) {
            T* asset = nullptr;
            if (!d::ReadAsset<T>(value, ctx, asset)) return;
            out = engine::Ref<T>(asset);
        } else {
            static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T> ||
                              (std::is_polymorphic_v<T> && !std::is_base_of_v<engine::Object, T>),
                          "Ref fields of design data point at a GameObject, a component (or an interface "
                          "of one) or an asset");
            constexpr bool isObject = std::is_same_v<T, engine::GameObject>;
            d::ObjectTarget target = d::ReadObjectTarget(value, ctx, !isObject, isObject);
            resolver = d::ResolverOf(ctx);
            if (target.kind == d::ObjectTarget::Kind::Error || !resolver) return;
            if (target.kind == d::ObjectTarget::Kind::None) {
                out.Reset();
                return;
            }
            T* found = nullptr;
            if constexpr (isObject) {
                found = target.kind == d::ObjectTarget::Kind::Template ? target.templateRoot : target.node->object;
            } else if constexpr (std::is_same_v<T, engine::Transform>) {
                if (!target.component.empty() && target.component != "Transform") {
                    ctx.Error("expected a Transform, got component type \"" + target.component + "\"");
                    return;
                }
                found = target.node->object ? &target.node->object->transform() : nullptr;
            } else {
                engine::Component* c = d::PickComponent(
                    target, [](engine::Component* x) { return dynamic_cast<T*>(x) != nullptr; }, d::DisplayName<T>(),
                    ctx);
                if (!c) return;
                found = dynamic_cast<T*>(c);
            }
            if (resolver->Checking()) {
                resolver->NoteReference(ctx.Path());
            } else {
                out = engine::Ref<T>(found);
            }
        }
    }
};

// Plain pointers to assets (assets live for the whole run).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<engine::Asset, T>>> {
    static void Read(const DataValue& value, T*& out, ReadContext& ctx) {
        namespace d = ::engine::loader::detail;
        T* asset = nullptr;
        if (!d::ReadAsset<T>(value, ctx, asset)) return;
        out = asset;
    }
};

// Records of a registered polymorphic family, chosen by their "type".
template <class B>
struct FieldCodec<std::unique_ptr<B>, std::enable_if_t<std::is_polymorphic_v<B>>> {
    static_assert(std::has_virtual_destructor_v<B>, "a polymorphic record base needs a virtual destructor");
    static void Read(const DataValue& value, std::unique_ptr<B>& out, ReadContext& ctx) {
        namespace d = ::engine::loader::detail;
        bool none = false;
        ::engine::loader::RecordPtr p =
            d::ReadPolymorphic(value, std::type_index(typeid(B)), d::DisplayName<B>(), ctx, none);
        if (none) {
            out.reset();
        } else if (p) {
            out.reset(static_cast<B*>(p.release()));
        }
    }
};

}  // namespace engine::serial

namespace engine::loader {

// Reads the members of `value` into the described fields of obj (members named in `extra` are
// skipped silently, any other member without a field is an unknown field). Not-described
// types have no fields. Errors go to ctx at its current path.
template <class T>
void ReadFields(const serial::DataValue& value, T& obj, serial::ReadContext& ctx,
                std::initializer_list<std::string_view> extra) {
    if (!value.IsObject()) {
        ctx.TypeError("object", value);
        return;
    }
    if constexpr (serial::DescribedRecord<T>) {
        serial::ForEachField(obj, [&](const char* name, auto& member) {
            serial::DataValue found = value.Find(name);
            if (!found) return;
            serial::ReadContext::Scope scope(ctx, name);
            serial::ReadValue(found, member, ctx);
        });
    }
    for (std::size_t i = 0; i < value.MemberCount(); ++i) {
        std::string_view name = value.MemberName(i);
        bool known = false;
        for (std::string_view e : extra) known = known || e == name;
        if constexpr (serial::DescribedRecord<T>) {
            for (std::string_view field : serial::FieldNames<T>()) known = known || field == name;
        }
        if (known) continue;
        serial::ReadContext::Scope scope(ctx, name);
        ctx.Error("unknown field");
    }
}

// Points every reference held by `value` (Ref fields, callback targets, inside vectors,
// described records and registered polymorphic records) that targets the copied tree at the
// copy. Other fields are left alone.
template <class V>
void RemapValue(V& value, const ObjectMapper& map);

namespace detail {
// `base` points at the Base subobject of a record whose dynamic type is `dynamicType`.
void RemapPolymorphic(std::type_index baseType, std::type_index dynamicType, void* base, const ObjectMapper& map);
template <class>
struct IsUniquePtr : std::false_type {};
template <class B>
struct IsUniquePtr<std::unique_ptr<B>> : std::true_type {
    using Element = B;
};
template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

template <class V>
void RemapValue(V& value, const ObjectMapper& map) {
    if constexpr (detail::IsRef<V>::value) {
        using T = typename detail::IsRef<V>::Target;
        if constexpr (!std::is_base_of_v<Asset, T>) {
            if (T* target = value.Get()) {
                Object* original = nullptr;
                if constexpr (std::is_base_of_v<Object, T>) {
                    original = static_cast<Object*>(target);
                } else {
                    original = dynamic_cast<Object*>(target);
                }
                Object* mapped = map(original);
                if (mapped != original) value = Ref<T>(dynamic_cast<T*>(mapped));
            }
        }
    } else if constexpr (std::is_same_v<V, CallbackList>) {
        for (CallbackList::Entry& e : value.Entries()) RemapValue(e.target, map);
    } else if constexpr (serial::SerialVector<V>) {
        for (auto& element : value) RemapValue(element, map);
    } else if constexpr (detail::IsUniquePtr<V>::value) {
        using B = typename detail::IsUniquePtr<V>::Element;
        if (!value) return;
        if constexpr (std::is_polymorphic_v<B>) {
            B& record = *value;
            detail::RemapPolymorphic(std::type_index(typeid(B)), std::type_index(typeid(record)),
                                     static_cast<void*>(&record), map);
        } else if constexpr (serial::DescribedRecord<B>) {
            RemapValue(*value, map);
        }
    } else if constexpr (serial::DescribedRecord<V>) {
        serial::ForEachField(value, [&](const char*, auto& member) { RemapValue(member, map); });
    }
}

}  // namespace engine::loader
