/*
 * Ties the general soundtrack player to music: it hands over the settings' music tracks and maps
 * saving and loading to the music fields of MainData.
 */
#include "sound/Music.h"

#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "save/MainData.h"

namespace Kelv {

void Music::Awake() {
    // Set before the base Awake, because Sound::Initialise reads the type and the pause flag.
    soundType = SoundType::Music;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    playWhilePaused = settings && settings->playMusicWhilePaused;
    Soundtrack::Awake();
}

const std::vector<MusicStorage>* Music::Storages() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings ? &settings->musicStorages : nullptr;
}

void Music::SaveMainData(MainData& mainData) {
    SaveInto(mainData.musicQueueData, mainData.lastMusicQueueData, mainData.musicTimeSamples,
             mainData.lastMusicTimeSamples, mainData.oldMusicTimeSamples);
}

void Music::LoadMainData(const MainData& mainData) {
    // The order differs from SaveInto: time samples come first, old before last, and the current
    // queue comes at the end.
    LoadFrom(mainData.musicTimeSamples, mainData.oldMusicTimeSamples, mainData.lastMusicTimeSamples,
             mainData.lastMusicQueueData, mainData.musicQueueData);
}

}  // namespace Kelv
