/*
 * Plugs the ambience tracks and their saved fields into the shared Soundtrack logic.
 */
#include "sound/Ambience.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "save/MainData.h"

namespace Kelv {

void Ambience::Awake() {
    // Both values are set before the base Awake, so that it already sees them.
    soundType = SoundType::SFX;
    playWhilePaused = false;
    Soundtrack::Awake();
}

const std::vector<MusicStorage>* Ambience::Storages() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings ? &settings->ambienceStorages : nullptr;
}

void Ambience::SaveMainData(MainData& mainData) {
    SaveInto(mainData.ambienceQueueData, mainData.lastAmbienceQueueData, mainData.ambienceTimeSamples,
             mainData.lastAmbienceTimeSamples, mainData.oldAmbienceTimeSamples);
}

void Ambience::LoadMainData(const MainData& mainData) {
    // LoadFrom takes its arguments in another order than SaveInto, so match them by meaning when
    // editing either call.
    LoadFrom(mainData.ambienceTimeSamples, mainData.oldAmbienceTimeSamples, mainData.lastAmbienceTimeSamples,
             mainData.lastAmbienceQueueData, mainData.ambienceQueueData);
}

}  // namespace Kelv
