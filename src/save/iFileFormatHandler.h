#pragma once
// One text format for save records. The three formats (Binary, Json, XML) are the handlers
// FileFormatHandler_*; SaveSystem::FileFormatHandler() says which one is in use. A game may set
// its own (SaveSystem::SetFileFormatHandlerOverride), for example to wrap one of them.
//
// The typed operations (SerializeObject<T> ...) are the interface callers use; a handler
// implements the untyped ones beneath them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "save/RecordRef.h"
#include "save/SingleLevelData.h"

namespace Kelv {

class iFileFormatHandler {
public:
    virtual ~iFileFormatHandler() = default;

    // The word put in front of a save file's record ("Binary", "Json", "XML").
    virtual std::string GetSaveMethod() const = 0;
    // The extension of save files in this format, with its ".".
    virtual std::string GetSaveExtension() const = 0;

    virtual std::string SerializeRecord(const RecordRef& record) const = 0;
    // Fills the record; for text this format cannot read as it, the record is unchanged and the
    // error names the record class and, where the reader knows it, the field.
    virtual engine::Result<> DeserializeRecord(std::string_view text, const RecordRef& record) const = 0;
    // As DeserializeRecord, and false for the text of another record class: the Remember
    // components of one object receive each other's strings and keep only their own.
    virtual bool LoadScriptRecord(std::string_view text, const RecordRef& record) const = 0;

    // Every visited scene's room data as one text, and back (none for unreadable text).
    virtual std::string SerializeAllRoomData(const std::vector<SingleLevelData>& dataObjects) const = 0;
    virtual std::optional<std::vector<SingleLevelData>> DeserializeAllRoomData(std::string_view dataString) const = 0;

    template <class T>
    std::string SerializeObject(const T& dataObject) const {
        return SerializeRecord(RecordRef::Of(dataObject));
    }
    template <class T>
    engine::Result<T> ReadObject(std::string_view dataString) const {
        T record{};
        engine::Result<> read = DeserializeRecord(dataString, RecordRef::Of(record));
        if (!read) return read.error();
        return record;
    }
    template <class T>
    std::optional<T> DeserializeObject(std::string_view dataString) const {
        engine::Result<T> read = ReadObject<T>(dataString);
        if (!read) return std::nullopt;
        return std::move(read).value();
    }
    template <class T>
    std::optional<T> LoadScriptData(std::string_view dataString) const {
        T record{};
        if (!LoadScriptRecord(dataString, RecordRef::Of(record))) return std::nullopt;
        return record;
    }
};

}  // namespace Kelv
