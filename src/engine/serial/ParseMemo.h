#pragma once

// ParseMemo: while one is open on a thread, the record readers (FromJson, FromXml,
// FromBinaryBase64) keep the document of the last text they parsed and reuse it when the same
// text comes again through the same parser, read as the same or as another record class.
// Loading a room hands every save string of an object to each of its Remember components; each
// component reads it as its own record class, so without a memo one text is parsed once per
// component.
//
// Results are exactly those of parsing again: the kept text is compared byte for byte, the
// parse error is kept with the document. Memos nest (the innermost is used); one is tied to its
// thread and must not be moved. A document handed out stays valid until the next parse through
// the memo or its closing, so a reader must be done with it before it parses another text.

#include "engine/serial/DataValue.h"

#include <string>
#include <string_view>

namespace engine::serial {

class ParseMemo {
public:
    using Parser = DataDocument (*)(std::string_view text, std::string& error);

    ParseMemo();
    ~ParseMemo();
    ParseMemo(const ParseMemo&) = delete;
    ParseMemo& operator=(const ParseMemo&) = delete;

    // The document of `text` by `parser` (empty on failure, with the reason in `error`): the
    // kept one from the open memo, else parsed now into `scratch` when no memo is open.
    static const DataDocument& Parse(Parser parser, std::string_view text, std::string& error, DataDocument& scratch);

private:
    ParseMemo* outer = nullptr;
    Parser parser = nullptr;
    std::string text;
    DataDocument document;
    std::string error;
};

}  // namespace engine::serial
