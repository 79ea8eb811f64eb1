#pragma once
// Records as one-line JSON objects: members in declaration order, base fields first, floats as
// the shortest text that reads back exactly, non-finite floats as 0. Reading fills the members
// present and ignores others, so a JSON text of any record reads as any other record: a result
// of a type in the key-word table is refused when the text lacks the type's key word. The test
// is a plain substring search, and neighbours share key words (a collider takes a trigger's
// "isOn"); types outside the table pass unchecked.
//
// Room data: each scene's record, joined by roomDelimiter (none after the last; no scenes "").

#include "save/iFileFormatHandler.h"

namespace Kelv {

class FileFormatHandler_Json final : public iFileFormatHandler {
public:
    static constexpr std::string_view roomDelimiter = "|ROOMDELIMITER|";

    std::string GetSaveMethod() const override { return "Json"; }
    std::string GetSaveExtension() const override { return ".savj"; }

    std::string SerializeRecord(const RecordRef& record) const override;
    engine::Result<> DeserializeRecord(std::string_view text, const RecordRef& record) const override;
    bool LoadScriptRecord(std::string_view text, const RecordRef& record) const override;

    std::string SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const override;
    std::optional<std::vector<SingleLevelData>> DeserializeAllRoomData(std::string_view dataString) const override;

    // The key word a text must hold to be read as that record class ("" when unchecked).
    static std::string_view KeyWordOf(std::string_view className);
};

}  // namespace Kelv
