/*
 * Collects read problems under a path that nested Scope objects lengthen and cut back, so each
 * error carries the position where it was found.
 */
#include "engine/serial/ReadContext.h"

#include "engine/serial/DataValue.h"

#include <algorithm>

namespace engine::serial {

void ReadContext::Error(std::string message) {
    // Counted even past maxErrors, because ReadValue compares counts to decide whether a vector
    // may be stored.
    ++errorCount;
    if (errors.size() < maxErrors) errors.push_back({path, std::move(message)});
}

void ReadContext::TypeError(std::string_view expected, const DataValue& found) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += found.Describe();
    Error(std::move(message));
}

bool ReadContext::IsExtraMember(std::string_view name) const {
    return std::find(extraMembers.begin(), extraMembers.end(), name) != extraMembers.end();
}

std::string ReadContext::Summary() const {
    std::string out;
    for (const ReadError& error : errors) {
        if (!out.empty()) out += '\n';
        out += error.ToString();
    }
    // With maxErrors at 1000 and 1003 problems, the last line is "(3 more)".
    if (errorCount > errors.size()) {
        out += "\n(" + std::to_string(errorCount - errors.size()) + " more)";
    }
    return out;
}

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view member) : ctx(ctx), previousLength(ctx.path.size()) {
    ctx.path += '.';
    ctx.path += member;
}

ReadContext::Scope::Scope(ReadContext& ctx, std::size_t index) : ctx(ctx), previousLength(ctx.path.size()) {
    ctx.path += '[';
    ctx.path += std::to_string(index);
    ctx.path += ']';
}

// Cutting to the saved length relies on scopes ending in reverse order: "$.a[2]" goes back to
// "$.a".
ReadContext::Scope::~Scope() { ctx.path.resize(previousLength); }

}  // namespace engine::serial
