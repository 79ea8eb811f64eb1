// XML records in the browser build: Debian has no pugixml sources to compile for wasm, so the
// XML reader and writer say once that they are missing and refuse. JSON and binary records work.
#include "engine/Log.h"
#include "engine/serial/XmlFormat.h"
#include "engine/serial/XmlWriter.h"

namespace engine::serial {
namespace {

constexpr const char* kMissing = "XML save records are not available in the web build yet";

// The flag is shared by the writer's constructor and ParseXml, so whichever runs first logs the
// warning and later calls stay silent.
void SayMissingOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    Log::Warning(kMissing);
}

bool IsNameStart(char c) {
    // Bytes from 0x80 up pass, which keeps UTF-8 multi-byte letters whole; without the cast a
    // signed char would be negative and fail the test.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

struct XmlWriter::State {};

XmlWriter::XmlWriter() { SayMissingOnce(); }
XmlWriter::~XmlWriter() = default;
void XmlWriter::BeginRecord(std::string_view) {}
void XmlWriter::EndRecord() {}
void XmlWriter::Field(std::string_view) {}
void XmlWriter::BeginArray(ValueKind, std::string_view, std::size_t) {}
void XmlWriter::EndArray() {}
void XmlWriter::Bool(bool) {}
void XmlWriter::Int32(std::int32_t) {}
void XmlWriter::Int64(std::int64_t) {}
void XmlWriter::Float(float) {}
void XmlWriter::Double(double) {}
void XmlWriter::String(std::string_view) {}
// The result is empty whatever was written before, since the calls above discard their input.
std::string XmlWriter::Take() { return {}; }

// Keeps what follows the last dot and replaces unfit bytes: "game.3D+Box" becomes "3D+Box", then
// "3D_Box", then "_3D_Box".
std::string XmlElementName(std::string_view className) {
    const std::size_t dot = className.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? className : className.substr(dot + 1);
    std::string name;
    for (char c : last) name += IsNameChar(c) ? c : '_';
    // Inserting rather than replacing keeps a leading digit; an empty name, as from "game.",
    // becomes "_".
    if (name.empty() || !IsNameStart(name[0])) name.insert(name.begin(), '_');
    return name;
}

bool LooksLikeXml(std::string_view text) {
    // The byte order mark is not in the whitespace set below, so it would hide the '<'.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

DataDocument ParseXml(std::string_view, std::string& error) {
    SayMissingOnce();
    // Set on every call, even when the log stays silent.
    error = kMissing;
    return {};
}

}  // namespace engine::serial
