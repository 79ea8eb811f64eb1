#pragma once

#include "engine/serial/DataValue.h"
#include "engine/serial/Describe.h"
#include "engine/serial/ReadContext.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace engine::serial {

template <class T>
concept CodecReads = requires(const DataValue& value, T& out, ReadContext& ctx) {
    FieldCodec<T>::Read(value, out, ctx);
};

template <class T>
concept CodecLoads = requires(T& out) {
    typename FieldCodec<T>::Stored;
    FieldCodec<T>::Load(std::declval<typename FieldCodec<T>::Stored&&>(), out);
};

namespace detail {

// "Calm (0), Angry (2)": the names a described enum accepts, with their numbers.
template <class E>
std::string EnumChoices() {
    std::string out;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!out.empty()) out += ", ";
        out += std::string(d.name) + " (" + std::to_string(static_cast<long long>(d.value)) + ")";
    });
    return out;
}

template <class S>
bool ReadScalar(const DataValue& value, S& out, ReadContext& ctx, std::string_view expected) {
    ReadStatus status = value.Get(out);
    if (status == ReadStatus::Ok) return true;
    if (status == ReadStatus::OutOfRange) {
        ctx.Error(std::string(expected) + " out of range: " + value.Describe());
    } else {
        ctx.TypeError(expected, value);
    }
    return false;
}

// A described enum reads from its number or its name, and only values it names are accepted:
// any other number would pass every switch over it unnoticed.
template <class E>
void ReadDescribedEnum(const DataValue& value, E& out, ReadContext& ctx) {
    std::int32_t number = 0;
    if (value.Get(number) == ReadStatus::Ok) {
        bool named = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (static_cast<std::int32_t>(d.value) == number) {
                out = d.value;
                named = true;
            }
        });
        if (!named) ctx.Error("expected one of " + EnumChoices<E>() + ", got " + value.Describe());
        return;
    }
    const DataKind kind = value.Kind();
    if (kind == DataKind::String || kind == DataKind::Text) {
        const std::string_view text = value.AsString();
        bool named = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (!named && text == d.name) {
                out = d.value;
                named = true;
            }
        });
        if (named) return;
    }
    ctx.Error("expected one of " + EnumChoices<E>() + ", got " + value.Describe());
}

}  // namespace detail

// Reads one value of any supported field type (see Describe.h) from a document node into
// `out`, reporting problems to ctx at its current path. Records: members found are read into
// their fields, missing ones leave the field alone, unknown ones are reported when
// ctx.reportUnknownFields is set. A value with a problem leaves its field unchanged.
template <class V>
void ReadValue(const DataValue& value, V& out, ReadContext& ctx) {
    if constexpr (CodecReads<V>) {
        FieldCodec<V>::Read(value, out, ctx);
    } else if constexpr (CodecLoads<V>) {
        typename FieldCodec<V>::Stored stored{};
        std::size_t before = ctx.ErrorCount();
        ReadValue(value, stored, ctx);
        if (ctx.ErrorCount() == before) FieldCodec<V>::Load(std::move(stored), out);
    } else {
        if (ctx.nullKeepsField && value.IsNull()) return;
        if constexpr (SerialBool<V>) {
            detail::ReadScalar(value, out, ctx, "bool");
        } else if constexpr (SerialEnum<V> && boost::describe::has_describe_enumerators<V>::value) {
            detail::ReadDescribedEnum(value, out, ctx);
        } else if constexpr (SerialInt32<V> || SerialEnum<V>) {
            std::int32_t wide = 0;
            if (!detail::ReadScalar(value, wide, ctx, "int")) return;
            if constexpr (SerialInt32<V> && sizeof(V) < sizeof(std::int32_t)) {
                if (wide < std::numeric_limits<V>::min() || wide > std::numeric_limits<V>::max()) {
                    ctx.Error("int out of range: " + value.Describe());
                    return;
                }
            }
            out = static_cast<V>(wide);
        } else if constexpr (SerialInt64<V>) {
            std::int64_t wide = 0;
            if (detail::ReadScalar(value, wide, ctx, "int")) out = static_cast<V>(wide);
        } else if constexpr (SerialFloat<V> || SerialDouble<V>) {
            detail::ReadScalar(value, out, ctx, "number");
        } else if constexpr (SerialString<V>) {
            detail::ReadScalar(value, out, ctx, "string");
        } else if constexpr (SerialVector<V>) {
            using E = typename detail::IsVector<V>::Element;
            if (!value.IsArray()) {
                ctx.TypeError("array", value);
                return;
            }
            std::size_t before = ctx.ErrorCount();
            V result;
            result.reserve(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                E element{};
                {
                    ReadContext::Scope scope(ctx, i);
                    ReadValue(value.At(i), element, ctx);
                }
                result.push_back(std::move(element));
            }
            if (ctx.ErrorCount() == before) out = std::move(result);
        } else if constexpr (DescribedRecord<V>) {
            if (!value.IsObject()) {
                ctx.TypeError("object", value);
                return;
            }
            // Members usually come in field order, so the next member is tried first. Taking it
            // is the same as searching while every earlier member was an earlier field's (field
            // names differ); after the first member out of order, each field searches.
            std::size_t next = 0;
            bool inOrder = true;
            ForEachField(out, [&](const char* name, auto& member) {
                DataValue found;
                if (inOrder && next < value.MemberCount() && value.MemberName(next) == name) {
                    found = value.MemberValue(next++);
                } else {
                    found = value.Find(name);
                    if (found) inOrder = false;
                }
                if (!found) return;
                ReadContext::Scope scope(ctx, name);
                ReadValue(found, member, ctx);
            });
            if (ctx.reportUnknownFields) {
                const auto& names = FieldNames<V>();
                for (std::size_t i = 0; i < value.MemberCount(); ++i) {
                    std::string_view name = value.MemberName(i);
                    bool known = false;
                    for (std::string_view field : names) known = known || field == name;
                    if (known || ctx.IsExtraMember(name)) continue;
                    ReadContext::Scope scope(ctx, name);
                    ctx.Error("unknown field");
                }
            }
        } else {
            static_assert(detail::AlwaysFalse<V>,
                          "unsupported field type: specialise engine::serial::FieldCodec for it");
        }
    }
}

// Reads a described record from a document node; true when no problem was found. This is the
// one reader behind design data and the save formats.
template <class T>
bool ReadRecord(const DataValue& value, T& record, ReadContext& ctx) {
    static_assert(DescribedRecord<T>, "ReadRecord needs a described record");
    std::size_t before = ctx.ErrorCount();
    ReadValue(value, record, ctx);
    return ctx.ErrorCount() == before;
}

}  // namespace engine::serial

namespace engine::serial::detail {

// The save formats' reading rule: unknown members are ignored, missing ones and nulls keep the
// record's values, and the target changes only when the whole read succeeded.
template <class T>
bool ReadLenient(const DataValue& root, T& out, std::string& error) {
    if (!root || root.IsNull()) {
        error = "no value";
        return false;
    }
    ReadContext ctx;
    ctx.reportUnknownFields = false;
    ctx.nullKeepsField = true;
    T copy = out;
    ReadValue(root, copy, ctx);
    if (ctx.HasErrors()) {
        error = ctx.Summary();
        return false;
    }
    out = std::move(copy);
    return true;
}

}  // namespace engine::serial::detail
