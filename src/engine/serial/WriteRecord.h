/*
 * Walks a C++ value and reports it to a format writer as a stream of calls, with each branch
 * chosen at compile time from the type. Records and vectors recurse into their members and
 * elements between a begin and an end call, and a scalar ends the recursion with a single call. A
 * type with a codec is first turned into its stored form, which takes the same walk. An array's
 * element kind and class are worked out from the type alone.
 */
#pragma once

#include "engine/serial/Describe.h"
#include "engine/serial/FieldWriter.h"

#include <concepts>
#include <string>

namespace engine::serial {

template <class T>
concept CodecStores = requires(const T& value) {
    typename FieldCodec<T>::Stored;
    { FieldCodec<T>::Store(value) } -> std::convertible_to<typename FieldCodec<T>::Stored>;
};

namespace detail {

template <class E>
constexpr ValueKind ElementKind() {
    // Codecs come first here, in ElementClass and in WriteValue, so a codec wins over the built-in
    // handling of its type. The three must agree, or an array would announce a kind other than the
    // one written. A Stored type that leads back to E would never end.
    if constexpr (CodecStores<E>) {
        return ElementKind<typename FieldCodec<E>::Stored>();
    } else if constexpr (SerialBool<E>) {
        return ValueKind::Bool;
    } else if constexpr (SerialInt32<E> || SerialEnum<E>) {
        return ValueKind::Int32;
    } else if constexpr (SerialInt64<E>) {
        return ValueKind::Int64;
    } else if constexpr (SerialFloat<E>) {
        return ValueKind::Float;
    } else if constexpr (SerialDouble<E>) {
        return ValueKind::Double;
    } else if constexpr (SerialString<E>) {
        return ValueKind::String;
    } else if constexpr (DescribedRecord<E>) {
        return ValueKind::Record;
    } else {
        static_assert(AlwaysFalse<E>,
                      "unsupported array element: arrays hold scalars, texts or records "
                      "(specialise engine::serial::FieldCodec for other types)");
        return ValueKind::Record;
    }
}

template <class E>
std::string_view ElementClass() {
    if constexpr (CodecStores<E>) {
        return ElementClass<typename FieldCodec<E>::Stored>();
    } else if constexpr (DescribedRecord<E>) {
        return RecordName<E>();
    } else {
        return {};
    }
}

}  // namespace detail

// Writes one value of any supported field type (see Describe.h) to a format writer.
template <class V>
void WriteValue(FieldWriter& writer, const V& value) {
    if constexpr (CodecStores<V>) {
        // The cast makes the recursion see exactly Stored even if Store returns something merely
        // convertible; a temporary made here lives until the call is over.
        WriteValue(writer, static_cast<const typename FieldCodec<V>::Stored&>(FieldCodec<V>::Store(value)));
    } else if constexpr (SerialBool<V>) {
        writer.Bool(value);
    } else if constexpr (SerialInt32<V>) {
        writer.Int32(static_cast<std::int32_t>(value));
    } else if constexpr (SerialEnum<V>) {
        writer.Int32(static_cast<std::int32_t>(value));
    } else if constexpr (SerialInt64<V>) {
        writer.Int64(static_cast<std::int64_t>(value));
    } else if constexpr (SerialFloat<V>) {
        writer.Float(value);
    } else if constexpr (SerialDouble<V>) {
        writer.Double(value);
    } else if constexpr (SerialString<V>) {
        writer.String(value);
    } else if constexpr (SerialVector<V>) {
        using E = typename detail::IsVector<V>::Element;
        // Kind, class and size go out before the elements, so an empty vector still tells the
        // writer its element type.
        writer.BeginArray(detail::ElementKind<E>(), detail::ElementClass<E>(), value.size());
        for (const auto& element : value) {
            // std::vector<bool> may keep packed bits with no bool object to refer to, so the
            // element is converted by value.
            if constexpr (std::is_same_v<E, bool>) {
                writer.Bool(static_cast<bool>(element));
            } else {
                WriteValue(writer, static_cast<const E&>(element));
            }
        }
        writer.EndArray();
    } else if constexpr (DescribedRecord<V>) {
        writer.BeginRecord(RecordName<V>());
        ForEachField(value, [&](const char* name, const auto& member) {
            // The name must come right before its value: XmlWriter holds just one pending name,
            // and a nested record's fields replace it.
            writer.Field(name);
            WriteValue(writer, member);
        });
        writer.EndRecord();
    } else {
        static_assert(detail::AlwaysFalse<V>, "unsupported field type: specialise engine::serial::FieldCodec for it");
    }
}

}  // namespace engine::serial
