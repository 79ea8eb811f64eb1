#include "engine/serial/JsonWriter.h"

#include "engine/serial/SerialText.h"

#include <cmath>

namespace engine::serial {

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string valid;
    valid.reserve(text.size());
    detail::AppendValidUtf8(valid, text);
    out += '"';
    for (char c : valid) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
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
