/*
 * Keeps save games as one text file per slot and profile, and lists, labels, reads and deletes
 * them. SaveFilePath turns an ID and a profile into a path, and saving, listing and the fallback
 * in loading all go through it, so they agree on the name. GatherSaveFiles stores that path in
 * each entry's fileName, which Load prefers and Delete requires. The class holds no state of its
 * own: the settings are read afresh on each call that needs them.
 */
#include "save/SaveFileHandler_SystemFile.h"

#include <algorithm>

#include "core/KelvDebug.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "save/SaveSettings.h"
#include "save/SaveScreenshot.h"
#include "save/SaveSystem.h"
#include "save/iFileFormatHandler.h"

namespace Kelv {

namespace fs = std::filesystem;

namespace {

// " (date)" and the like, as the settings ask.
std::string TimeText(const engine::DateTime& when, const SaveSettings& settings) {
    switch (settings.saveTimeDisplay) {
        case SaveTimeDisplay::None: return {};
        case SaveTimeDisplay::CustomFormat: return " (" + when.Format(settings.customSaveFormat) + ")";
        case SaveTimeDisplay::TimeAndDate: return " (" + when.ShortDate() + " " + when.ShortTime() + ")";
        // Leaves the switch for the return below, which also serves a value outside the listed
        // cases.
        case SaveTimeDisplay::DateOnly: break;
    }
    return " (" + when.ShortDate() + ")";
}

std::string BaseLabel(int saveID) { return saveID == 0 ? "Autosave" : "Save " + engine::FormatInt(saveID); }

}  // namespace

// With the time display set to None, ID 3 gives "Save 3"; with DateOnly, ID 0 gives "Autosave (" +
// the short date + ")".
std::string SaveFileHandler_SystemFile::LabelFor(int saveID, const engine::DateTime& when,
                                                 const SaveSettings& settings) {
    return BaseLabel(saveID) + TimeText(when, settings);
}

std::int64_t SaveFileHandler_SystemFile::UpdatedTimeOf(int saveID, const engine::DateTime& written,
                                                       const SaveSettings& settings) {
    // Tested before the time display, so the autosave keeps the smallest key even when times are
    // hidden. The other saves then share the key 0, and a stable sort leaves them in ID order.
    if (saveID == 0) return SaveFile::kAutosaveKey;
    if (settings.saveTimeDisplay == SaveTimeDisplay::None) return 0;
    // A save written at second 2000 gets -2000 and sorts before one written at second 1000, which
    // gets -1000.
    return -written.ToUnixTime();
}

std::string SaveFileHandler_SystemFile::SaveFilePrefix(std::size_t maxBytes) {
    std::string prefix = SaveSettings::Current().saveFileName;
    if (prefix.empty()) prefix = engine::Files::GameIdentity();
    if (prefix.empty()) prefix = kFallbackPrefix;
    return engine::Files::SafeFileComponent(prefix, maxBytes);
}

fs::path SaveFileHandler_SystemFile::SaveFilePath(int saveID, int profileID) {
    // The suffix and extension are ours and already safe; only the prefix is cut, so two slots
    // never share a file and the extension always survives.
    const std::string tail = engine::Files::SafeFileComponent(SaveSystem::GenerateSaveSuffix(saveID, profileID) +
                                                              SaveSystem::FileFormatHandler().GetSaveExtension());
    // A tail of 7 bytes, such as "_1.save", leaves the prefix kMaxComponentBytes - 7. At most 100
    // bytes are set aside, so a long tail cannot use up the prefix's whole share.
    const std::size_t room = engine::Files::kMaxComponentBytes - std::min<std::size_t>(tail.size(), 100);
    return engine::Files::DataDir() / (SaveFilePrefix(room) + tail);
}

std::string SaveFileHandler_SystemFile::GetDefaultSaveLabel(int saveID) const {
    return LabelFor(saveID, engine::DateTime::Now(), SaveSettings::Current());
}

// Writes to the path of the ID and profile; the entry's fileName is not consulted. A failed write
// is logged as a warning and reported as false.
bool SaveFileHandler_SystemFile::Save(const SaveFile& saveFile, const std::string& dataToSave) {
    const fs::path path = SaveFilePath(saveFile.saveID, saveFile.profileID);
    std::string error;
    if (!engine::Files::WriteTextAtomic(path, dataToSave, &error)) {
        KelvDebug::LogWarning("Could not save data to file '" + path.string() + "'. Exception: " + error);
        return false;
    }
    KelvDebug::Log("File written: " + path.string());
    return true;
}

engine::Result<std::string> SaveFileHandler_SystemFile::Load(const SaveFile& saveFile, bool doLog) {
    const fs::path path =
        saveFile.fileName.empty() ? SaveFilePath(saveFile.saveID, saveFile.profileID) : fs::path(saveFile.fileName);
    if (!engine::Files::FileExists(path)) return engine::Error("there is no file '" + path.string() + "'");
    std::string error;
    std::optional<std::string> text = engine::Files::ReadText(path, &error);
    if (!text) return engine::Error("'" + path.string() + "' cannot be read", engine::Error(error));
    // An empty file still counts as a successful read and is returned as empty text; it is just
    // not logged.
    if (doLog && !text->empty()) KelvDebug::Log("File read: " + path.string());
    return std::move(*text);
}

std::vector<SaveFile> SaveFileHandler_SystemFile::GatherSaveFiles(int profileID) {
    // Copied once, so all entries of a listing are labelled and keyed by the same settings.
    const SaveSettings settings = SaveSettings::Current();
    std::vector<SaveFile> found;
    for (int id = 0; id <= kMaxListedID; ++id) {
        const fs::path path = SaveFilePath(id, profileID);
        // Gaps between IDs are normal, so the search goes on to the last slot. Entries come out in
        // ascending ID order, with the autosave first if it exists.
        if (!engine::Files::FileExists(path)) continue;
        // A file whose time cannot be read stays in the list, with a default date.
        const engine::DateTime written = engine::Files::LastWriteTime(path).value_or(engine::DateTime());
        std::string label = LabelFor(id, written, settings);
        const std::int64_t updatedTime = UpdatedTimeOf(id, written, settings);
        // The path is filled in without checking that the picture exists.
        const std::string screenshot =
            settings.takeSaveScreenshots ? SaveScreenshot::PathFor(path).string() : std::string();
        found.emplace_back(id, profileID, std::move(label), path.string(), id == 0, screenshot, updatedTime);
    }
    return found;
}

bool SaveFileHandler_SystemFile::Delete(const SaveFile& saveFile) {
    // Unlike Load, this does not fall back to the slot's path: an entry that names no file deletes
    // nothing.
    if (saveFile.fileName.empty()) return false;
    const fs::path path(saveFile.fileName);
    // Only files of the data folder: the name comes from a listing, but may have been changed.
    if (path.parent_path() != engine::Files::DataDir() || !engine::Files::FileExists(path)) return false;
    std::string error;
    if (!engine::Files::DeleteFile(path, &error)) {
        KelvDebug::LogWarning("Could not delete the save file '" + path.string() + "': " + error);
        return false;
    }
    KelvDebug::Log("File deleted: " + path.string());
    // The save's picture goes with it; it lives beside the save, in the data folder too.
    if (const fs::path picture = SaveScreenshot::PathFor(path); engine::Files::FileExists(picture)) {
        // A failure here is ignored, since the save itself is already gone and the result reports
        // on that.
        engine::Files::DeleteFile(picture, nullptr);
    }
    return true;
}

void SaveFileHandler_SystemFile::DeleteAll(int profileID) {
    // The listing is complete before the first deletion. Results are ignored, so one file that
    // cannot be deleted does not stop the rest; IDs above kMaxListedID are not reached.
    for (const SaveFile& saveFile : GatherSaveFiles(profileID)) Delete(saveFile);
}

}  // namespace Kelv
