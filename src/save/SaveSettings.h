#pragma once
// The settings-asset values that saving reads, with their defaults when the game has no settings
// asset. This is the one place that reads them.

#include <string>

#include "core/SettingsManager.h"

namespace Kelv {

struct SaveSettings {
    bool useJsonSerialization = false;
    // The save-file prefix; empty: the data folder's name.
    std::string saveFileName;
    SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::DateOnly;
    std::string customSaveFormat = "MMMM dd, yyyy";
    bool takeSaveScreenshots = false;
    bool useProfiles = false;
    int maxSaves = 5;
    bool orderSavesByUpdateTime = false;
    // Layer names: the hotspot layer (objects that can be clicked) and where switched-off
    // objects go.
    std::string hotspotLayer = "Default";
    std::string deactivatedLayer = "Ignore Raycast";

    // From ViriZeredoz::settingsManager(); the defaults without one.
    static SaveSettings Current();
};

}  // namespace Kelv
