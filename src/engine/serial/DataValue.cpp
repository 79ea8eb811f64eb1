/*
 * Reads a parsed tree through small views, each a tree pointer and a node index. Every accessor
 * first looks up its node and gives an empty result or WrongType if there is none, so lookups can
 * be chained without checks in between. The Get() overloads decide which kinds convert, and parse
 * the stored text where there is one. In an untyped tree the same node may pass as object and as
 * array, which IsObject() and IsArray() settle. DataDocument owns the tree, and its views point
 * into it.
 */
#include "engine/serial/DataValue.h"

#include "engine/serial/DataTreeBuilder.h"
#include "engine/serial/SerialText.h"

#include <cmath>
#include <limits>

namespace engine::serial {

std::string_view DataKindName(DataKind kind) {
    switch (kind) {
        case DataKind::Null: return "null";
        case DataKind::Bool: return "bool";
        case DataKind::Int: return "int";
        case DataKind::Float: return "number";
        case DataKind::String: return "string";
        case DataKind::Text: return "text";
        case DataKind::Array: return "array";
        case DataKind::Object: return "object";
    }
    return "?";
}

namespace {

// A null tree means an invalid view. The index is not checked, so views must be made only with
// indices taken from the same tree.
const detail::DataNode* NodeOf(const detail::DataTree* tree, std::uint32_t index) {
    return tree ? &tree->nodes[index] : nullptr;
}

bool IsEmptyText(const detail::DataNode& node) { return node.kind == DataKind::Text && node.textSize == 0; }

}  // namespace

DataKind DataValue::Kind() const {
    const detail::DataNode* node = NodeOf(tree, index);
    return node ? node->kind : DataKind::Null;
}

// An empty untyped element could be an empty record or an empty list, so it answers true here and
// in IsArray() as well.
bool DataValue::IsObject() const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return false;
    return node->kind == DataKind::Object || (tree->untyped && IsEmptyText(*node));
}

bool DataValue::IsArray() const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return false;
    if (node->kind == DataKind::Array) return true;
    return tree->untyped && (node->kind == DataKind::Object || IsEmptyText(*node));
}

// An object keeps its class name in the text fields that hold the value in other kinds, hence the
// kind check.
std::string_view DataValue::ClassName() const {
    const detail::DataNode* node = NodeOf(tree, index);
    return node && node->kind == DataKind::Object ? tree->Text(*node) : std::string_view();
}

std::size_t DataValue::MemberCount() const {
    const detail::DataNode* node = NodeOf(tree, index);
    return node && node->kind == DataKind::Object ? node->childCount : 0;
}

std::string_view DataValue::MemberName(std::size_t i) const {
    // This check also covers an invalid view, whose count is 0, so `tree` is not null below.
    if (i >= MemberCount()) return {};
    return tree->Key(tree->Child(*NodeOf(tree, index), i));
}

DataValue DataValue::MemberValue(std::size_t i) const {
    if (i >= MemberCount()) return {};
    return DataValue(tree, tree->ChildIndex(*NodeOf(tree, index), i));
}

// Searches from the front, so the cost grows with the member count and the first of several equal
// names wins. For an invalid view or a non-object the count is 0 and `node` is not touched.
DataValue DataValue::Find(std::string_view name) const {
    std::size_t count = MemberCount();
    const detail::DataNode* node = NodeOf(tree, index);
    for (std::size_t i = 0; i < count; ++i) {
        if (tree->Key(tree->Child(*node, i)) == name) return DataValue(tree, tree->ChildIndex(*node, i));
    }
    return {};
}

// An object in an untyped tree gives its member count, so At() walks its members as items. An
// object in a typed tree is no array and gives 0.
std::size_t DataValue::Size() const {
    if (!IsArray()) return 0;
    const detail::DataNode* node = NodeOf(tree, index);
    return node->kind == DataKind::Text ? 0 : node->childCount;
}

DataValue DataValue::At(std::size_t i) const {
    if (i >= Size()) return {};
    return DataValue(tree, tree->ChildIndex(*NodeOf(tree, index), i));
}

// An Int node is refused, even 0 or 1; only untyped text may spell a bool with digits. The
// comparison is case-sensitive, so "True" is a WrongType.
ReadStatus DataValue::Get(bool& out) const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return ReadStatus::WrongType;
    if (node->kind == DataKind::Bool) {
        out = node->boolValue;
        return ReadStatus::Ok;
    }
    if (node->kind == DataKind::Text) {
        std::string_view text = detail::TrimSpace(tree->Text(*node));
        if (text == "true" || text == "1") {
            out = true;
            return ReadStatus::Ok;
        }
        if (text == "false" || text == "0") {
            out = false;
            return ReadStatus::Ok;
        }
    }
    return ReadStatus::WrongType;
}

// A Float node is refused even if its value is whole, so 3.0 does not read as an int.
ReadStatus DataValue::Get(std::int64_t& out) const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return ReadStatus::WrongType;
    if (node->kind == DataKind::Int) {
        out = node->intValue;
        return ReadStatus::Ok;
    }
    if (node->kind == DataKind::Text) {
        bool outOfRange = false;
        auto value = detail::ParseInt64(detail::TrimSpace(tree->Text(*node)), &outOfRange);
        if (value) {
            out = *value;
            return ReadStatus::Ok;
        }
        return outOfRange ? ReadStatus::OutOfRange : ReadStatus::WrongType;
    }
    return ReadStatus::WrongType;
}

