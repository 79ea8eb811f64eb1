#include "sound/SoundTypes.h"

#include "core/KelvRegistration.h"
#include "sound/Ambience.h"
#include "sound/AutoLipSync.h"
#include "sound/Dialog.h"
#include "sound/MixerActions.h"
#include "sound/Music.h"
#include "sound/MusicCrossfade.h"
#include "sound/Sound.h"
#include "sound/SoundActions.h"
#include "sound/SoundRules.h"
#include "sound/SoundtrackActions.h"
#include "sound/SpeechActions.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RegisterSoundTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<Dialog>("Dialog");
    auto sound = RegisterKelvComponent<Sound>("Sound");
    // The loader's tables outlive every Engine: the rule is added once.
    static bool ruleAdded = false;
    if (!ruleAdded) {
        ruleAdded = true;
        sound.Rule(&SoundRules::Sound);
    }
    sound.Method("Interact", static_cast<void (Sound::*)()>(&Sound::Interact))
        .Method("TurnOn", &Sound::TurnOn)
        .Method("TurnOff", &Sound::TurnOff)
        .Method("Kill", &Sound::Kill)
        .Method("Play", static_cast<void (Sound::*)()>(&Sound::Play))
        .Method("Stop", &Sound::Stop);
    RegisterKelvComponent<Music>("Music").Base<Sound>();
    RegisterKelvComponent<Ambience>("Ambience").Base<Sound>();
    RegisterKelvComponent<MusicCrossfade>("MusicCrossfade");
    RegisterKelvComponent<AutoLipSync>("AutoLipSync");
    RegisterKelvAsset<SpeechManager>("SpeechManager");
    RegisterSoundActions();
    RegisterSoundtrackActions();
    RegisterMixerActions();
    RegisterSpeechActions();
}

}  // namespace Kelv
