/*
 * Flips the useLoadingScreen flag of the shared settings manager, and does nothing when there is
 * no settings manager.
 */
#include "scenes/ChangeSceneSettings.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void ChangeSceneSettings::TurnOffLoadingScene() {
    if (SettingsManager* settings = ViriZeredoz::settingsManager()) settings->useLoadingScreen = false;
}

void ChangeSceneSettings::TurnOnLoadingScene() {
    if (SettingsManager* settings = ViriZeredoz::settingsManager()) settings->useLoadingScreen = true;
}

}  // namespace Kelv
