/*
 * Builds a document's flat tree from a depth-first series of calls and recycles finished trees per
 * thread. Each value goes through Add(), which checks the limits and the object/array rules and
 * notes the value's index in `pending`; End() moves a container's indices from there into `links`.
 * The first failure sticks, so a reader may check only at the end, where Finish() gives null. When
 * a tree's owner lets go of it, RecycleTree clears it for the next builder on that thread or frees
 * it.
 */
#include "engine/serial/DataTreeBuilder.h"

#include <tuple>

namespace engine::serial::detail {

namespace {

// A tree larger than this is freed rather than kept: one big document (a whole save file) must
// not stay in memory for the rest of the game.
constexpr std::size_t kKeptBytes = std::size_t{256} << 10;
constexpr std::size_t kKeptTrees = 4;

// Counts capacity rather than size, since that is the memory a cleared tree would go on holding.
// The builder's stacks count as well.
std::size_t CapacityBytes(const DataTree& tree) {
    return tree.nodes.capacity() * sizeof(DataNode) + tree.links.capacity() * sizeof(std::uint32_t) +
           tree.texts.capacity() + tree.open.capacity() * sizeof(DataTree::Open) +
           tree.pending.capacity() * sizeof(std::uint32_t);
}

// Spare trees of this thread. The flag outlives the pool (it has no destructor), so a document
// destroyed during the thread's exit frees its tree instead of touching a pool that is gone.
thread_local bool poolGone = false;

struct SparePool {
    std::vector<DataTree*> trees;
    ~SparePool() {
        for (DataTree* tree : trees) delete tree;
        trees.clear();
        poolGone = true;
    }
};

SparePool& Spares() {
    thread_local SparePool pool;
    return pool;
}

// Trees in the pool were cleared on their way in, so a reused one is as empty as a new one. It
// takes the most recently returned first.
TreePtr TakeTree() {
    if (!poolGone) {
        SparePool& pool = Spares();
        if (!pool.trees.empty()) {
            DataTree* tree = pool.trees.back();
            pool.trees.pop_back();
            return TreePtr(tree);
        }
    }
    return TreePtr(new DataTree());
}

}  // namespace

void DataTree::Clear() {
    nodes.clear();
    links.clear();
    texts.clear();
    untyped = false;
    open.clear();
    pending.clear();
}

void RecycleTree::operator()(DataTree* tree) const noexcept {
    if (!tree) return;
    // poolGone is tested before Spares() is called, because the pool must not be touched once its
    // destructor has run.
    if (poolGone || CapacityBytes(*tree) > kKeptBytes) {
        delete tree;
        return;
    }
    SparePool& pool = Spares();
    if (pool.trees.size() >= kKeptTrees) {
        delete tree;
        return;
    }
    tree->Clear();
    pool.trees.push_back(tree);
}

DataTreeBuilder::DataTreeBuilder(bool untyped, std::size_t maxNodes, std::size_t maxDepth)
    : tree(TakeTree()), maxNodes(maxNodes), maxDepth(maxDepth) {
    tree->untyped = untyped;
}

// Keeps the first reason only, as later failures are usually consequences of it. Returns false so
// that callers can fail and return in one statement.
bool DataTreeBuilder::Fail(std::string reason) {
    if (!failed) {
        failed = true;
        failReason = std::move(reason);
    }
    return false;
}

// Gives offsets, not views, because the buffer may move when a later text is appended.
std::pair<std::size_t, std::size_t> DataTreeBuilder::Store(std::string_view text) {
    const std::size_t start = tree->texts.size();
    tree->texts.append(text);
    return {start, text.size()};
}

// The one place where nodes are made. The returned pointer holds only until the next Add(), which
// may reallocate `nodes`; callers fill it in at once. Null means the build has failed and nothing
// was added.
DataNode* DataTreeBuilder::Add(DataKind kind) {
    if (failed) return nullptr;
    if (tree->nodes.size() >= maxNodes) {
        Fail("too many values");
        return nullptr;
    }
    std::uint32_t index = static_cast<std::uint32_t>(tree->nodes.size());
    std::size_t childKeyStart = 0, childKeySize = 0;
    if (tree->open.empty()) {
        if (rootDone || index != 0) {
            Fail("more than one root value");
            return nullptr;
        }
    } else {
        if (tree->nodes[tree->open.back().node].kind == DataKind::Object) {
            if (!hasKey) {
                Fail("object member without a name");
                return nullptr;
            }
            // The stored name is used up here, so the next member needs its own Key() call.
            childKeyStart = keyStart;
            childKeySize = keySize;
            hasKey = false;
        }
        tree->pending.push_back(index);
    }
    DataNode& node = tree->nodes.emplace_back();
    node.kind = kind;
    node.keyStart = childKeyStart;
    node.keySize = childKeySize;
    // A scalar root is complete at once; a container root is complete only when End() closes it.
    if (tree->open.empty() && kind != DataKind::Object && kind != DataKind::Array) rootDone = true;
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
    // Checked before Add(), so a refused container leaves no node behind. With a limit of 256, the
    // 257th nested container fails.
    if (tree->open.size() >= maxDepth) return Fail("nested too deeply");
    DataNode* node = Add(DataKind::Object);
    if (!node) return false;
    std::tie(node->textStart, node->textSize) = Store(className);
    // Add() has already put the container itself in its parent's part of `pending`, so its own
    // children start after it.
    tree->open.push_back({static_cast<std::uint32_t>(tree->nodes.size() - 1), tree->pending.size()});
    return true;
}

bool DataTreeBuilder::Key(std::string_view name) {
    if (failed) return false;
    // A second name before the first has got its value is refused here too, with the same message.
    if (tree->open.empty() || tree->nodes[tree->open.back().node].kind != DataKind::Object || hasKey) {
        return Fail("member name outside an object");
    }
    std::tie(keyStart, keySize) = Store(name);
    hasKey = true;
    return true;
}

bool DataTreeBuilder::BeginArray() {
    if (tree->open.size() >= maxDepth) return Fail("nested too deeply");
    if (!Add(DataKind::Array)) return false;
    tree->open.push_back({static_cast<std::uint32_t>(tree->nodes.size() - 1), tree->pending.size()});
    return true;
}

// For {"a": 1, "b": [2, 3]} the nodes are 0 object, 1 a, 2 array, 3 and 4 its items, and `pending`
// holds 1, 2, 3, 4. Closing the array moves 3, 4 to links[0..2) and leaves 1, 2; closing the
// object appends those, so its firstChild is 2. Inner containers thus come before outer ones in
// `links`.
bool DataTreeBuilder::End() {
    if (failed) return false;
    if (tree->open.empty() || hasKey) return Fail("unbalanced end");
    // The container's children become one contiguous run of links.
    const DataTree::Open closed = tree->open.back();
    tree->open.pop_back();
    DataNode& node = tree->nodes[closed.node];
    node.firstChild = static_cast<std::uint32_t>(tree->links.size());
    node.childCount = static_cast<std::uint32_t>(tree->pending.size() - closed.firstPending);
    tree->links.insert(tree->links.end(), tree->pending.begin() + static_cast<std::ptrdiff_t>(closed.firstPending),
                       tree->pending.end());
    tree->pending.resize(closed.firstPending);
    if (tree->open.empty()) rootDone = true;
    return true;
}

// Hands the tree over and leaves the builder without one, so this must be the last call on a
// builder.
TreePtr DataTreeBuilder::Finish() {
    if (failed || !rootDone || !tree->open.empty()) return nullptr;
    tree->pending.clear();
    return std::move(tree);
}

}  // namespace engine::serial::detail
