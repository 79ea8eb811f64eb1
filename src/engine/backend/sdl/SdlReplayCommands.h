#pragma once
// Replay commands that need pictures: `screenshot FILE.png` writes the frame as it stands after
// the commands before it (drawn offscreen, no display needed; missing folders are created, a
// relative FILE is taken from the current folder).

namespace engine {

// Adds them to the replay command table; a second call changes nothing.
void RegisterSdlReplayCommands();

}  // namespace engine
