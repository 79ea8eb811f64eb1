/*
 * Passes the sound's state between the Sound component and a serialized record, using Serializer
 * directly instead of the record helpers.
 */
#include "save/RememberSound.h"

#include "save/Serializer.h"
#include "sound/Music.h"
#include "sound/Sound.h"

namespace Kelv {

std::string RememberSound::SaveData() {
    SoundData record;
    record.objectID = constantID;
    // The sound is handed the record with the ID already in it and returns the one that is saved.
    if (Sound* sound = GetComponent<Sound>()) record = sound->GetSaveData(record);
    return Serializer::SaveScriptData(record);
}

void RememberSound::LoadData(const std::string& stringData, bool restoringSaveFile) {
    const std::optional<SoundData> record = Serializer::LoadScriptData<SoundData>(stringData);
    Sound* sound = GetComponent<Sound>();
    if (!record || !sound) return;
    if (dynamic_cast<Music*>(sound)) return;
    if (!restoringSaveFile && sound->surviveSceneChange) return;
    sound->LoadData(*record);
}

}  // namespace Kelv
