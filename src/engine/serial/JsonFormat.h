#pragma once

// JSON record text: one line, members in declaration order with base fields first, the
// shortest exact text for floats, non-finite floats as 0. Reading is lenient: members the
// record does not have are ignored, missing members (and nulls) keep the record's values.

#include "engine/serial/DataValue.h"
#include "engine/serial/JsonWriter.h"
#include "engine/serial/ParseMemo.h"
#include "engine/serial/ReadRecord.h"
#include "engine/serial/WriteRecord.h"

#include <string>
#include <string_view>

namespace engine::serial {

// A described record, or a std::vector of them (written as a JSON array).
template <class T>
std::string ToJson(const T& value) {
    JsonWriter writer;
    WriteValue(writer, value);
    return writer.Take();
}

// False with a reason in `error` for text that is not JSON or does not fit T; `out` is then
// unchanged.
template <class T>
bool FromJson(std::string_view text, T& out, std::string& error) {
    DataDocument scratch;
    const DataDocument& document = ParseMemo::Parse(&ParseJson, text, error, scratch);
    if (!document) return false;
    return detail::ReadLenient(document.Root(), out, error);
}

}  // namespace engine::serial
