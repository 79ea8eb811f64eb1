/*
 * Passes records and the room list to the Base64 binary serializer and turns its failures into the
 * handler's own results. Single records go through RecordRef, the room list straight to the
 * serializer.
 */
#include "save/FileFormatHandler_Binary.h"

#include "engine/serial/NrbfFormat.h"

namespace Kelv {

std::string FileFormatHandler_Binary::SerializeRecord(const RecordRef& record) const { return record.ToBinaryBase64(); }

engine::Result<> FileFormatHandler_Binary::DeserializeRecord(std::string_view text, const RecordRef& record) const {
    std::string error;
    if (record.FromBinaryBase64(text, error)) return {};
    // The outer message names the record class; the reader's own message goes along as a second
    // error.
    return engine::Error("the binary " + std::string(record.ClassName()) + " record cannot be read",
                         engine::Error(error));
}

bool FileFormatHandler_Binary::LoadScriptRecord(std::string_view text, const RecordRef& record) const {
    // The stream names its class; FromBinary refuses a root of another class.
    return DeserializeRecord(text, record).ok();
}

std::string FileFormatHandler_Binary::SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const {
    return engine::serial::ToBinaryBase64(dataObjects);
}

std::optional<std::vector<SingleLevelData>> FileFormatHandler_Binary::DeserializeAllRoomData(
    std::string_view dataString) const {
    std::vector<SingleLevelData> rooms;
    std::string error;
    // Empty text is a failure here, whereas the JSON handler reads it as a list without rooms.
    if (dataString.empty() || !engine::serial::FromBinaryBase64(dataString, rooms, error)) return std::nullopt;
    return rooms;
}

}  // namespace Kelv
