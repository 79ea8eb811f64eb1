#pragma once
// Where save games are kept. This platform keeps them as files (SaveFileHandler_SystemFile); a
// game may set another (SaveSystem::SetSaveFileHandlerOverride). Reading and writing are
// synchronous: the save system itself reports the outcome (OnFinishSaveRequest,
// ReceiveDataToLoad).

#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "save/SaveFile.h"

namespace Kelv {

class iSaveFileHandler {
public:
    virtual ~iSaveFileHandler() = default;

    virtual std::string GetDefaultSaveLabel(int saveID) const = 0;
    virtual void DeleteAll(int profileID) = 0;
    virtual bool Delete(const SaveFile& saveFile) = 0;
    // True when the text is stored whole; a failure leaves the previous save untouched.
    virtual bool Save(const SaveFile& saveFile, const std::string& dataToSave) = 0;
    // The stored text, or why there is none (no such save, or it cannot be read). Says nothing
    // in the log about a failure: the caller reports it once.
    virtual engine::Result<std::string> Load(const SaveFile& saveFile, bool doLog) = 0;
    // The saves of a profile, in ID order.
    virtual std::vector<SaveFile> GatherSaveFiles(int profileID) = 0;
};

}  // namespace Kelv
