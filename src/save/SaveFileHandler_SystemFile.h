#pragma once
// Save games as text files in the game's data folder (engine::Files::DataDir()):
//
//   <prefix>_<ID><extension>              e.g. "demo_1.save", "demo_0.savj" (the autosave)
//   <prefix>_<ID>_<profile><extension>    with profiles
//
// The prefix is the settings' saveFileName, else the game's own identity (store id or name, so
// moving or renaming the data folder keeps its saves), else "save"; it is reduced to one safe
// file-name component, so a name from the data can never reach outside the folder, and cut so
// that slot suffix and extension always fit. Files are
// written through a temporary file renamed over the old one: a write stopped at any point leaves
// the previous save whole. Only IDs 0 to 49 are listed.

#include "save/iSaveFileHandler.h"

#include <cstdint>
#include <filesystem>

namespace engine {
class DateTime;
}

namespace Kelv {

struct SaveSettings;

class SaveFileHandler_SystemFile final : public iSaveFileHandler {
public:
    static constexpr int kMaxListedID = 49;

    std::string GetDefaultSaveLabel(int saveID) const override;
    void DeleteAll(int profileID) override;
    bool Delete(const SaveFile& saveFile) override;
    bool Save(const SaveFile& saveFile, const std::string& dataToSave) override;
    engine::Result<std::string> Load(const SaveFile& saveFile, bool doLog) override;
    std::vector<SaveFile> GatherSaveFiles(int profileID) override;

    // The full path of a save (extension of the file-format handler in use).
    static std::filesystem::path SaveFilePath(int saveID, int profileID);
    static constexpr const char* kFallbackPrefix = "save";
    static std::string SaveFilePrefix(std::size_t maxBytes = 200);
    // "Autosave" or "Save " + ID, then the time text the settings ask for: nothing, or
    // " (" + the date, the date and time, or the custom format + ")".
    static std::string LabelFor(int saveID, const engine::DateTime& when, const SaveSettings& settings);
    // The listing's order key (see SaveFile::updatedTime).
    static std::int64_t UpdatedTimeOf(int saveID, const engine::DateTime& written, const SaveSettings& settings);
};

}  // namespace Kelv
