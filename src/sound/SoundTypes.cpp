#include "sound/SoundTypes.h"

#include "core/KelvRegistration.h"
#include "sound/Ambience.h"
#include "sound/Dialog.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "sound/SoundActions.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RegisterSoundTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<Dialog>("Dialog");
    RegisterKelvComponent<Music>("Music");
    RegisterKelvComponent<Ambience>("Ambience");
    RegisterKelvComponent<Sound>("Sound")
        .Method("Interact", static_cast<void (Sound::*)()>(&Sound::Interact))
        .Method("TurnOn", &Sound::TurnOn)
        .Method("TurnOff", &Sound::TurnOff)
        .Method("Kill", &Sound::Kill)
        .Method("Play", static_cast<void (Sound::*)()>(&Sound::Play))
        .Method("Stop", &Sound::Stop);
    RegisterKelvAsset<SpeechManager>("SpeechManager");
    RegisterSoundActions();
}

}  // namespace Kelv
