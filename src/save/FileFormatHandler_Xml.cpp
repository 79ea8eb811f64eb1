#include "save/FileFormatHandler_Xml.h"

#include "core/KelvDebug.h"
#include "engine/serial/XmlFormat.h"

namespace Kelv {

std::string FileFormatHandler_Xml::SerializeRecord(const RecordRef& record) const { return record.ToXml(); }

bool FileFormatHandler_Xml::DeserializeRecord(std::string_view text, const RecordRef& record) const {
    std::string error;
    if (record.FromXml(text, error)) return true;
    KelvDebug::LogWarning("Could not XML deserialize datastring '" + std::string(text) + "'; Exception: " + error);
    return false;
}

bool FileFormatHandler_Xml::LoadScriptRecord(std::string_view text, const RecordRef& record) const {
    std::string error;
    return record.FromXml(text, error);
}

std::string FileFormatHandler_Xml::SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const {
    return engine::serial::ToXml(dataObjects);
}

std::optional<std::vector<SingleLevelData>> FileFormatHandler_Xml::DeserializeAllRoomData(
    std::string_view dataString) const {
    std::vector<SingleLevelData> rooms;
    if (dataString.empty()) return rooms;
    std::string error;
    if (!engine::serial::FromXml(dataString, rooms, error)) return std::nullopt;
    return rooms;
}

}  // namespace Kelv
