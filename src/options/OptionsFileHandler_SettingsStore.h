#pragma once
// Options profiles in the game's settings store (engine::SettingsStore::Game()):
//   "Kelv_" + name + "_" + ID   text     the profile, as Serializer::SerializeObject writes it
//   "Kelv_ActiveProfile"        integer  the active profile's ID (0 when never set)
// name is the settings' saveFileName with spaces made "_", or "Profile" when it is empty.
// The store holds writes in memory and writes its file at most once a second, so an option
// changed every frame costs no disk write per frame.

#include <string>

#include "options/iOptionsFileHandler.h"

namespace Kelv {

class OptionsFileHandler_SettingsStore : public iOptionsFileHandler {
public:
    void SaveOptions(int profileID, const std::string& dataString, bool showLog) override;
    std::string LoadOptions(int profileID, bool showLog) override;
    void DeleteOptions(int profileID) override;
    int GetActiveProfile() override;
    void SetActiveProfile(int profileID) override;
    bool DoesProfileExist(int profileID) override;

    static std::string ProfileKey(int profileID);
    static constexpr const char* kActiveProfileKey = "Kelv_ActiveProfile";
};

}  // namespace Kelv
