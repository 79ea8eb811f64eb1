#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

class DataValue;

struct ReadError {
    std::string path;     // "$.components[2]._answer[1]"
    std::string message;  // "expected int, got string \"x\""

    std::string ToString() const { return path + ": " + message; }
};

// State of one read of described records from a DataValue: where the reader is (a JSON-style
// path), the problems found so far, options, and a pointer for the caller's custom field codecs
// (the design-data loader passes its resolver there).
class ReadContext {
public:
    // Every problem found, in the order found. Reading goes on after a problem, so one pass
    // reports them all; a field with a problem keeps its previous value.
    std::vector<ReadError> errors;
    // Free for FieldCodec implementations.
    void* user = nullptr;
    // Report object members that match no field. Off for the lenient save-record readers.
    bool reportUnknownFields = true;
    // A null value leaves the field as it is instead of being a wrong type.
    bool nullKeepsField = false;
    // Member names accepted anywhere without a field (for example a "type" tag).
    std::vector<std::string> extraMembers;
    // Errors beyond this many are counted but not kept.
    std::size_t maxErrors = 1000;

    explicit ReadContext(std::string rootPath = "$") : path(std::move(rootPath)) {}

    const std::string& Path() const { return path; }
    bool HasErrors() const { return errorCount > 0; }
    std::size_t ErrorCount() const { return errorCount; }

    // Records a problem at the current path.
    void Error(std::string message);
    // "expected <what>, got <value as found>".
    void TypeError(std::string_view expected, const DataValue& found);
    bool IsExtraMember(std::string_view name) const;
    // All errors, one "path: message" per line.
    std::string Summary() const;

    // Extends the path for its lifetime: ".name" or "[index]".
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view member);
        Scope(ReadContext& ctx, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx;
        std::size_t previousLength;
    };

private:
    std::string path;
    std::size_t errorCount = 0;
};

}  // namespace engine::serial