// Reads into a wide local first, so `out` keeps its value when the number does not fit: 3000000000
// reads as 64-bit but gives OutOfRange here.
ReadStatus DataValue::Get(std::int32_t& out) const {
    std::int64_t wide = 0;
    ReadStatus status = Get(wide);
    if (status != ReadStatus::Ok) return status;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        return ReadStatus::OutOfRange;
    }
    out = static_cast<std::int32_t>(wide);
    return ReadStatus::Ok;
}

ReadStatus DataValue::Get(double& out) const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return ReadStatus::WrongType;
    switch (node->kind) {
        // Large ints may round: 9007199254740993 becomes 9007199254740992.
        case DataKind::Int: out = static_cast<double>(node->intValue); return ReadStatus::Ok;
        case DataKind::Float:
            // The number as written takes precedence over floatValue, which counts only when the
            // format stored no text.
            if (node->textSize != 0) {
                bool outOfRange = false;
                auto value = detail::ParseDouble(tree->Text(*node), &outOfRange);
                if (!value) return outOfRange ? ReadStatus::OutOfRange : ReadStatus::WrongType;
                out = *value;
            } else {
                out = node->floatValue;
            }
            return ReadStatus::Ok;
        case DataKind::Text: {
            bool outOfRange = false;
            auto value = detail::ParseDouble(detail::TrimSpace(tree->Text(*node)), &outOfRange);
            if (!value) return outOfRange ? ReadStatus::OutOfRange : ReadStatus::WrongType;
            out = *value;
            return ReadStatus::Ok;
        }
        default: return ReadStatus::WrongType;
    }
}

ReadStatus DataValue::Get(float& out) const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return ReadStatus::WrongType;
    std::string_view text;
    switch (node->kind) {
        case DataKind::Int: out = static_cast<float>(node->intValue); return ReadStatus::Ok;
        case DataKind::Float:
            if (node->textSize == 0) {
                double value = node->floatValue;
                // A finite value too large for float, such as 1e39, is reported instead of being
                // cast. Infinity and NaN skip this test and are passed on as they are.
                if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                    return ReadStatus::OutOfRange;
                }
                out = static_cast<float>(value);
                return ReadStatus::Ok;
            }
            text = tree->Text(*node);
            break;
        case DataKind::Text: text = detail::TrimSpace(tree->Text(*node)); break;
        default: return ReadStatus::WrongType;
    }
    // Parse the written digits as a float directly: going through double could round twice.
    bool outOfRange = false;
    auto value = detail::ParseFloat(text, &outOfRange);
    if (!value) return outOfRange ? ReadStatus::OutOfRange : ReadStatus::WrongType;
    out = *value;
    return ReadStatus::Ok;
}

// Unlike the number and bool reads, this keeps surrounding spaces, as they may be part of the
// value.
ReadStatus DataValue::Get(std::string& out) const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node || (node->kind != DataKind::String && node->kind != DataKind::Text)) return ReadStatus::WrongType;
    out = tree->Text(*node);
    return ReadStatus::Ok;
}

// The view points into the tree's own buffer, so it must not outlive the document;
// Get(std::string&) makes a copy. An empty string and a wrong kind look the same here.
std::string_view DataValue::AsString() const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node || (node->kind != DataKind::String && node->kind != DataKind::Text)) return {};
    return tree->Text(*node);
}

std::string DataValue::Describe() const {
    const detail::DataNode* node = NodeOf(tree, index);
    if (!node) return "nothing";
    std::string out(DataKindName(node->kind));
    auto quoted = [&](std::string_view text) {
        // Keeps error messages short: a text of 41 bytes shows its first 40 and then "...". The
        // cut counts bytes, so it can fall inside a multi-byte character.
        constexpr std::size_t kMax = 40;
        out += " \"";
        detail::AppendValidUtf8(out, text.substr(0, kMax));
        if (text.size() > kMax) out += "...";
        out += '"';
    };
    switch (node->kind) {
        case DataKind::Bool: out += node->boolValue ? " true" : " false"; break;
        case DataKind::Int:
            out += ' ';
            detail::AppendInt(out, node->intValue);
            break;
        case DataKind::Float:
            out += ' ';
            if (node->textSize == 0)
                detail::AppendShortest(out, node->floatValue);
            else
                out += tree->Text(*node);
            break;
        case DataKind::String:
        case DataKind::Text: quoted(tree->Text(*node)); break;
        // Null, arrays and objects show their kind alone.
        default: break;
    }
    return out;
}

DataDocument::DataDocument() = default;
DataDocument::DataDocument(detail::TreePtr tree) : tree(std::move(tree)) {}
// Moving passes on the pointer while the tree stays where it is, which is why existing views
// survive a move.
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;
// The tree may go back to the spare pool here and be refilled by the next parse, so a view kept
// past this point could read another document's data.
DataDocument::~DataDocument() = default;

// Also false for a document that has been moved from, as its tree pointer is then null.
bool DataDocument::IsValid() const { return tree && !tree->nodes.empty(); }

DataValue DataDocument::Root() const { return IsValid() ? DataValue(tree.get(), 0) : DataValue(); }

}  // namespace engine::serial
