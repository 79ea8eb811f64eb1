#pragma once
// Records as UTF-8 XML documents (layout in engine/serial/XmlWriter.h). Never chosen for
// writing; the serializer reads text with it when the text is XML.

#include "save/iFileFormatHandler.h"

namespace Kelv {

class FileFormatHandler_Xml final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "XML"; }
    std::string GetSaveExtension() const override { return ".savx"; }

    std::string SerializeRecord(const RecordRef& record) const override;
    // Text that cannot be read logs "Could not XML deserialize datastring '…'; Exception: …".
    engine::Result<> DeserializeRecord(std::string_view text, const RecordRef& record) const override;
    // The root element names the record class, so another record's text is refused.
    bool LoadScriptRecord(std::string_view text, const RecordRef& record) const override;

    std::string SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const override;
    std::optional<std::vector<SingleLevelData>> DeserializeAllRoomData(std::string_view dataString) const override;
};

}  // namespace Kelv
