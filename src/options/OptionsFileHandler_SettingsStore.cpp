/*
 * Keeps each options profile as one text entry of the settings store and the active profile as one
 * integer entry. Saving, loading, deleting and the existence test all build their key through
 * ProfileKey, so they meet the same entry only while the settings' saveFileName stays the same.
 * The profile text passes through without being parsed.
 */
#include "options/OptionsFileHandler_SettingsStore.h"

#include <algorithm>

#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/SettingsStore.h"

namespace Kelv {

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Game(); }

}  // namespace

// With the saveFileName "My Game", profile 2 gets the key "Kelv_My_Game_2".
std::string OptionsFileHandler_SettingsStore::ProfileKey(int profileID) {
    std::string name = "Profile";
    if (const SettingsManager* settings = ViriZeredoz::settingsManager(); settings && !settings->saveFileName.empty()) {
        name = settings->saveFileName;
        std::replace(name.begin(), name.end(), ' ', '_');
    }
    return "Kelv_" + name + "_" + engine::FormatInt(profileID);
}

void OptionsFileHandler_SettingsStore::SaveOptions(int profileID, const std::string& dataString, bool showLog) {
    const std::string key = ProfileKey(profileID);
    Store().SetString(key, dataString);
    if (showLog) KelvDebug::Log("Saved options profile under key " + key);
}

std::string OptionsFileHandler_SettingsStore::LoadOptions(int profileID, bool showLog) {
    const std::string key = ProfileKey(profileID);
    std::string text = Store().GetString(key);
    // An empty text is still returned, but it is not logged as a load.
    if (showLog && !text.empty()) KelvDebug::Log("Loaded options profile from key " + key);
    return text;
}

void OptionsFileHandler_SettingsStore::DeleteOptions(int profileID) {
    const std::string key = ProfileKey(profileID);
    // Leaving here keeps a profile that has no entry from being logged as deleted.
    if (!Store().HasKey(key)) return;
    Store().DeleteKey(key);
    KelvDebug::Log("Deleted options profile key " + key);
}

int OptionsFileHandler_SettingsStore::GetActiveProfile() { return Store().GetInt(kActiveProfileKey); }

void OptionsFileHandler_SettingsStore::SetActiveProfile(int profileID) { Store().SetInt(kActiveProfileKey, profileID); }

bool OptionsFileHandler_SettingsStore::DoesProfileExist(int profileID) { return Store().HasKey(ProfileKey(profileID)); }

}  // namespace Kelv
