#pragma once

// The storage behind DataDocument and the builder the format readers fill it with. Used by the
// readers of this folder only; callers see DataDocument and DataValue.

#include "engine/serial/DataValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::serial::detail {

// A tree is three flat arrays, so that parsing a record allocates a handful of times however
// many values it holds: the nodes, every container's children (contiguous per container, in
// order) and every text (values, member names, class names) in one buffer.
//
// Loading a room parses thousands of small records one after another, so a tree is not freed
// when its document goes: it returns to a few spare trees of its thread (small ones only), and
// the next builder starts from one of them with its buffers' capacity. A steady run of parses
// then allocates nothing for its trees.
struct DataNode {
    DataKind kind = DataKind::Null;
    bool boolValue = false;
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    // String and Text: the value. Float: the number as written, when the format had text (so a
    // float reads back exactly). Object: the class name, when the format gave one.
    std::size_t textStart = 0;
    std::size_t textSize = 0;
    // The member name, when the parent is an object.
    std::size_t keyStart = 0;
    std::size_t keySize = 0;
    // Containers: their children, links[firstChild .. firstChild + childCount).
    std::uint32_t firstChild = 0;
    std::uint32_t childCount = 0;
};

struct DataTree {
    std::vector<DataNode> nodes;  // nodes[0] is the root
    std::vector<std::uint32_t> links;
    std::string texts;
    bool untyped = false;  // XML: leaves are Text, elements double as arrays

    // The builder's stacks, empty once the tree is finished; kept here so that a spare tree
    // brings their capacity along.
    struct Open {
        std::uint32_t node;
        std::size_t firstPending;  // where its children start in `pending`
    };
    std::vector<Open> open;
    std::vector<std::uint32_t> pending;  // children of the open containers, innermost last

    // Empties every buffer, keeping its capacity.
    void Clear();

    std::string_view Text(const DataNode& node) const {
        return std::string_view(texts).substr(node.textStart, node.textSize);
    }
    std::string_view Key(const DataNode& node) const {
        return std::string_view(texts).substr(node.keyStart, node.keySize);
    }
    const DataNode& Child(const DataNode& node, std::size_t i) const { return nodes[links[node.firstChild + i]]; }
    std::uint32_t ChildIndex(const DataNode& node, std::size_t i) const { return links[node.firstChild + i]; }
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
    TreePtr Finish();

private:
    DataNode* Add(DataKind kind);
    // Appends a text to the tree's buffer; its start and size.
    std::pair<std::size_t, std::size_t> Store(std::string_view text);
    bool Fail(std::string reason);

    TreePtr tree;
    std::size_t keyStart = 0;
    std::size_t keySize = 0;
    bool hasKey = false;
    bool failed = false;
    bool rootDone = false;
    std::string failReason;
    std::size_t maxNodes;
    std::size_t maxDepth;
};

}  // namespace engine::serial::detail
