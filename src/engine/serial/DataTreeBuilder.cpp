#include "engine/serial/DataTreeBuilder.h"

#include <tuple>

namespace engine::serial::detail {

DataTreeBuilder::DataTreeBuilder(bool untyped, std::size_t maxNodes, std::size_t maxDepth)
    : tree(std::make_unique<DataTree>()), maxNodes(maxNodes), maxDepth(maxDepth) {
    tree->untyped = untyped;
}

bool DataTreeBuilder::Fail(std::string reason) {
    if (!failed) {
        failed = true;
        failReason = std::move(reason);
    }
    return false;
}

std::pair<std::size_t, std::size_t> DataTreeBuilder::Store(std::string_view text) {
    const std::size_t start = tree->texts.size();
    tree->texts.append(text);
    return {start, text.size()};
}

DataNode* DataTreeBuilder::Add(DataKind kind) {
    if (failed) return nullptr;
    if (tree->nodes.size() >= maxNodes) {
        Fail("too many values");
        return nullptr;
    }
    std::uint32_t index = static_cast<std::uint32_t>(tree->nodes.size());
    std::size_t childKeyStart = 0, childKeySize = 0;
    if (open.empty()) {
        if (rootDone || index != 0) {
            Fail("more than one root value");
            return nullptr;
        }
    } else {
        if (tree->nodes[open.back().node].kind == DataKind::Object) {
            if (!hasKey) {
                Fail("object member without a name");
                return nullptr;
            }
            childKeyStart = keyStart;
            childKeySize = keySize;
            hasKey = false;
        }
        pending.push_back(index);
    }
    DataNode& node = tree->nodes.emplace_back();
    node.kind = kind;
    node.keyStart = childKeyStart;
    node.keySize = childKeySize;
    if (open.empty() && kind != DataKind::Object && kind != DataKind::Array) rootDone = true;
    return &node;
}

bool DataTreeBuilder::Null() { return Add(DataKind::Null) != nullptr; }

bool DataTreeBuilder::Bool(bool value) {
    DataNode* node = Add(DataKind::Bool);
    if (!node) return false;
    node->boolValue = value;
    return true;
}

bool DataTreeBuilder::Int(std::int64_t value) {
    DataNode* node = Add(DataKind::Int);
    if (!node) return false;
    node->intValue = value;
    return true;
}

bool DataTreeBuilder::Float(double value, std::string_view text) {
    DataNode* node = Add(DataKind::Float);
    if (!node) return false;
    node->floatValue = value;
    std::tie(node->textStart, node->textSize) = Store(text);
    return true;
}

bool DataTreeBuilder::String(std::string_view value) {
    DataNode* node = Add(DataKind::String);
    if (!node) return false;
    std::tie(node->textStart, node->textSize) = Store(value);
    return true;
}

bool DataTreeBuilder::Text(std::string_view value) {
    DataNode* node = Add(DataKind::Text);
    if (!node) return false;
    std::tie(node->textStart, node->textSize) = Store(value);
    return true;
}

bool DataTreeBuilder::BeginObject(std::string_view className) {
    if (open.size() >= maxDepth) return Fail("nested too deeply");
    DataNode* node = Add(DataKind::Object);
    if (!node) return false;
    std::tie(node->textStart, node->textSize) = Store(className);
    open.push_back({static_cast<std::uint32_t>(tree->nodes.size() - 1), pending.size()});
    return true;
}

bool DataTreeBuilder::Key(std::string_view name) {
    if (failed) return false;
    if (open.empty() || tree->nodes[open.back().node].kind != DataKind::Object || hasKey) {
        return Fail("member name outside an object");
    }
    std::tie(keyStart, keySize) = Store(name);
    hasKey = true;
    return true;
}

bool DataTreeBuilder::BeginArray() {
    if (open.size() >= maxDepth) return Fail("nested too deeply");
    if (!Add(DataKind::Array)) return false;
    open.push_back({static_cast<std::uint32_t>(tree->nodes.size() - 1), pending.size()});
    return true;
}

bool DataTreeBuilder::End() {
    if (failed) return false;
    if (open.empty() || hasKey) return Fail("unbalanced end");
    // The container's children become one contiguous run of links.
    const Open closed = open.back();
    open.pop_back();
    DataNode& node = tree->nodes[closed.node];
    node.firstChild = static_cast<std::uint32_t>(tree->links.size());
    node.childCount = static_cast<std::uint32_t>(pending.size() - closed.firstPending);
    tree->links.insert(tree->links.end(), pending.begin() + static_cast<std::ptrdiff_t>(closed.firstPending),
                       pending.end());
    pending.resize(closed.firstPending);
    if (open.empty()) rootDone = true;
    return true;
}

std::unique_ptr<DataTree> DataTreeBuilder::Finish() {
    if (failed || !rootDone || !open.empty()) return nullptr;
    return std::move(tree);
}

}  // namespace engine::serial::detail
