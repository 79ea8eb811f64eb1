/*
 * Builds a save-list entry, moving the given strings into it and leaving screenShot null, and
 * returns the label escaped on request while the stored label stays unchanged.
 */
#include "save/SaveFile.h"

#include "save/SaveText.h"

namespace Kelv {

SaveFile::SaveFile(int saveID, int profileID, std::string label, std::string fileName, bool isAutoSave,
                   std::string screenshotFilename, std::int64_t updatedTime)
    : saveID(saveID),
      profileID(profileID),
      label(std::move(label)),
      fileName(std::move(fileName)),
      screenshotFilename(std::move(screenshotFilename)),
      isAutoSave(isAutoSave),
      updatedTime(updatedTime) {}

std::string SaveFile::GetSafeLabel() const { return SaveText::PrepareStringForSaving(label); }

}  // namespace Kelv
