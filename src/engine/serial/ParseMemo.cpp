/*
 * Keeps the last parsed document per open memo; a thread-local pointer names the innermost one.
 */
#include "engine/serial/ParseMemo.h"

namespace engine::serial {

namespace {
thread_local ParseMemo* openMemo = nullptr;
}

ParseMemo::ParseMemo() : outer(openMemo) { openMemo = this; }

// Memos must close in reverse order of opening, or openMemo would point at a destroyed one.
ParseMemo::~ParseMemo() { openMemo = outer; }

const DataDocument& ParseMemo::Parse(Parser parser, std::string_view text, std::string& error, DataDocument& scratch) {
    ParseMemo* memo = openMemo;
    if (!memo) {
        scratch = parser(text, error);
        return scratch;
    }
    if (memo->parser != parser || memo->text != text) {
        memo->parser = parser;
        memo->text.assign(text);
        memo->error.clear();
        memo->document = parser(text, memo->error);
    }
    // A kept failure reports its error again on every repeat.
    if (!memo->document) error = memo->error;
    return memo->document;
}

}  // namespace engine::serial
