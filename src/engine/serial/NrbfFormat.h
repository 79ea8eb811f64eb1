#pragma once

// Binary record text: the record as an MS-NRBF object stream (layout in NrbfWriter.h), and that
// stream in Base64 (standard alphabet, padding). The reader takes any well-formed stream of the
// format's class, string, array, reference and null records, refuses anything malformed with a
// reason (never reading outside the input; counts, nesting and total size are capped), and
// gives a typed document: records as objects named by their class, generic lists as arrays.

#include "engine/Base64.h"
#include "engine/serial/DataValue.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/ParseMemo.h"
#include "engine/serial/ReadRecord.h"
#include "engine/serial/WriteRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

DataDocument ParseNrbf(std::span<const std::uint8_t> bytes, std::string& error);

// A described record, or a std::vector of them (the stream's root is then a generic list).
template <class T>
std::vector<std::uint8_t> ToBinary(const T& value, std::string libraryName = std::string(kNrbfDefaultLibrary)) {
    static_assert(DescribedRecord<T> || SerialVector<T>, "a stream's root is a record or a list");
    NrbfWriter writer(std::move(libraryName));
    WriteValue(writer, value);
    return writer.Take();
}

// The stream of a Base64 text: "not Base64" for text that does not decode.
DataDocument ParseNrbfBase64(std::string_view text, std::string& error);

namespace detail {
template <class T>
bool ReadNrbfRoot(const DataDocument& document, T& out, std::string& error) {
    if (!document) return false;
    DataValue root = document.Root();
    if constexpr (DescribedRecord<T>) {
        if (root.ClassName() != RecordName<T>()) {
            error = "the stream holds a '" + std::string(root.ClassName()) + "', not a '" + RecordName<T>() + "'";
            return false;
        }
    } else {
        if (root.Kind() != DataKind::Array) {
            error = "the stream holds a '" + std::string(root.ClassName()) + "', not a list";
            return false;
        }
    }
    return ReadLenient(root, out, error);
}
}  // namespace detail

// Fails for a malformed stream and for a stream whose root is another class than T (the
// Remember components of one object receive each other's records and must keep only their own).
template <class T>
bool FromBinary(std::span<const std::uint8_t> bytes, T& out, std::string& error) {
    static_assert(DescribedRecord<T> || SerialVector<T>, "a stream's root is a record or a list");
    return detail::ReadNrbfRoot(ParseNrbf(bytes, error), out, error);
}

template <class T>
std::string ToBinaryBase64(const T& value, std::string libraryName = std::string(kNrbfDefaultLibrary)) {
    static_assert(DescribedRecord<T> || SerialVector<T>, "a stream's root is a record or a list");
    NrbfWriter writer(std::move(libraryName));
    WriteValue(writer, value);
    std::string text;
    writer.AppendBase64(text);
    return text;
}

template <class T>
bool FromBinaryBase64(std::string_view text, T& out, std::string& error) {
    static_assert(DescribedRecord<T> || SerialVector<T>, "a stream's root is a record or a list");
    DataDocument scratch;
    return detail::ReadNrbfRoot(ParseMemo::Parse(&ParseNrbfBase64, text, error, scratch), out, error);
}

}  // namespace engine::serial
