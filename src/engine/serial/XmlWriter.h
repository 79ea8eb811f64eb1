#pragma once

#include "engine/serial/FieldWriter.h"

#include <memory>
#include <string>

namespace engine::serial {

// An XML document in UTF-8, indented by two spaces:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <ContainerData>                    root: the record's class name without its namespace
//     <objectID>12</objectID>          field: an element named after it, the value as text
//     <savePrevented>false</savePrevented>
//     <_IDs>                           list: one element per item, named after the item type
//       <int>3</int>                   (boolean, int, long, float, double, string, or the
//     </_IDs>                           item record's class name)
//     <inner><a>1</a></inner>          nested record: its fields as child elements
//   </ContainerData>
//
// A list as the root is "ArrayOf" + the item name. Numbers use "."; floats the shortest exact
// text, non-finite ones NaN, INF and -INF; ill-formed UTF-8 in texts becomes U+FFFD.
class XmlWriter final : public FieldWriter {
public:
    XmlWriter();
    ~XmlWriter() override;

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

    // The document text (declaration first).
    std::string Take();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine::serial
