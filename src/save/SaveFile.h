#pragma once
// One save game on disk, as the save system lists it.
//
// updatedTime orders "newest first": it is the negated last-write time in whole seconds (so an
// ascending sort puts the newest first at any date), the smallest possible key for the
// autosave, and 0 for every file when save times are not shown. Sorting is stable.

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
class Texture;
}

namespace Kelv {

class SaveFile {
public:
    static constexpr std::int64_t kAutosaveKey = std::numeric_limits<std::int64_t>::min();

    int saveID = 0;
    int profileID = 0;
    std::string label;
    engine::Texture* screenShot = nullptr;
    std::string fileName;
    std::string screenshotFilename;
    bool isAutoSave = false;
    std::int64_t updatedTime = 0;

    SaveFile() = default;
    SaveFile(int saveID, int profileID, std::string label, std::string fileName, bool isAutoSave,
             std::string screenshotFilename = {}, std::int64_t updatedTime = 0);

    void SetLabel(std::string newLabel) { label = std::move(newLabel); }
    // The label escaped for the options profile's list of labels.
    std::string GetSafeLabel() const;
};

}  // namespace Kelv
