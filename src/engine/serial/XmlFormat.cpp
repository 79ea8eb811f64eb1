/*
 * Reads XML text into an untyped document, trying the quick reader first and pugixml when that
 * gives none. On the full path pugixml builds its own tree, which a recursive walk passes to a
 * builder in document order, each key ahead of its value. Both paths get the same depth cap, so
 * neither accepts nesting that the other refuses. Two further helpers make element names from
 * class names and guess from the first characters whether a text is XML.
 */
#include "engine/serial/XmlFormat.h"

#include "engine/serial/DataTreeBuilder.h"
#include "engine/serial/SimpleXmlReader.h"

#include <pugixml.hpp>

namespace engine::serial {

namespace {

constexpr std::size_t kMaxDepth = 256;

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// A leaf's text: most leaves hold one piece of text, passed on as it is; only text split by
// comments or sections is joined.
bool ConvertLeaf(const pugi::xml_node& element, detail::DataTreeBuilder& builder) {
    pugi::xml_node first = element.first_child();
    while (first && !IsText(first)) first = first.next_sibling();
    // An element without any text becomes an empty text leaf, so its key still gets a value.
    if (!first) return builder.Text({});
    pugi::xml_node second = first.next_sibling();
    while (second && !IsText(second)) second = second.next_sibling();
    if (!second) return builder.Text(first.value());
    std::string text;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        if (IsText(child)) text += child.value();
    }
    return builder.Text(text);
}

bool Convert(const pugi::xml_node& element, detail::DataTreeBuilder& builder, std::size_t depth, bool isRoot) {
    if (depth > kMaxDepth) return false;
    pugi::xml_node child = element.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    // Without child elements an element is a leaf, except the root, which becomes an empty object.
    // Where there are child elements, the loop below passes over the text between them.
    if (!child && !isRoot) return ConvertLeaf(element, builder);
    if (!builder.BeginObject(element.name())) return false;
    for (; child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (!builder.Key(child.name()) || !Convert(child, builder, depth + 1, false)) return false;
    }
    return builder.End();
}

std::string LineAndColumn(std::string_view text, std::ptrdiff_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    std::size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(offset));
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string XmlElementName(std::string_view className) {
    std::size_t dot = className.rfind('.');
    std::string_view last = dot == std::string_view::npos ? className : className.substr(dot + 1);
    std::string name;
    // "Game.Player Data" keeps "Player Data" and becomes "Player_Data". A part such as "2D" has
    // valid characters but a bad start, so it becomes "_2D"; an empty one becomes "_".
    for (char c : last) name += IsNameChar(c) ? c : '_';
    if (name.empty() || !IsNameStart(name[0])) name.insert(name.begin(), '_');
    return name;
}

bool LooksLikeXml(std::string_view text) {
    // The mark goes first because it is not among the spaces skipped next and would hide the "<".
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

// The error text is left as it was when the quick path answers, so callers judge by the document
// and not by the string.
DataDocument ParseXml(std::string_view text, std::string& error) {
    // Record texts take the quick path; the full parser reads the rest and words every refusal.
    if (DataDocument quick = detail::ReadSimpleXml(text, kMaxDepth)) return quick;
    return detail::ParseXmlFully(text, error);
}

DataDocument detail::ParseXmlFully(std::string_view text, std::string& error) {
    pugi::xml_document document;
    // Line ends are kept as they are so texts holding "\r" read back unchanged; a text of only
    // spaces is kept too.
    unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
    if (!result) {
        error = LineAndColumn(text, result.offset) + ": " + result.description();
        return {};
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        error = "no root element";
        return {};
    }
    detail::DataTreeBuilder builder(/*untyped=*/true);
    if (!Convert(root, builder, 0, true)) {
        // Convert fails either on a builder call or on its own depth check. A builder that reports
        // no failure therefore points to the depth.
        error = builder.Failed() ? builder.FailReason() : "XML nested too deeply";
        return {};
    }
    auto tree = builder.Finish();
    if (!tree) {
        error = "invalid XML";
        return {};
    }
    return DataDocument(std::move(tree));
}

}  // namespace engine::serial
