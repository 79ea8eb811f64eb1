#include "save/SaveSettings.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

namespace {

// Copies the settings asset's field when it has one of that name.
#define KELV_SAVE_SETTING(field)                                   \
    if constexpr (requires { settings.field; }) {                  \
        out.field = static_cast<decltype(out.field)>(settings.field); \
    }

template <class S>
void CopyFrom(const S& settings, SaveSettings& out) {
    KELV_SAVE_SETTING(useJsonSerialization)
    KELV_SAVE_SETTING(saveFileName)
    KELV_SAVE_SETTING(saveTimeDisplay)
    KELV_SAVE_SETTING(customSaveFormat)
    KELV_SAVE_SETTING(takeSaveScreenshots)
    KELV_SAVE_SETTING(useProfiles)
    KELV_SAVE_SETTING(maxSaves)
    KELV_SAVE_SETTING(orderSavesByUpdateTime)
    KELV_SAVE_SETTING(hotspotLayer)
    KELV_SAVE_SETTING(deactivatedLayer)
}

#undef KELV_SAVE_SETTING

}  // namespace

SaveSettings SaveSettings::Current() {
    SaveSettings out;
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) CopyFrom(*settings, out);
    return out;
}

}  // namespace Kelv
