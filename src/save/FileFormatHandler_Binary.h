#pragma once
// Records as MS-NRBF object streams (classes named "Kelv.X"), in Base64. The whole room-data
// list is one stream whose root is a generic list. A stream of another record class is refused.

#include "save/iFileFormatHandler.h"

namespace Kelv {

class FileFormatHandler_Binary final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Binary"; }
    std::string GetSaveExtension() const override { return ".save"; }

    std::string SerializeRecord(const RecordRef& record) const override;
    engine::Result<> DeserializeRecord(std::string_view text, const RecordRef& record) const override;
    bool LoadScriptRecord(std::string_view text, const RecordRef& record) const override;

    std::string SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const override;
    // Empty text is refused too: this format never writes it.
    std::optional<std::vector<SingleLevelData>> DeserializeAllRoomData(std::string_view dataString) const override;
};

}  // namespace Kelv
