/*
 * Turns single records and whole lists of room data into XML text and back. Single records pass
 * through a RecordRef, which knows the record's type, while room lists go straight to the engine's
 * XML functions. Each reader reports refused text in its own form: an error with a log line, a
 * bare false or an empty optional.
 */
#include "save/FileFormatHandler_Xml.h"

#include "core/KelvDebug.h"
#include "engine/serial/XmlFormat.h"

namespace Kelv {

std::string FileFormatHandler_Xml::SerializeRecord(const RecordRef& record) const { return record.ToXml(); }

engine::Result<> FileFormatHandler_Xml::DeserializeRecord(std::string_view text, const RecordRef& record) const {
    std::string error;
    if (record.FromXml(text, error)) return {};
    // The start of the refused text is enough to recognise it; a whole save record is not.
    constexpr std::size_t kShown = 200;
    const std::string shown = text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
    KelvDebug::LogWarning("Could not XML deserialize datastring '" + shown + "'; Exception: " + error);
    return engine::Error("the XML " + std::string(record.ClassName()) + " record cannot be read", engine::Error(error));
}

// Drops the reason and logs nothing: components are handed their neighbours' strings too, so a
// refusal is an ordinary result here.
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
    // Empty text is a list without rooms; nullopt is kept for text that FromXml refuses.
    if (dataString.empty()) return rooms;
    std::string error;
    if (!engine::serial::FromXml(dataString, rooms, error)) return std::nullopt;
    return rooms;
}

}  // namespace Kelv
