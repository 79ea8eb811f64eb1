#pragma once
// What the sound objects need of the options and the menus, in one place: the player's volume
// per type, the volume mode, the mixer group of each type, and the subtitle and dialogue-option
// display. Where the subsystem behind a call is not there yet, the call says so once in the log
// ("... is not available yet") and does the neutral thing.

#include "core/EventManager.h"

#include <string>

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace Kelv {
class Char;
class Speech;
struct SpeechLog;
}  // namespace Kelv

namespace Kelv::SoundServices {

// The options' volume (0..1) for SFX, Music or Speech; 1 before a profile is loaded and for Other.
float PlayerVolume(SoundType soundType);
// True in the volume mode where the options scale each sound object.
bool VolumesScaleSoundObjects();
// Routes the source to the settings' group for the type (mixer-group mode only, and only when
// it has none yet); warns, naming `owner`, when that group is missing.
void AssignMixerGroup(engine::AudioSource& source, SoundType soundType, const engine::Object& owner);

// ---- speech ----
// Whether the current language reads right to left (false until languages say otherwise).
bool LanguageIsRightToLeft();
// A line's text in the current language (the text as written until translations exist).
std::string TranslateLine(const std::string& text, int lineID);
// The runtime variables' speech log: an entry with a line ID of 0 or more replaces an older one.
void AddToSpeechLog(const SpeechLog& entry);
// The subtitle menus hear of a new line.
void AssignSpeechToMenu(Speech& speech);
// The speaker's talking animation and expressions.
void StopTalking(Char* speaker);
void SetExpression(Char* speaker, const std::string& expressionName);

}  // namespace Kelv::SoundServices
