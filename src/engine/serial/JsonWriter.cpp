/*
 * Builds JSON text by appending to one string as the calls arrive; nothing is buffered or
 * revisited. Commas depend on two pieces of state: a stack with one flag per open record or array,
 * saying whether nothing has been written in it yet, and a mark that a member name has just been
 * written. Begin and End calls must therefore pair up, and a Field call must be followed by
 * exactly one value.
 */
#include "engine/serial/JsonWriter.h"

#include "engine/serial/SerialText.h"

#include <cmath>

namespace engine::serial {

namespace {

// The escape of a character that JSON text cannot hold as it is; null for the others.
const char* EscapeOf(unsigned char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return nullptr;
    }
}

// Used for names and values alike. Ill-formed UTF-8 is repaired in a copy first, so a plain ASCII
// text is read in place.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string valid;
    std::string_view source = text;
    // Only a text with non-ASCII bytes can be ill-formed UTF-8.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            valid.reserve(text.size());
            detail::AppendValidUtf8(valid, text);
            source = valid;
            break;
        }
    }
    out += '"';
    // Plain runs are appended whole.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto c = static_cast<unsigned char>(source[i]);
        // Bytes of multi-byte characters are 0x80 or more, so they stay in the run and are written
        // unescaped.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(source.substr(runStart, i - runStart));
        runStart = i + 1;
        if (const char* escape = EscapeOf(c)) {
            out += escape;
        } else {
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        }
    }
    out.append(source.substr(runStart));
    out += '"';
}

}  // namespace

// Writes the comma a value needs. Right after a member name none is due, since Field has already
// written it before the name.
void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    // No open scope means this is the root value.
    if (firstInScope.empty()) return;
    if (!firstInScope.back()) out += ',';
    firstInScope.back() = false;
}

void JsonWriter::BeginRecord(std::string_view) {
    BeforeValue();
    out += '{';
    firstInScope.push_back(true);
}

void JsonWriter::EndRecord() {
    out += '}';
    if (!firstInScope.empty()) firstInScope.pop_back();
}

// Marks the scope as used here, because the value that follows skips that step in BeforeValue.
void JsonWriter::Field(std::string_view name) {
    if (!firstInScope.empty()) {
        if (!firstInScope.back()) out += ',';
        firstInScope.back() = false;
    }
    AppendQuoted(out, name);
    out += ':';
    afterKey = true;
}

void JsonWriter::BeginArray(ValueKind, std::string_view, std::size_t) {
    BeforeValue();
    out += '[';
    firstInScope.push_back(true);
}

void JsonWriter::EndArray() {
    out += ']';
    if (!firstInScope.empty()) firstInScope.pop_back();
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void JsonWriter::Int32(std::int32_t value) {
    BeforeValue();
    detail::AppendInt(out, value);
}

void JsonWriter::Int64(std::int64_t value) {
    BeforeValue();
    detail::AppendInt(out, value);
}

namespace {

template <class T>
void AppendNumber(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += '0';
    } else if (value == 0 && std::signbit(value)) {
        out += "-0.0";  // "-0" would read back as the integer 0
    } else {
        detail::AppendShortest(out, value);
    }
}

}  // namespace

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendNumber(out, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendNumber(out, value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(out, value);
}

}  // namespace engine::serial
