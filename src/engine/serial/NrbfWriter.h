#pragma once

#include "engine/serial/FieldWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

// The library (assembly) name written into binary streams for our record classes.
inline constexpr std::string_view kNrbfDefaultLibrary =
    "Kelvarium, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Writes the values as a binary object stream in the published MS-NRBF layout:
//
//   SerializationHeaderRecord     root id 1, header id -1, version 1.0
//   BinaryLibrary                 id 2, the library name, before the first record needing it
//   root object                   then every referenced object, first referenced first out
//   MessageEnd
//
// Objects and how values are laid out:
//   record        ClassWithMembersAndTypes: the class name, member names in field order, each
//                 member's type (Primitive with its primitive type, String, Class with class
//                 name and library, SystemClass for lists), the library id, then the values.
//                 Later records of the same class are ClassWithId records naming the first.
//   bool/int/...  Boolean, Int32, Int64, Single, Double written in place (enums as Int32).
//   text          a BinaryObjectString in place (its own object id).
//   nested record a MemberReference; the record follows later as its own object.
//   std::vector   the system generic list class
//                 "System.Collections.Generic.List`1[[<item type>]]" with members _items (the
//                 item array, by reference), _size and _version (both the item count). The
//                 array is ArraySinglePrimitive for scalars, ArraySingleString for texts
//                 (BinaryObjectStrings in place) and a single-dimension BinaryArray of the
//                 item class for records (MemberReferences to the records).
// Object ids are handed out in writing order from 1, so one stream always has the same bytes.
//
// Class, field and element-class names must outlive the writer: they are the descriptions'
// static texts, kept as views. A save writes one stream per remembered object, so the writer
// borrows its buffers from a per-thread pool and a steady stream of writes allocates nothing
// but the results.
class NrbfWriter final : public FieldWriter {
public:
    explicit NrbfWriter(std::string libraryName = std::string(kNrbfDefaultLibrary));
    ~NrbfWriter() override;

    void BeginRecord(std::string_view className) override;
    void EndRecord() override;
    void Field(std::string_view name) override;
    void BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t count) override;
    void EndArray() override;

    void Bool(bool value) override;
    void Int32(std::int32_t value) override;
    void Int64(std::int64_t value) override;
    void Float(float value) override;
    void Double(double value) override;
    void String(std::string_view value) override;

    // The whole stream; empty when no complete root record or list was written.
    std::vector<std::uint8_t> Take();
    // The same stream in Base64 (standard alphabet, padding) appended to `out`; false and nothing
    // appended when Take would give nothing.
    bool AppendBase64(std::string& out);

private:
    struct Model;
    static std::vector<std::unique_ptr<Model>>& Pool();
    struct ReturnToPool {
        void operator()(Model* model) const;
    };
    // Emits the stream into the model's output buffer; false when there is no complete root.
    bool Emit();
    std::unique_ptr<Model, ReturnToPool> model;
};

}  // namespace engine::serial
