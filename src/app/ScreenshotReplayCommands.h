#pragma once
// Replay commands that need pictures (they join the headless replay table to the window
// backend's offscreen drawing, which only the program links together): `screenshot FILE.png` writes the frame as it
// stands after the commands before it (drawn offscreen, no display needed; missing folders are created, a relative FILE
// is taken from the current folder).

namespace app {

// Adds them to the replay command table; a second call changes nothing.
void RegisterScreenshotReplayCommands();

}  // namespace app
