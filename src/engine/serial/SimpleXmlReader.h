#pragma once

// SimpleXmlReader, the quick path of ParseXml: one pass over the text straight into a
// document, for the XML our writer makes and the plain hand-written kind. It reads UTF-8
// (byte-order mark allowed), a prolog and epilog of white space, declarations, instructions
// and comments, one root element, elements with attributes (skipped), and texts with the five
// named references and numeric ones.
//
// It never decides that a text is bad. Whatever it does not read exactly as the full parser
// would (a document type, comments or sections inside the root, other encodings, unknown or
// odd references, mismatched or malformed markup, nesting past the cap) makes it give up, and
// the caller parses with the full parser, which accepts or refuses with its own message. So
// the two agree on every text: the quick path only has to be right where it answers.
//
// The document has the shape ParseXml documents: the root an object named by its element, an
// element with child elements an object of them (their texts ignored), any other element a
// Text leaf of its characters, white space included.

#include "engine/serial/DataValue.h"

#include <cstddef>
#include <string_view>

namespace engine::serial::detail {

// The document, or an empty one when the quick path gave up.
DataDocument ReadSimpleXml(std::string_view text, std::size_t maxDepth);

}  // namespace engine::serial::detail
