#pragma once

namespace app {

// Adds the sound replay commands to the replay table (idempotent):
//   expect sound PATH true|false   whether the object's audio source is sounding
//   expect volume PATH VOLUME      its audio source's volume as heard (mute and mixer group
//                                  included), within 0.01
//   expect track music|ambience ID the player's current track (-1: none)
//   expect subtitle [TEXT]         the latest live line's shown text (nothing: no line)
void RegisterSoundReplayCommands();

}  // namespace app
