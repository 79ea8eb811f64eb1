#pragma once

namespace app {

// Adds the options' replay commands to the replay table (idempotent):
//   expect option NAME VALUE   the active profile as stored in the settings store: NAME is
//                              language, voiceLanguage, subtitles (true|false), sfxVolume,
//                              musicVolume, speechVolume or label; volumes within 0.001
//   set language INDEX|NAME    the text language, by number or by name in the running list
//                              (refused for a language the game does not have)
//   set volume sfx|music|speech VOLUME  the player's volume (0 to 1), as a volume slider sets it:
//                              stored, re-applied to the sound objects, and given to the mixer
//   expect profile ID          the active options profile's ID
//   expect system language NAME  the system language the game sees (--language or LANG)
void RegisterOptionsReplayCommands();

}  // namespace app
