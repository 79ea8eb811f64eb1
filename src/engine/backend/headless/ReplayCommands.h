#pragma once
// The replay commands every game has. They seed the command table of ReplayScript.h; other
// libraries add theirs with RegisterReplayCommand.
//
//   frames N                       run N frames at the current step
//   step SECONDS                   the real seconds of one frame from now on (default 1/60, <= 1)
//   seconds S                      run the whole frames that cover S seconds of real time
//   tap PATH | tap X Y             a tap on the object at PATH (see TestDriver::ScreenPointOf)
//                                  or at screen pixels, origin top-left; runs two frames: the
//                                  press, then the release, so the click has happened after it
//   drag X1 Y1 X2 Y2 [FRAMES]      one finger down at X1 Y1, moved to X2 Y2 over FRAMES frames
//                                  (default 10), lifted there; runs until it is up
//   hold X Y SECONDS               one finger held still at X Y, then lifted
//   press INPUT [FRAMES]           a named input of the game's map (its first key) held for
//                                  FRAMES frames (default 1), then released
//   expect log TEXT                some log line since the start contains TEXT
//   expect active PATH true|false  the object's active-in-hierarchy flag
//   expect text PATH TEXT          the text of the Text at PATH or in its children, exactly
//   quit                           end the run here (success)
//   restart                        end this run of the program and start a new one with the
//                                  same game and data folder (kelvarium replay; saves and
//                                  settings survive, everything else starts afresh)
//
// Decided: once the game has asked to quit, commands that run frames (frames, seconds, tap)
// fail with "the game has quit": the program would have ended there. Expectations still read
// the final state.

#include <vector>

#include "engine/backend/headless/ReplayScript.h"

namespace engine {

std::vector<ReplayCommand> StandardReplayCommands();

}  // namespace engine
