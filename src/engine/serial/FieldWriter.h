#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::serial {

// What a written value is; arrays say it of their elements up front so that formats which
// declare types before values (the binary stream) can do so even for empty arrays.
enum class ValueKind : std::uint8_t { Bool, Int32, Int64, Float, Double, String, Record };

// The format side of writing. The record templates walk a description and call these in order:
//   record:  BeginRecord(class) { Field(name) <value> }* EndRecord()
//   array:   BeginArray(kind, class, count) <value>* EndArray()
//   value:   Bool | Int32 | Int64 | Float | Double | String | record | array
// The first call starts the root value (a record, or an array of records for room lists).
// Class and field names must outlive the writer: they are the descriptions' static texts, and
// writers keep them as views.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;

    virtual void BeginRecord(std::string_view className) = 0;
    virtual void EndRecord() = 0;
    virtual void Field(std::string_view name) = 0;
    // elementClass names the element record class when elementKind is Record, else it is empty.
    virtual void BeginArray(ValueKind elementKind, std::string_view elementClass, std::size_t count) = 0;
    virtual void EndArray() = 0;

    virtual void Bool(bool value) = 0;
    virtual void Int32(std::int32_t value) = 0;
    virtual void Int64(std::int64_t value) = 0;
    virtual void Float(float value) = 0;
    virtual void Double(double value) = 0;
    virtual void String(std::string_view value) = 0;
};

}  // namespace engine::serial
