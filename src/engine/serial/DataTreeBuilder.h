#pragma once

// The storage behind DataDocument and the builder the format readers fill it with. Used by the
// readers of this folder only; callers see DataDocument and DataValue.

#include "engine/serial/DataValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial::detail {

struct DataNode {
    DataKind kind = DataKind::Null;
    bool boolValue = false;
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    // String and Text: the value. Float: the number as written, when the format had text (so a
    // float reads back exactly). Object: the class name, when the format gave one.
    std::string text;
    std::vector<std::uint32_t> children;
    std::vector<std::string> names;  // Object: member names, parallel to children
};

struct DataTree {
    std::vector<DataNode> nodes;  // nodes[0] is the root
    bool untyped = false;         // XML: leaves are Text, elements double as arrays
};

// Builds a tree depth first: a value is added to the open container (after Key() in an
// object); the first value is the root. Refuses more than `maxNodes` values or nesting deeper
// than `maxDepth`; Failed() then stays true and the result is empty.
class DataTreeBuilder {
public:
    static constexpr std::size_t kDefaultMaxNodes = std::size_t{1} << 20;
    static constexpr std::size_t kDefaultMaxDepth = 256;

    explicit DataTreeBuilder(bool untyped = false, std::size_t maxNodes = kDefaultMaxNodes,
                             std::size_t maxDepth = kDefaultMaxDepth);

    bool Null();
    bool Bool(bool value);
    bool Int(std::int64_t value);
    bool Float(double value, std::string_view text = {});
    bool String(std::string_view value);
    bool Text(std::string_view value);
    bool BeginObject(std::string_view className = {});
    bool Key(std::string_view name);
    bool BeginArray();
    bool End();

    bool Failed() const { return failed; }
    const std::string& FailReason() const { return failReason; }
    // The finished tree, or null when building failed or no complete root value was made.
    std::unique_ptr<DataTree> Finish();

private:
    DataNode* Add(DataKind kind);
    bool Fail(std::string reason);

    std::unique_ptr<DataTree> tree;
    std::vector<std::uint32_t> open;
    std::string pendingKey;
    bool hasKey = false;
    bool failed = false;
    bool rootDone = false;
    std::string failReason;
    std::size_t maxNodes;
    std::size_t maxDepth;
};

}  // namespace engine::serial::detail
