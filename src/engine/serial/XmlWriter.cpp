#include "engine/serial/XmlWriter.h"

#include "engine/serial/SerialText.h"
#include "engine/serial/XmlFormat.h"

#include <pugixml.hpp>

#include <cmath>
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

class StringSink final : public pugi::xml_writer {
public:
    explicit StringSink(std::string& out) : out(out) {}
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }

private:
    std::string& out;
};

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

struct XmlWriter::State {
    struct Frame {
        pugi::xml_node node;
        bool isArray = false;
        std::string itemName;
    };
    pugi::xml_document document;
    std::vector<Frame> open;
    std::string pendingName;

    // The element for the next value: the root, a list item, or the pending field.
    pugi::xml_node NewElement(std::string_view rootName) {
        std::string name;
        pugi::xml_node parent;
        if (open.empty()) {
            parent = document;
            name = rootName;
        } else {
            parent = open.back().node;
            name = open.back().isArray ? open.back().itemName : pendingName;
        }
        return parent.append_child(name.c_str());
    }

    void Scalar(std::string_view fallbackRoot, std::string_view text) {
        pugi::xml_node node = NewElement(fallbackRoot);
        std::string value(text);
        node.text().set(value.c_str());
    }
};

XmlWriter::XmlWriter() : state(std::make_unique<State>()) {}
XmlWriter::~XmlWriter() = default;

void XmlWriter::BeginRecord(std::string_view className) {
    pugi::xml_node node = state->NewElement(XmlElementName(className));
    state->open.push_back({node, false, {}});
}

void XmlWriter::EndRecord() {
    if (!state->open.empty()) state->open.pop_back();
}

void XmlWriter::Field(std::string_view name) { state->pendingName = name; }

void XmlWriter::BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t) {
    std::string itemName = ItemName(elementKind, elementClass);
    pugi::xml_node node = state->NewElement("ArrayOf" + itemName);
    state->open.push_back({node, true, std::move(itemName)});
}

void XmlWriter::EndArray() {
    if (!state->open.empty()) state->open.pop_back();
}

void XmlWriter::Bool(bool value) { state->Scalar("boolean", value ? "true" : "false"); }

void XmlWriter::Int32(std::int32_t value) {
    std::string text;
    detail::AppendInt(text, value);
    state->Scalar("int", text);
}

void XmlWriter::Int64(std::int64_t value) {
    std::string text;
    detail::AppendInt(text, value);
    state->Scalar("long", text);
}

void XmlWriter::Float(float value) {
    std::string text;
    AppendFloating(text, value);
    state->Scalar("float", text);
}

void XmlWriter::Double(double value) {
    std::string text;
    AppendFloating(text, value);
    state->Scalar("double", text);
}

void XmlWriter::String(std::string_view value) {
    std::string text;
    detail::AppendValidUtf8(text, value);
    state->Scalar("string", text);
}

std::string XmlWriter::Take() {
    pugi::xml_node declaration = state->document.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    std::string out;
    StringSink sink(out);
    state->document.save(sink, "  ", pugi::format_indent, pugi::encoding_utf8);
    state->document.reset();
    state->open.clear();
    return out;
}

}  // namespace engine::serial
