#pragma once
// Replay commands for the room's puzzles:
//   expect visible PATH true|false   the object is active and its first drawable (a UI graphic
//                                    or a sprite renderer) is enabled, as "Visibility" leaves it
//   expect angle PATH DEGREES        the object's local turn about Z, in [0, 360), within 0.01
// Idempotent.

namespace app {

void RegisterPuzzleReplayCommands();

}  // namespace app
