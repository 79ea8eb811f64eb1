#pragma once
// What design data must write for a field, derived from the same C++ types the field readers
// (FieldCodecs.h) dispatch on, so the type reference and the schema cannot drift from what the
// loader accepts. ShapeOf<V>() mirrors ReadValue's and the codecs' order of choice:
//   math types, Color, CallbackList, Ref<T>, asset pointers, polymorphic records (the codecs),
//   then bool, ints, enums, floats, strings, lists and described records.
// Any other codec type is Custom: the reference names its C++ type and the schema accepts any
// value there (the reader still checks it).
//
// Shapes are built on first use, after registration: component and asset names come from the
// registered tables. FieldsOf<T>() also records each field's default, read off a default-made T.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/NumberText.h"
#include "engine/loader/FieldCodecs.h"
#include "engine/loader/Problem.h"
#include "engine/serial/Describe.h"

namespace engine::loader {

struct ValueShape;
struct FieldInfo;

struct EnumShape {
    std::string name;        // "VisState"
    std::string fullName;    // "Kelv.VisState", unique
    bool described = false;  // false: only numbers are known
    std::vector<std::pair<std::string, std::int64_t>> values;
};

struct RecordShape {
    std::string name;      // short name
    std::string fullName;  // unique
    std::vector<FieldInfo> fields;
};

struct ValueShape {
    enum class Kind {
        Bool,
        Int,
        Int64,
        Float,
        Double,
        String,
        Enum,
        List,
        Record,
        Floats,  // a fixed-size array of numbers (vectors, quaternions, rects)
        Color,
        ObjectRef,     // a scene object (or a template)
        ComponentRef,  // a component of a scene object
        AssetRef,      // an asset by name (media kinds also by file)
        Callbacks,
        Polymorphic,  // a record of a registered family chosen by "type"
        Custom,
    };
    Kind kind = Kind::Custom;
    std::string name;       // ComponentRef: component type; AssetRef: asset kind; Polymorphic: family
                            // base; Floats: the layout "[x, y, z]"; Custom: C++ type
    std::size_t count = 0;  // Floats
    bool byFile = false;    // AssetRef of a media kind
    bool sprite = false;    // AssetRef of Sprite (also {"sprite": file, "rect", "pivot"})
    const EnumShape* enumShape = nullptr;
    const RecordShape* record = nullptr;
    const ValueShape* element = nullptr;    // List
    std::type_index family = typeid(void);  // Polymorphic: the base type
};

struct FieldInfo {
    std::string name;
    const ValueShape* shape = nullptr;
    std::string defaultText;  // JSON of the default; empty when there is none to show
};

// "Kelv.ActionVarSet.SetVarMethod" -> "SetVarMethod".
std::string ShortName(std::string_view fullName);

template <class V>
const ValueShape& ShapeOf();

namespace detail {

template <class E>
const EnumShape& EnumShapeOf() {
    static const EnumShape shape = [] {
        EnumShape s;
        s.fullName = serial::RecordName<E>();
        s.name = ShortName(s.fullName);
        if constexpr (boost::describe::has_describe_enumerators<E>::value) {
            s.described = true;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
                [&](auto d) { s.values.emplace_back(d.name, static_cast<std::int64_t>(d.value)); });
        }
        return s;
    }();
    return shape;
}

template <class T>
std::vector<FieldInfo> FieldsOfValue(const T& probe);

template <class R>
const RecordShape& RecordShapeOf() {
    static const RecordShape shape = [] {
        RecordShape s;
        s.fullName = serial::RecordName<R>();
        s.name = ShortName(s.fullName);
        if constexpr (std::is_default_constructible_v<R>) {
            const R probe{};
            s.fields = FieldsOfValue(probe);
        }
        return s;
    }();
    return shape;
}

template <class>
struct IsFloatLayout : std::false_type {};
template <>
struct IsFloatLayout<Vector2> : std::true_type {};
template <>
struct IsFloatLayout<Vector3> : std::true_type {};
template <>
struct IsFloatLayout<Vector4> : std::true_type {};
template <>
struct IsFloatLayout<Quaternion> : std::true_type {};
template <>
struct IsFloatLayout<Rect> : std::true_type {};

// The target of a Ref<T> or an asset pointer T*.
template <class V>
struct ReferenceTarget {
    using Type = void;
};
template <class T>
struct ReferenceTarget<Ref<T>> {
    using Type = T;
};
template <class T>
requires std::is_base_of_v<Asset, T>
struct ReferenceTarget<T*> {
    using Type = T;
};

template <class V>
struct PolymorphicSlot : std::false_type {};
template <class B>
requires std::is_polymorphic_v<B>
struct PolymorphicSlot<std::unique_ptr<B>> : std::true_type {
    using Base = B;
};

template <class V>
ValueShape MakeShape() {
    using namespace serial;
    ValueShape s;
    using K = ValueShape::Kind;
    if constexpr (IsFloatLayout<V>::value) {
        s.kind = K::Floats;
        s.count = FloatLayout<V>::kCount;
        s.name = std::string(FloatLayout<V>::kShape);
    } else if constexpr (std::is_same_v<V, Color>) {
        s.kind = K::Color;
    } else if constexpr (std::is_same_v<V, CallbackList>) {
        s.kind = K::Callbacks;
    } else if constexpr (!std::is_void_v<typename ReferenceTarget<V>::Type>) {
        using T = typename ReferenceTarget<V>::Type;
        if constexpr (std::is_base_of_v<Asset, T>) {
            s.kind = K::AssetRef;
            s.name = std::string(DisplayName<T>());
            s.byFile = FileKindOf<T>().has_value();
            s.sprite = FileKindOf<T>() == FileKind::Sprite;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            s.kind = K::ObjectRef;
        } else {
            s.kind = K::ComponentRef;
            s.name = std::string(DisplayName<T>());
        }
    } else if constexpr (PolymorphicSlot<V>::value) {
        using B = typename PolymorphicSlot<V>::Base;
        s.kind = K::Polymorphic;
        s.name = std::string(DisplayName<B>());
        s.family = std::type_index(typeid(B));
    } else if constexpr (CodecReads<V> || CodecLoads<V>) {
        s.kind = K::Custom;
        s.name = ShortName(RecordName<V>());
    } else if constexpr (SerialBool<V>) {
        s.kind = K::Bool;
    } else if constexpr (SerialEnum<V>) {
        s.kind = K::Enum;
        s.enumShape = &EnumShapeOf<V>();
    } else if constexpr (SerialInt32<V>) {
        s.kind = K::Int;
    } else if constexpr (SerialInt64<V>) {
        s.kind = K::Int64;
    } else if constexpr (SerialFloat<V>) {
        s.kind = K::Float;
    } else if constexpr (SerialDouble<V>) {
        s.kind = K::Double;
    } else if constexpr (SerialString<V>) {
        s.kind = K::String;
    } else if constexpr (SerialVector<V>) {
        s.kind = K::List;
        s.element = &ShapeOf<typename serial::detail::IsVector<V>::Element>();
    } else if constexpr (DescribedRecord<V>) {
        s.kind = K::Record;
        s.record = &RecordShapeOf<V>();
        s.name = s.record->name;
    } else {
        s.kind = K::Custom;
        s.name = ShortName(RecordName<V>());
    }
    return s;
}

// The default as JSON, for the kinds where one is worth showing.
template <class V>
std::string DefaultText(const V& value) {
    using namespace serial;
    if constexpr (IsFloatLayout<V>::value) {
        std::string out = "[";
        for (float f : FloatLayout<V>::To(value)) out += (out.size() > 1 ? ", " : "") + FormatFloatRoundTrip(f);
        return out + "]";
    } else if constexpr (std::is_same_v<V, Color>) {
        return "[" + FormatFloatRoundTrip(value.r) + ", " + FormatFloatRoundTrip(value.g) + ", " +
               FormatFloatRoundTrip(value.b) + ", " + FormatFloatRoundTrip(value.a) + "]";
    } else if constexpr (std::is_same_v<V, CallbackList>) {
        return "[]";
    } else if constexpr (!std::is_void_v<typename ReferenceTarget<V>::Type> || IsUniquePtr<V>::value) {
        return "null";
    } else if constexpr (CodecReads<V> || CodecLoads<V>) {
        return "";
    } else if constexpr (SerialBool<V>) {
        return value ? "true" : "false";
    } else if constexpr (SerialEnum<V>) {
        const auto number = static_cast<std::int64_t>(value);
        for (const auto& [name, n] : EnumShapeOf<V>().values) {
            if (n == number) return JsonQuoted(name);
        }
        return FormatInt(number);
    } else if constexpr (SerialInt32<V> || SerialInt64<V>) {
        return FormatInt(static_cast<std::int64_t>(value));
    } else if constexpr (SerialFloat<V>) {
        return FormatFloatRoundTrip(value);
    } else if constexpr (SerialDouble<V>) {
        return FormatDoubleRoundTrip(value);
    } else if constexpr (SerialString<V>) {
        return JsonQuoted(value);
    } else if constexpr (SerialVector<V>) {
        std::string out = "[";
        for (const auto& element : value) {
            std::string text = DefaultText(element);
            if (text.empty()) return "";
            out += (out.size() > 1 ? ", " : "") + text;
        }
        return out + "]";
    } else {
        return "";
    }
}

template <class T>
std::vector<FieldInfo> FieldsOfValue(const T& probe) {
    std::vector<FieldInfo> fields;
    if constexpr (serial::DescribedRecord<T>) {
        serial::ForEachField(probe, [&](const char* name, const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            fields.push_back({name, &ShapeOf<M>(), DefaultText(member)});
        });
    }
    return fields;
}

}  // namespace detail

template <class V>
const ValueShape& ShapeOf() {
    static const ValueShape shape = detail::MakeShape<V>();
    return shape;
}

// The described fields of T in reading order, with defaults (T default constructed).
template <class T>
std::vector<FieldInfo> FieldsOf() {
    const T probe{};
    return detail::FieldsOfValue(probe);
}

}  // namespace engine::loader
