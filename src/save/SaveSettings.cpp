/*
 * Copies the settings that saving uses out of the live settings asset into a plain value, which
 * later changes to the asset do not reach.
 */
#include "save/SaveSettings.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

SaveSettings SaveSettings::Current() {
    SaveSettings out;
    // Without an asset the member defaults declared in the struct stand, such as maxSaves 5.
    if (const SettingsManager* s = ViriZeredoz::settingsManager()) {
        out.useJsonSerialization = s->useJsonSerialization;
        out.saveFileName = s->saveFileName;
        out.saveTimeDisplay = s->saveTimeDisplay;
        out.customSaveFormat = s->customSaveFormat;
        out.takeSaveScreenshots = s->takeSaveScreenshots;
        out.useProfiles = s->useProfiles;
        out.maxSaves = s->maxSaves;
        out.orderSavesByUpdateTime = s->orderSavesByUpdateTime;
        out.hotspotLayer = s->hotspotLayer;
        out.deactivatedLayer = s->deactivatedLayer;
    }
    return out;
}

}  // namespace Kelv
