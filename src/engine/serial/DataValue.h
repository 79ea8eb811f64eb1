#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::serial {

namespace detail {
struct DataTree;
// A finished tree goes back to its thread's spare trees instead of being freed, so the next
// parse reuses its buffers (see DataTreeBuilder.h).
struct RecycleTree {
    void operator()(DataTree* tree) const noexcept;
};
using TreePtr = std::unique_ptr<DataTree, RecycleTree>;
}  // namespace detail

// Kinds of a node in a parsed document. Text is the untyped leaf of an XML document: it reads
// as whatever the reader asks for when its text parses as that.
enum class DataKind : std::uint8_t { Null, Bool, Int, Float, String, Text, Array, Object };

std::string_view DataKindName(DataKind kind);

enum class ReadStatus : std::uint8_t { Ok, WrongType, OutOfRange };

// A read-only view of one node of a DataDocument. A default or failed lookup gives an invalid
// view (IsValid() false), which every accessor treats as empty. Views stay valid as long as the
// document they came from, also when the document is moved.
class DataValue {
public:
    DataValue() = default;

    bool IsValid() const { return tree != nullptr; }
    explicit operator bool() const { return IsValid(); }

    DataKind Kind() const;
    std::string_view KindName() const { return DataKindName(Kind()); }
    bool IsNull() const { return IsValid() && Kind() == DataKind::Null; }
    // True for objects. In an XML document also for an empty element (an empty record).
    bool IsObject() const;
    // True for arrays. In an XML document also for an element with children (its items, in
    // order) and for an empty element (an empty list).
    bool IsArray() const;

    // The class a format named for this object (binary stream, XML element), else "".
    std::string_view ClassName() const;

    // Objects: members in document order.
    std::size_t MemberCount() const;
    std::string_view MemberName(std::size_t index) const;
    DataValue MemberValue(std::size_t index) const;
    // The first member with that name, or an invalid view.
    DataValue Find(std::string_view name) const;

    // Arrays (and, where IsArray() allows it, XML elements).
    std::size_t Size() const;
    DataValue At(std::size_t index) const;
    DataValue operator[](std::size_t index) const { return At(index); }

    // Scalars with type checks. Ints read as float or double; nothing else converts, except
    // Text, which parses (numbers "." only, booleans true/false/1/0). On failure `out` is
    // unchanged.
    ReadStatus Get(bool& out) const;
    ReadStatus Get(std::int32_t& out) const;
    ReadStatus Get(std::int64_t& out) const;
    ReadStatus Get(float& out) const;
    ReadStatus Get(double& out) const;
    ReadStatus Get(std::string& out) const;

    // The text of a String or Text node, else "".
    std::string_view AsString() const;
    // A short rendering for error messages: the kind, and the value for scalars
    // (e.g. `string "x"`, `int 3`).
    std::string Describe() const;

private:
    friend class DataDocument;
    DataValue(const detail::DataTree* tree, std::uint32_t index) : tree(tree), index(index) {}

    const detail::DataTree* tree = nullptr;
    std::uint32_t index = 0;
};

// Owns a parsed tree. An empty document (parse failure) has an invalid root.
class DataDocument {
public:
    DataDocument();
    explicit DataDocument(detail::TreePtr tree);
    DataDocument(DataDocument&&) noexcept;
    DataDocument& operator=(DataDocument&&) noexcept;
    ~DataDocument();

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    DataValue Root() const;

private:
    detail::TreePtr tree;
};

// Parses JSON text (UTF-8, strict: one value, nothing after it). On failure the document is
// empty and `error` says where: "line 3, column 7: ...". Nesting deeper than 256 and documents
// of more than a million values are refused.
DataDocument ParseJson(std::string_view text, std::string& error);

}  // namespace engine::serial
