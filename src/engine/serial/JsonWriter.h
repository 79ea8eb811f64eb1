#pragma once

#include "engine/serial/FieldWriter.h"

#include <string>
#include <vector>

namespace engine::serial {

// Compact JSON on one line: no spaces, members in the order written. Floats and doubles get the
// shortest text that reads back exactly; non-finite values are written as 0, because a NaN or
// infinity is not JSON and would make the whole text unreadable. Texts are escaped and any
// ill-formed UTF-8 in them becomes U+FFFD for the same reason.
class JsonWriter final : public FieldWriter {
public:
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

    const std::string& Text() const { return out; }
    std::string Take() { return std::move(out); }

private:
    void BeforeValue();

    std::string out;
    std::vector<bool> firstInScope;
    bool afterKey = false;
};

}  // namespace engine::serial
