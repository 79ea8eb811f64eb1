#include "engine/serial/XmlWriter.h"

#include "engine/serial/SerialText.h"
#include "engine/serial/XmlFormat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::serial {

namespace {

std::string ItemName(ValueKind kind, std::string_view elementClass) {
    switch (kind) {
        case ValueKind::Bool: return "boolean";
        case ValueKind::Int32: return "int";
        case ValueKind::Int64: return "long";
        case ValueKind::Float: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Record: return XmlElementName(elementClass);
    }
    return "item";
}

// Element text as the XML reader expects it: markup characters and C0 controls other than tab,
// line feed and carriage return as references (two-digit decimal for the controls). A NUL ends
// the text, which XML cannot carry.
// The length of each byte escaped: markup and control characters become references, the
// rest stays.
constexpr std::array<std::uint8_t, 256> kEscapedLength = [] {
    std::array<std::uint8_t, 256> lengths{};
    for (auto& length : lengths) length = 1;
    for (int c = 1; c < 32; ++c) {
        if (c != '\t' && c != '\n' && c != '\r') lengths[static_cast<std::size_t>(c)] = 5;  // &#NN;
    }
    lengths['&'] = 5;
    lengths['<'] = 4;
    lengths['>'] = 4;
    return lengths;
}();

// Escaped markup in a text (a record inside a room's save) has a reference every few bytes, so
// the escaped length is counted first and the text written straight into place.
void AppendEscaped(std::string& out, std::string_view text) {
    // A NUL cannot be written in XML: the text ends there.
    text = text.substr(0, text.find('\0'));
    std::size_t length = 0;
    for (char c : text) length += kEscapedLength[static_cast<unsigned char>(c)];
    if (length == text.size()) {
        out.append(text);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* o = out.data() + start;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (kEscapedLength[c] == 1) {
            *o++ = ch;
            continue;
        }
        const char* reference = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        if (reference) {
            const std::size_t size = kEscapedLength[c];
            std::memcpy(o, reference, size);
            o += size;
        } else {
            const char digits[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
            std::memcpy(o, digits, sizeof digits);
            o += sizeof digits;
        }
    }
}

template <class T>
void AppendFloating(std::string& out, T value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else {
        detail::AppendShortest(out, value);
    }
}

}  // namespace

// The text is written as the values arrive: an element's start tag stays open (no ">" yet) until
// its first child, so an element without children can close as "<name />".
struct XmlWriter::State {
    struct Frame {
        std::string name;
        bool isArray = false;
        bool hasChildren = false;
        std::string itemName;
    };
    std::string out;
    std::vector<Frame> open;
    std::size_t depth = 0;  // frames in use; the vector keeps the others' buffers
    std::string_view pendingName;
    std::string scratch;

    State() { Reset(); }

    void Reset() {
        out.assign("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
        depth = 0;
    }

    // The name of the next value's element: the root's own, a list item's, or the pending field's.
    std::string_view NextName(std::string_view rootName) const {
        if (depth == 0) return rootName;
        const Frame& parent = open[depth - 1];
        return parent.isArray ? std::string_view(parent.itemName) : pendingName;
    }

    // Writes the indentation and "<name", closing the parent's start tag first.
    void StartTag(std::string_view name) {
        if (depth > 0 && !open[depth - 1].hasChildren) {
            open[depth - 1].hasChildren = true;
            out += ">\n";
        }
        out.append(2 * depth, ' ');
        out += '<';
        out += name;
    }

    // Opens a record's or a list's element; `rootName` names it only at the root.
    Frame& Push(std::string_view rootName, bool isArray) {
        // Grow first: the name may be a view of the parent frame's item name.
        if (depth == open.size()) open.emplace_back();
        const std::string_view name = NextName(rootName);
        StartTag(name);
        Frame& frame = open[depth++];
        frame.name.assign(name);
        frame.isArray = isArray;
        frame.hasChildren = false;
        return frame;
    }

    void Pop() {
        if (depth == 0) return;
        const Frame& frame = open[--depth];
        if (!frame.hasChildren) {
            out += " />\n";
            return;
        }
        out.append(2 * depth, ' ');
        out += "</";
        out += frame.name;
        out += ">\n";
    }

    void Scalar(std::string_view fallbackRoot, std::string_view text) {
        const std::string_view name = NextName(fallbackRoot);
        StartTag(name);
        out += '>';
        AppendEscaped(out, text);
        out += "</";
        out += name;
        out += ">\n";
    }
};

XmlWriter::XmlWriter() : state(std::make_unique<State>()) {}
XmlWriter::~XmlWriter() = default;

void XmlWriter::BeginRecord(std::string_view className) {
    state->Push(state->depth == 0 ? XmlElementName(className) : std::string(), false);
}

void XmlWriter::EndRecord() { state->Pop(); }

void XmlWriter::Field(std::string_view name) { state->pendingName = name; }

void XmlWriter::BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t) {
    std::string itemName = ItemName(elementKind, elementClass);
    state->Push(state->depth == 0 ? "ArrayOf" + itemName : std::string(), true).itemName = std::move(itemName);
}

void XmlWriter::EndArray() { state->Pop(); }

void XmlWriter::Bool(bool value) { state->Scalar("boolean", value ? "true" : "false"); }

void XmlWriter::Int32(std::int32_t value) {
    state->scratch.clear();
    detail::AppendInt(state->scratch, value);
    state->Scalar("int", state->scratch);
}

void XmlWriter::Int64(std::int64_t value) {
    state->scratch.clear();
    detail::AppendInt(state->scratch, value);
    state->Scalar("long", state->scratch);
}

void XmlWriter::Float(float value) {
    state->scratch.clear();
    AppendFloating(state->scratch, value);
    state->Scalar("float", state->scratch);
}

void XmlWriter::Double(double value) {
    state->scratch.clear();
    AppendFloating(state->scratch, value);
    state->Scalar("double", state->scratch);
}

void XmlWriter::String(std::string_view value) {
    state->scratch.clear();
    detail::AppendValidUtf8(state->scratch, value);
    state->Scalar("string", state->scratch);
}

std::string XmlWriter::Take() {
    while (state->depth > 0) state->Pop();
    std::string text = std::move(state->out);
    state->Reset();
    return text;
}

}  // namespace engine::serial
