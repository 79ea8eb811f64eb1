#include "sound/SoundTypes.h"

#include "core/KelvRegistration.h"
#include "sound/Ambience.h"
#include "sound/Dialog.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RegisterSoundTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<Dialog>("Dialog");
    RegisterKelvComponent<Music>("Music");
    RegisterKelvComponent<Ambience>("Ambience");
    RegisterKelvComponent<Sound>("Sound");
    RegisterKelvAsset<SpeechManager>("SpeechManager");
}

}  // namespace Kelv
