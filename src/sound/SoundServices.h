#pragma once
// What the sound objects need of the options and the menus, in one place: the player's volume
// per type, the volume mode, the mixer group of each type, and the subtitle and dialogue-option
// display. Where the subsystem behind a call is not there yet, the call says so once in the log
// ("... is not available yet") and does the neutral thing.

#include "core/EventManager.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace Kelv::SoundServices {

// The options' volume (0..1) for SFX, Music or Speech; 1 when there is none.
float PlayerVolume(SoundType soundType);
// True in the volume mode where the options scale each sound object.
bool VolumesScaleSoundObjects();
// Routes the source to the settings' group for the type (mixer-group mode only, and only when
// it has none yet); warns, naming `owner`, when that group is missing.
void AssignMixerGroup(engine::AudioSource& source, SoundType soundType, const engine::Object& owner);

}  // namespace Kelv::SoundServices
