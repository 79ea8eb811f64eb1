#pragma once
// Where options profiles are kept: one text per profile ID and the active profile's ID. The
// default handler keeps them in the game's settings store (OptionsFileHandler_SettingsStore).

#include <string>

namespace Kelv {

class iOptionsFileHandler {
public:
    virtual ~iOptionsFileHandler() = default;
    virtual void SaveOptions(int profileID, const std::string& dataString, bool showLog) = 0;
    // "" when the profile has no stored text.
    virtual std::string LoadOptions(int profileID, bool showLog) = 0;
    virtual void DeleteOptions(int profileID) = 0;
    virtual int GetActiveProfile() = 0;
    virtual void SetActiveProfile(int profileID) = 0;
    virtual bool DoesProfileExist(int profileID) = 0;
};

// Implemented by components beside Options that keep data of their own with the profile.
class ISaveOptions {
public:
    virtual ~ISaveOptions() = default;
    virtual void PreSaveOptions() = 0;
    virtual void PostLoadOptions() = 0;
};

}  // namespace Kelv
