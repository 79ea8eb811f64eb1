/*
 * Writes and reads records as JSON, with a key-word test before parsing, because the parser alone
 * would accept the text of another record class. Both ways of reading one record share that test
 * through DeserializeRecord. Room lists are handled as separate JSON texts joined by a delimiter.
 */
#include "save/FileFormatHandler_Json.h"

#include <array>
#include <utility>

#include "engine/serial/JsonFormat.h"

namespace Kelv {

namespace {

// Reading refuses a text without its class's key word, so renaming AnimatorData's layerWeightData,
// for example, needs the same change here.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kKeyWords{{
    {"Kelv.VideoPlayerData", "isPlaying"},
    {"Kelv.AnimatorData", "layerWeightData"},
    {"Kelv.ColliderData", "isOn"},
    {"Kelv.ContainerData", "_linkedIDs"},
    {"Kelv.ConversationData", "_optionStates"},
    {"Kelv.FootstepSoundData", "walkSounds"},
    {"Kelv.HotspotData", "buttonStates"},
    {"Kelv.MaterialData", "_materialIDs"},
    {"Kelv.MoveableData", "trackValue"},
    {"Kelv.NameData", "newName"},
    {"Kelv.NavMesh2DData", "_linkedIDs"},
    {"Kelv.NPCData", "isHeadTurning"},
    {"Kelv.ShapeableData", "_activeKeyIDs"},
    {"Kelv.SoundData", "isPlaying"},
    {"Kelv.TimelineData", "timelineAssetID"},
    {"Kelv.TransformData", "bringBack"},
    {"Kelv.TriggerData", "isOn"},
    {"Kelv.VisibilityData", "useDefaultTintMap"},
}};

}  // namespace

std::string_view FileFormatHandler_Json::KeyWordOf(std::string_view className) {
    for (const auto& [name, keyWord] : kKeyWords) {
        if (name == className) return keyWord;
    }
    return {};
}

std::string FileFormatHandler_Json::SerializeRecord(const RecordRef& record) const { return record.ToJson(); }

engine::Result<> FileFormatHandler_Json::DeserializeRecord(std::string_view text, const RecordRef& record) const {
    const std::string_view keyWord = KeyWordOf(record.ClassName());
    // The test runs before parsing, so a refused text leaves the record untouched: {"isOn":true}
    // passes for ColliderData but is refused for AnimatorData.
    if (!keyWord.empty() && text.find(keyWord) == std::string_view::npos) {
        return engine::Error("the JSON text is not a " + std::string(record.ClassName()) + " record");
    }
    std::string error;
    if (record.FromJson(text, error)) return {};
    return engine::Error("the JSON " + std::string(record.ClassName()) + " record cannot be read",
                         engine::Error(error));
}

bool FileFormatHandler_Json::LoadScriptRecord(std::string_view text, const RecordRef& record) const {
    return DeserializeRecord(text, record).ok();
}

std::string FileFormatHandler_Json::SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const {
    std::string out;
    for (std::size_t i = 0; i < dataObjects.size(); ++i) {
        if (i > 0) out += roomDelimiter;
        out += engine::serial::ToJson(dataObjects[i]);
    }
    return out;
}

std::optional<std::vector<SingleLevelData>> FileFormatHandler_Json::DeserializeAllRoomData(
    std::string_view dataString) const {
    std::vector<SingleLevelData> rooms;
    // Mirrors SerializeAllRoomData, which gives "" for no rooms; this is a valid empty list, not a
    // failure.
    if (dataString.empty()) return rooms;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = dataString.find(roomDelimiter, start);
        // For "{}|ROOMDELIMITER|{}" the first `end` is 2 and the delimiter has 15 characters, so
        // the next piece starts at 17. On the last piece `end` is npos, which takes the rest.
        const std::string_view piece = dataString.substr(start, end == std::string_view::npos ? end : end - start);
        // A fresh record for each piece: reading fills only the members present, so a reused one
        // could carry values over from the room before.
        SingleLevelData room;
        std::string error;
        // One unreadable piece discards the rooms already read, so the caller gets the full list
        // or none.
        if (!engine::serial::FromJson(piece, room, error)) return std::nullopt;
        rooms.push_back(std::move(room));
        if (end == std::string_view::npos) break;
        start = end + roomDelimiter.size();
    }
    return rooms;
}

}  // namespace Kelv
