#pragma once

// XML record text (layout in XmlWriter.h). Reading is lenient like JSON: unknown elements are
// ignored, missing ones keep the record's values; the root element must name T.

#include "engine/serial/DataValue.h"
#include "engine/serial/ParseMemo.h"
#include "engine/serial/ReadRecord.h"
#include "engine/serial/WriteRecord.h"
#include "engine/serial/XmlWriter.h"

#include <string>
#include <string_view>

namespace engine::serial {

// The element name for a record class: the last part of its dotted name, made a valid name.
std::string XmlElementName(std::string_view className);

// Parses XML into an untyped document: an element with child elements becomes an object of
// them (class name = element name), any other element a Text leaf. Line and column in `error`.
DataDocument ParseXml(std::string_view text, std::string& error);

namespace detail {
// ParseXml without its quick path (SimpleXmlReader.h): the full parser alone, which the quick
// path must agree with.
DataDocument ParseXmlFully(std::string_view text, std::string& error);
}  // namespace detail

// True when the text starts, after an optional byte-order mark and white space, with "<".
// Looking for "xml version" anywhere would send a JSON record whose strings hold those words to
// the XML reader.
bool LooksLikeXml(std::string_view text);

template <class T>
std::string ToXml(const T& value) {
    XmlWriter writer;
    WriteValue(writer, value);
    return writer.Take();
}

template <class T>
bool FromXml(std::string_view text, T& out, std::string& error) {
    DataDocument scratch;
    const DataDocument& document = ParseMemo::Parse(&ParseXml, text, error, scratch);
    if (!document) return false;
    if constexpr (DescribedRecord<T>) {
        static const std::string expected = XmlElementName(RecordName<T>());
        if (document.Root().ClassName() != expected) {
            error = "the XML holds a '" + std::string(document.Root().ClassName()) + "', not a '" + expected + "'";
            return false;
        }
    }
    return detail::ReadLenient(document.Root(), out, error);
}

}  // namespace engine::serial
